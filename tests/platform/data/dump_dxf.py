#!/usr/bin/python3
# Reads a DXF file with ezdxf and prints what the CAD tests compare, one
# tab-separated record a line (UTF-8):
#   AUDIT  errors
#   HEADER name value
#   LAYER  name colour(62) true-colour-or--1 on frozen
#   STYLE  name font
#   BLOCK  name base-x base-y entity-count
#   E      type layer colour(62) true-colour-or--1 fields...
import sys
import ezdxf
from ezdxf.lldxf.encoding import decode_dxf_unicode

doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
out = []
out.append(['AUDIT', len(auditor.errors)])
for name in ('$ACADVER', '$DWGCODEPAGE'):
    out.append(['HEADER', name, doc.header.get(name, '')])
for name in ('$EXTMIN', '$EXTMAX'):
    v = doc.header.get(name, (0, 0, 0))
    out.append(['HEADER', name, v[0], v[1], v[2]])
for layer in doc.layers:
    tc = layer.dxf.get('true_color', -1)
    out.append(['LAYER', layer.dxf.name, layer.dxf.color, tc, int(layer.is_on()), int(layer.is_frozen())])
for st in doc.styles:
    out.append(['STYLE', st.dxf.name, st.dxf.get('font', '')])


def fields(e):
    t = e.dxftype()
    d = e.dxf
    if t == 'LINE':
        return [*d.start, *d.end]
    if t == 'POINT':
        return [*d.location]
    if t == 'CIRCLE':
        return [*d.center, d.radius]
    if t == 'ARC':
        return [*d.center, d.radius, d.start_angle, d.end_angle]
    if t == 'TEXT':
        return [decode_dxf_unicode(d.text), *d.insert, *d.get('align_point', (0, 0, 0)), d.height, d.get('rotation', 0),
                d.get('halign', 0), d.get('valign', 0), d.get('style', 'Standard')]
    if t == 'MTEXT':
        return [e.plain_text().replace('\n', '|'), *d.insert, d.char_height, d.get('width', 0),
                d.get('attachment_point', 1), e.get_rotation()]
    if t == 'LWPOLYLINE':
        r = [int(e.closed), len(e), d.get('const_width', 0), d.get('elevation', 0)]
        for x, y, sw, ew, b in e.get_points('xyseb'):
            r += [x, y, sw, ew, b]
        return r
    if t == 'POLYLINE':
        r = [int(e.is_closed), int(e.is_3d_polyline), len(e.vertices)]
        for v in e.vertices:
            r += [*v.dxf.location, v.dxf.get('start_width', 0), v.dxf.get('end_width', 0), v.dxf.get('bulge', 0)]
        return r
    if t == 'SOLID':
        return [*d.vtx0, *d.vtx1, *d.vtx2, *d.get('vtx3', d.vtx2)]
    if t == 'INSERT':
        return [d.name, *d.insert, d.get('xscale', 1), d.get('yscale', 1), d.get('zscale', 1), d.get('rotation', 0)]
    return []


def entity(e):
    return ['E', e.dxftype(), e.dxf.layer, e.dxf.get('color', 256), e.dxf.get('true_color', -1), *fields(e)]


for blk in doc.blocks:
    if blk.name.lower() in ('*model_space', '*paper_space'):
        continue
    out.append(['BLOCK', blk.name, blk.block.dxf.base_point[0], blk.block.dxf.base_point[1], len(blk)])
    for e in blk:
        out.append(['B'] + entity(e)[1:])
for e in doc.modelspace():
    out.append(entity(e))
sys.stdout.buffer.write(''.join('\t'.join(map(str, r)) + '\n' for r in out).encode('utf-8'))
