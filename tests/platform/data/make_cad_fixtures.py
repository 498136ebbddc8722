#!/usr/bin/python3
# Writes the small DXF fixtures of the CAD tests with ezdxf, an independent
# writer.  Run once from this folder; the outputs are committed beside it.
import ezdxf

doc = ezdxf.new('R2000')
doc.encoding = 'cp949'  # $DWGCODEPAGE ANSI_949, strings in CP949
doc.layers.add('T-E', color=1)
hidden = doc.layers.add('Hidden', color=3)
hidden.off()
doc.layers.add('측점', color=5)
msp = doc.modelspace()
msp.add_line((1.5, 2.25, 0), (11.5, -3.75, 0), dxfattribs={'layer': 'T-E'})
msp.add_line((0, 0), (5, 5), dxfattribs={'layer': 'Hidden'})
msp.add_arc((10, 20), 5, 30, 120, dxfattribs={'layer': 'T-E', 'color': 2})
msp.add_circle((-4, 6), 2.5, dxfattribs={'layer': '0'})
# LWPOLYLINE: a half circle bulge, a straight piece, a quarter circle turning clockwise; closed.
msp.add_lwpolyline([(0, 0, 0.2, 0.3, 1.0), (4, 0, 0, 0, 0), (4, 3, 0, 0, -0.41421356237309503)],
                   format='xyseb', close=True, dxfattribs={'layer': 'T-E'})
# Open LWPOLYLINE with a constant width.
msp.add_lwpolyline([(20, 0), (25, 0), (25, 5)], dxfattribs={'layer': '0', 'const_width': 0.5})
# Old-style 2D POLYLINE with a bulge.
p2 = msp.add_polyline2d([(30, 0), (34, 0), (34, 4)], dxfattribs={'layer': 'T-E'})
p2.vertices[0].dxf.bulge = 0.5
# 3D POLYLINE keeps its Z.
msp.add_polyline3d([(0, 0, 1), (1, 2, 3), (4, 5, 6)], dxfattribs={'layer': '0'})
t = msp.add_text('단면 A-1', dxfattribs={'layer': '측점', 'height': 2.5, 'rotation': 30})
t.set_pos((7, 8), align='MIDDLE_CENTER')
msp.add_text('left', dxfattribs={'height': 1.0}).set_pos((1, 1))
msp.add_solid([(0, 10), (2, 10), (0, 12), (2, 12)], dxfattribs={'layer': 'T-E'})
blk = doc.blocks.new('MARK', base_point=(1, 1))
blk.add_line((0, 1), (2, 1))
blk.add_circle((1, 1), 1)
msp.add_blockref('MARK', (50, 50), dxfattribs={'xscale': 2, 'yscale': 2, 'rotation': 90})
doc.saveas('ezdxf_entities.dxf')

# The oldest layout (R12: no handles, no LWPOLYLINE, CP949 strings) and a
# recent one (R2018: UTF-8 strings).
for version, name, encoding in (('R12', 'ezdxf_r12.dxf', 'cp949'), ('R2018', 'ezdxf_r2018.dxf', None)):
    d = ezdxf.new(version)
    if encoding:
        d.encoding = encoding
    m = d.modelspace()
    m.add_line((0, 0), (1, 1), dxfattribs={'layer': '층'})
    poly = m.add_polyline2d([(0, 0), (1, 0), (1, 1)], close=True)
    poly.vertices[0].dxf.bulge = 0.25
    m.add_text('한글', dxfattribs={'height': 1}).set_pos((2, 2), align='TOP_RIGHT')
    d.saveas(name)

# Paragraph texts: formatting codes, a stacked fraction, and a long Korean
# text that ezdxf splits into pieces of group 3.
d = ezdxf.new('R2000')
d.encoding = 'cp949'
m = d.modelspace()
m.add_mtext('{\\fArial|b1;굵게}\\P둘째 줄 1\\S1^2;', dxfattribs={
    'insert': (5, 6), 'char_height': 2, 'width': 40, 'attachment_point': 5, 'rotation': 15, 'layer': 'M'})
m.add_mtext('가나다라마바사아자차' * 30, dxfattribs={'insert': (0, 0), 'char_height': 1})
d.saveas('ezdxf_mtext.dxf')

# Entities drawn mirrored: their object coordinate system looks from below
# (extrusion 0, 0, -1), as CAD programs leave them after a mirror command.
d = ezdxf.new('R2000')
m = d.modelspace()
down = {'extrusion': (0, 0, -1)}
m.add_arc((10, 5), 2, 0, 90, dxfattribs=down)
m.add_circle((3, 4), 1, dxfattribs=down)
m.add_lwpolyline([(0, 0, 0, 0, 0.5), (4, 0, 0, 0, 0)], format='xyseb', dxfattribs=down)
m.add_blockref('B', (20, 1), dxfattribs={**down, 'rotation': 30})
d.blocks.new('B').add_line((0, 0), (1, 0))
d.saveas('ezdxf_mirrored.dxf')

# A file that claims to be a DWG drawing ("AC1015" followed by binary data).
with open('dwg_template.dll', 'wb') as f:
    f.write(b'AC1015\x00\x00\x00\x00\x00\x01\x03\x00\x19\x00\x00\x00\x1e\x00' + bytes(range(256)))
