"""Reads a print-sheet template with ezdxf and checks what the sheet builder relies on.

Prints one line per fault; exits 1 when there is any, 0 (printing "ok") otherwise.
"""
import sys

import ezdxf

W, H = 420.0, 297.0
ONE_TEXT = ["T1", "T2", "TMAN", "TMAN2", "TMAN3", "TSTA", "TSNAME", "AN", "AE", "AZ", "TN", "TE", "TZ",
            "OC", "OE", "DDT", "IP_N", "IP_E", "IP_Z", "IP_H", "TPS_MODEL", "DRD", "RD_Y", "RD_M",
            "RD_CADY", "RD_CADM", "TBM_N", "TBM_E", "TBM_Z"]
FRAMES = ["FRAME1", "FRAME2", "FRAME_DATA"]
ROWS = 28

faults = []
doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
layers = {l.dxf.name for l in doc.layers}


def on(layer, kind):
    return [e for e in msp if e.dxf.layer == layer and e.dxftype() == kind]


def inside(x, y):
    return 0.0 <= x <= W and 0.0 <= y <= H


for name in ONE_TEXT + FRAMES + ["D%d" % i for i in range(1, 7)] + ["FRAME_HLINE", "DT_1", "DT_2", "RD_T"]:
    if name not in layers:
        faults.append("no layer " + name)

for name in ONE_TEXT:
    if len(on(name, "TEXT")) != 1:
        faults.append("%s holds %d texts" % (name, len(on(name, "TEXT"))))

for name in FRAMES:
    lines = on(name, "LINE")
    ends = {}
    for l in lines:
        for p in (l.dxf.start, l.dxf.end):
            key = (round(p.x, 6), round(p.y, 6))
            ends[key] = ends.get(key, 0) + 1
            if not inside(p.x, p.y):
                faults.append("%s has a point outside the sheet" % name)
    if len(lines) < 3 or any(n != 2 for n in ends.values()):
        faults.append("%s is not closed" % name)

for i in range(1, 7):
    texts = sorted(e.dxf.text for e in on("D%d" % i, "TEXT"))
    if texts != sorted(str(r) for r in range(1, ROWS + 1)):
        faults.append("D%d rows are %s" % (i, texts))

if len(on("FRAME_HLINE", "LINE")) < ROWS - 1:
    faults.append("FRAME_HLINE has too few row lines")
for name in ["DT_1", "DT_2", "RD_T"]:
    if not on(name, "TEXT"):
        faults.append(name + " has no labels")

for e in msp:
    if e.dxftype() == "TEXT":
        if e.dxf.style != "Tahoma":
            faults.append("text %r in style %s" % (e.dxf.text, e.dxf.style))
        p = e.dxf.insert
        if not inside(p.x, p.y):
            faults.append("text %r outside the sheet" % e.dxf.text)

for f in faults:
    print(f)
if faults:
    sys.exit(1)
print("ok")
