#!/usr/bin/env python3
"""Draws the program's toolbar glyphs, the eyedropper picture and cursor, and writes them as
XPM arrays into Pictures.cpp. Run it again after changing a picture."""

import math, os

W = H = 16
PAL = {
    '.': '#FF00FF',  # background, drawn transparent
    'k': '#000000', 'w': '#FFFFFF', 'g': '#808080', 's': '#C0C0C0',
    'y': '#FFD800', 'o': '#C08000', 'b': '#0040C0', 'n': '#000080', 'c': '#80C0FF',
    'r': '#D00000', 'R': '#FF6060', 'G': '#00A000', 'L': '#60E060', 'm': '#800000',
}


class Pic:
    def __init__(self, w=W, h=H):
        self.w, self.h = w, h
        self.px = [['.'] * w for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):  # inclusive
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            self.set(x, y0, c); self.set(x, y1, c)
        for y in range(y0, y1 + 1):
            self.set(x0, y, c); self.set(x1, y, c)

    def line(self, x0, y0, x1, y1, c):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            self.set(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), c)

    def rows(self):
        return [''.join(r) for r in self.px]


def open_glyph():
    p = Pic()
    p.rect(1, 4, 6, 5, 'y'); p.frame(1, 4, 6, 5, 'k')
    p.rect(1, 5, 13, 13, 'o'); p.frame(1, 5, 13, 13, 'k')
    # the open flap
    for i, y in enumerate(range(8, 14)):
        p.line(4 - i // 2 + 0, y, 15 - i // 2, y, 'y')
    p.line(4, 8, 15, 8, 'k'); p.line(15, 8, 12, 13, 'k'); p.line(1, 13, 12, 13, 'k')
    p.line(4, 8, 1, 13, 'k')
    p.line(9, 1, 11, 1, 'k'); p.line(12, 2, 13, 3, 'k'); p.set(13, 4, 'k'); p.set(12, 4, 'k'); p.set(14, 4, 'k')
    return p


def save_glyph():
    p = Pic()
    p.rect(1, 1, 14, 14, 'n'); p.frame(1, 1, 14, 14, 'k')
    p.rect(4, 2, 11, 7, 'w'); p.line(5, 4, 10, 4, 's'); p.line(5, 6, 10, 6, 's')
    p.rect(4, 10, 11, 14, 's'); p.rect(9, 11, 10, 13, 'n')
    p.set(14, 1, '.'); p.set(13, 1, 'k'); p.set(14, 2, 'k')
    return p


def copy_glyph():
    p = Pic()
    p.rect(1, 1, 9, 11, 'w'); p.frame(1, 1, 9, 11, 'k')
    for y in (4, 6, 8):
        p.line(3, y, 7, y, 'g')
    p.rect(6, 5, 14, 15, 'w'); p.frame(6, 5, 14, 15, 'k')
    for y in (8, 10, 12):
        p.line(8, y, 12, y, 'b')
    return p


def add_glyph():
    p = Pic()
    p.rect(6, 2, 9, 13, 'G'); p.rect(2, 6, 13, 9, 'G')
    p.line(7, 3, 7, 12, 'L'); p.line(3, 7, 12, 7, 'L')
    p.frame(6, 2, 9, 13, 'k'); p.frame(2, 6, 13, 9, 'k')
    p.rect(7, 6, 8, 9, 'G'); p.rect(6, 7, 9, 8, 'G')
    p.line(7, 3, 7, 12, 'L'); p.line(3, 7, 12, 7, 'L')
    return p


def delete_glyph():
    p = Pic()
    for d in (-1, 0, 1):
        p.line(3 + d, 3, 12 + d, 12, 'r')
        p.line(12 + d, 3, 3 + d, 12, 'r')
    p.line(3, 3, 12, 12, 'R'); p.line(12, 3, 3, 12, 'R')
    return p


def arrow_glyph(up):
    p = Pic()
    for i in range(6):
        y = 2 + i if up else 13 - i
        p.line(7 - i, y, 8 + i, y, 'b')
    for y in range(8, 14) if up else range(2, 8):
        p.line(6, y, 9, y, 'b')
    p.line(7, 3 if up else 7, 7, 13 if up else 12, 'c')
    return p


def pin_glyph():
    p = Pic()
    # a push pin seen from the side, head at the top right, needle to the bottom left
    p.rect(8, 1, 12, 6, 'r'); p.frame(8, 1, 12, 6, 'k'); p.line(9, 2, 9, 5, 'R')
    p.rect(6, 6, 14, 7, 'r'); p.frame(6, 6, 14, 7, 'k')
    p.line(10, 8, 10, 14, 'g'); p.line(11, 8, 11, 13, 's')
    return p


def zoom_glyph():
    p = Pic()
    cx, cy, r = 6, 6, 4.6
    for y in range(H):
        for x in range(W):
            d = math.hypot(x - cx, y - cy)
            if d <= r - 1:
                p.set(x, y, 'c')
            elif d <= r + 0.5:
                p.set(x, y, 'k')
    p.set(4, 4, 'w'); p.set(5, 4, 'w'); p.set(4, 5, 'w')
    for i in range(5):
        p.line(10 + i, 10 + i, 11 + i, 10 + i, 'o'); p.line(10 + i, 11 + i, 10 + i, 11 + i, 'm')
    return p


def pipette_picture():
    """24 x 24, 16 colours: the pipette from the top right to its tip at the bottom left,
    black outline with a white highlight along the tube, on magenta. The outer three pixel
    rings stay background: the box draws its frame there (and the picture gets one of its
    own after the first pick)."""
    p = Pic(24, 24)
    ax, ay = 15.0, 9.0                      # where the tube leaves the collar
    r2 = math.sqrt(0.5)

    def axis(x, y):
        """Distance along the pipette from (ax, ay) towards the tip, and across it (positive
        towards the bottom right), of the pixel centre (x, y)."""
        dx, dy = x + 0.5 - ax, y + 0.5 - ay
        return (-dx + dy) * r2, (dx + dy) * r2

    def kind(x, y):
        along, across = axis(x, y)
        if -2.2 <= along <= 0.4 and abs(across) <= 2.9:
            return 'collar'
        if math.hypot(x + 0.5 - 17.2, y + 0.5 - 6.3) <= 3.4:
            return 'bulb'
        if 0 <= along <= 13.4 and abs(across) <= 1.7:
            return 'tube'
        if 13.4 < along <= 16.2 and abs(across) <= 1.7 - (along - 13.4) * 0.45:
            return 'tip'
        return None

    for y in range(24):
        for x in range(24):
            k = kind(x, y)
            if k is None:
                continue
            edge = any(kind(x + dx, y + dy) is None
                       for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            along, across = axis(x, y)
            if edge:
                c = 'k'
            elif k == 'bulb':
                c = 'n'
            elif k == 'collar':
                c = 'g'
            elif across < -0.3:
                c = 'w'                      # the highlight along the upper-left side
            elif along > 7:
                c = 'c'                      # the colour drawn up into the tube
            else:
                c = 's'
            p.set(x, y, c)
    p.set(16, 5, 'c'); p.set(17, 4, 'w')     # the gleam on the bulb
    return p


def cursor_rows():
    """32 x 32 monochrome cursor, hot spot (1, 14): the pipette from the top right to its tip."""
    rows = [[' '] * 32 for _ in range(32)]

    def put(x, y, c):
        if 0 <= x < 32 and 0 <= y < 32:
            rows[y][x] = c
    # the tube from (13, 2) down-left to the tip at (1, 14)
    for t in range(12):
        x, y = 13 - t, 2 + t
        put(x, y, '.'); put(x + 1, y, '.'); put(x, y - 1, 'X'); put(x + 2, y, 'X'); put(x + 1, y + 1, 'X')
        put(x - 1, y, 'X')
    # the bulb
    for y in range(8):
        for x in range(12, 20):
            d = math.hypot(x - 15.5, y - 2.5)
            if d <= 2.6:
                put(x, y, 'X')
            elif d <= 3.5 and rows[y][x] == ' ':
                put(x, y, '.')
    put(1, 14, 'X'); put(2, 14, 'X'); put(1, 13, 'X')  # the tip, under the hot spot
    return [''.join(r) for r in rows]


def xpm(name, pic):
    used = sorted({c for row in pic.rows() for c in row})
    lines = [f'"{pic.w} {pic.h} {len(used)} 1"'] + [f'"{c} c {PAL[c]}"' for c in used]
    lines += [f'"{row}"' for row in pic.rows()]
    return f'const char *const {name}[] = {{\n    ' + ',\n    '.join(lines) + ',\n};\n'


def main():
    out = ['// Generated by make_pictures.py: the toolbar glyphs, the eyedropper picture and cursor.',
           '#include "resources/Pictures.h"', '', '#include "Resources.h"', '',
           'namespace tintora {', 'namespace {']
    glyphs = [('BTN_OPEN', open_glyph()), ('BTN_SAVE', save_glyph()), ('BTN_COPY', copy_glyph()),
              ('BTN_ADD', add_glyph()), ('BTN_DELETE', delete_glyph()), ('BTN_UP', arrow_glyph(True)),
              ('BTN_DOWN', arrow_glyph(False)), ('BTN_PIN', pin_glyph()), ('BTN_ZOOM', zoom_glyph()),
              ('SPOIT', pipette_picture())]
    for name, pic in glyphs:
        out.append(xpm('x' + name.title().replace('_', ''), pic))
    out.append('} // namespace\n')
    out.append('const std::vector<std::string> &EyedropperCursorRows()\n{')
    out.append('    static const std::vector<std::string> rows = {')
    out += [f'        "{r}",' for r in cursor_rows()]
    out.append('    };\n    return rows;\n}\n')
    out.append('void RegisterProgramPictures()\n{')
    for name, _ in glyphs:
        out.append(f'    RegisterXpmResource("{name}", x{name.title().replace("_", "")});')
    out.append('}\n\n} // namespace tintora')
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, 'Pictures.cpp'), 'w') as f:
        f.write('\n'.join(out) + '\n')


if __name__ == '__main__':
    main()
