#!/usr/bin/env python3
"""Draws the program's icon: a wheel of six hues with a pipette across it.
Writes the desktop's PNG sizes into icons/ and the 32 x 32 picture the program shows itself
(magenta where it is transparent) as an XPM array into Icon.cpp. Run it again after changing
the drawing."""

import math, os, struct, zlib

HERE = os.path.dirname(os.path.abspath(__file__))
COLOURS = {
    'k': (40, 40, 40), 'w': (244, 244, 240), 'r': (224, 48, 48), 'g': (48, 176, 64),
    'b': (48, 96, 224), 'y': (240, 192, 32), 's': (200, 200, 200), 'c': (48, 192, 208),
    'm': (192, 64, 192),
}


def seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def in_round_rect(x, y, x0, y0, x1, y1, r):
    cx, cy = min(max(x, x0 + r), x1 - r), min(max(y, y0 + r), y1 - r)
    return math.hypot(x - cx, y - cy) <= r and x0 <= x <= x1 and y0 <= y <= y1


def colour_at(x, y):
    """The colour class at a point of the unit square, or None outside the icon."""
    # The pipette, drawn last so it lies over the tiles: bulb, barrel, then the thin tip.
    if math.hypot(x - 0.80, y - 0.20) <= 0.11:
        return 'k'
    if seg_dist(x, y, 0.78, 0.22, 0.36, 0.64) <= 0.065:
        return 'k' if seg_dist(x, y, 0.78, 0.22, 0.36, 0.64) > 0.03 else 's'
    if seg_dist(x, y, 0.36, 0.64, 0.17, 0.83) <= 0.035:
        return 'k'
    d = math.hypot(x - 0.5, y - 0.5)
    if d > 0.46:
        return None
    if d > 0.42 or d < 0.12:
        return 'k' if d > 0.42 or d > 0.09 else 'w'
    hue = (math.degrees(math.atan2(0.5 - y, x - 0.5)) + 360.0 + 30.0) % 360.0
    return 'rygcbm'[int(hue // 60)]


def png(size, path, samples=4):
    rows = []
    for j in range(size):
        row = bytearray([0])
        for i in range(size):
            acc = [0, 0, 0, 0]
            for sj in range(samples):
                for si in range(samples):
                    c = colour_at((i + (si + 0.5) / samples) / size, (j + (sj + 0.5) / samples) / size)
                    if c:
                        r, g, b = COLOURS[c]
                        acc[0] += r; acc[1] += g; acc[2] += b; acc[3] += 1
            n = samples * samples
            if acc[3]:
                row += bytes([acc[0] // acc[3], acc[1] // acc[3], acc[2] // acc[3], 255 * acc[3] // n])
            else:
                row += bytes([0, 0, 0, 0])
        rows.append(bytes(row))

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))

    blob = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0))
    blob += chunk(b'IDAT', zlib.compress(b''.join(rows), 9)) + chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(blob)


def xpm(size=32):
    lines = ['"%d %d %d 1",' % (size, size, len(COLOURS) + 1), '". c #FF00FF",']
    lines += ['"%s c #%02X%02X%02X",' % (k, *v) for k, v in COLOURS.items()]
    for j in range(size):
        lines.append('"' + ''.join(colour_at((i + 0.5) / size, (j + 0.5) / size) or '.'
                                   for i in range(size)) + '",')
    return '\n'.join('    ' + l for l in lines)


for s in (16, 32, 48, 64, 128, 256):
    png(s, os.path.join(HERE, 'icons', 'tintora-%d.png' % s))

with open(os.path.join(HERE, 'Icon.cpp'), 'w') as f:
    f.write('''// The program's icon, 32 x 32, #FF00FF where it is transparent. Written by make_icon.py.
#include "resources/Icon.h"

#include "Resources.h"

namespace tintora {

namespace {
const char *const xMainIcon[] = {
%s
};
} // namespace

void RegisterProgramIcon()
{
    RegisterXpmResource("MAINICON", xMainIcon);
}

} // namespace tintora
''' % xpm())
