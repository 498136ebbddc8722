#!/usr/bin/python3
# Writes the section drawings of the section tests with ezdxf, an independent
# writer.  Run once from this folder; the outputs are committed beside it.
import math
import ezdxf


def bulge(sweep_deg):
    """Bulge of an arc turning counter-clockwise by sweep_deg (negative: clockwise)."""
    return math.tan(math.radians(sweep_deg) / 4.0)


# sections.dxf: one section drawn three ways.
doc = ezdxf.new('R2000')
for name in ('T-S', 't-e', 'T-L', 'Other'):
    doc.layers.add(name)
msp = doc.modelspace()
# Shotcrete: open LWPOLYLINE from left to right, the crown arc over the top
# (clockwise, bulge -1) cut by the axis; drawn twice.
for _ in range(2):
    msp.add_lwpolyline([(-5, -2, 0), (-5, 0, -1.0), (5, 0, 0), (5, -2, 0)], format='xyb',
                       dxfattribs={'layer': 'T-S'})
# Excavation, on a lower-case layer: closed old-style POLYLINE from right to
# left, the crown counter-clockwise over the top; the closing floor crosses the axis.
p = msp.add_polyline2d([(5.3, -2.3), (5.3, 0), (-5.3, 0), (-5.3, -2.3)], close=True,
                       dxfattribs={'layer': 't-e'})
p.vertices[1].dxf.bulge = 1.0
# Lining: open LWPOLYLINE from right to left, a three-centred arch: crown R 5
# about (0, 0) to 60 degrees each side, shoulders R 3, walls down to -1.5.
s, c = math.sin(math.radians(60)), math.cos(math.radians(60))
shoulder = (5 - 3) * s + 3
msp.add_lwpolyline([(shoulder, -1.5, 0), (shoulder, (5 - 3) * c, bulge(30)), (5 * s, 5 * c, bulge(120)),
                    (-5 * s, 5 * c, bulge(30)), (-shoulder, (5 - 3) * c, 0), (-shoulder, -1.5, 0)],
                   format='xyb', dxfattribs={'layer': 'T-L'})
msp.add_line((-9, 0), (9, 0), dxfattribs={'layer': 'Other'})
doc.saveas('sections.dxf')

# one_side.dxf: the shotcrete layer holds a right half only; the excavation
# layer holds a line but no polyline.
doc = ezdxf.new('R2000')
doc.layers.add('T-S')
doc.layers.add('T-E')
msp = doc.modelspace()
msp.add_lwpolyline([(0, 5, bulge(-90)), (5, 0, 0), (5, -2, 0)], format='xyb', dxfattribs={'layer': 'T-S'})
msp.add_line((-5, 0), (5, 0), dxfattribs={'layer': 'T-E'})
doc.saveas('one_side.dxf')
