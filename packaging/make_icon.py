#!/usr/bin/python3
"""Draws the game's icon, tessaro.png: a stack of three stone blocks seen from above at an angle, with a
coin on top, on a transparent square. Run it again after changing the drawing; the PNG is committed.
    packaging/make_icon.py [SIZE]"""
import math
import pathlib
import struct
import sys
import zlib

SIZE = int(sys.argv[1]) if len(sys.argv) > 1 else 256
SAMPLES = 4  # per side of a pixel, for smooth edges

TOP, LEFT, RIGHT = (0.93, 0.86, 0.70), (0.57, 0.55, 0.45), (0.42, 0.37, 0.31)
GOLD, GOLD_EDGE = (1.0, 0.80, 0.20), (0.75, 0.52, 0.08)


def cube_faces(cx, cy, r):
    """The three visible faces of an isometric cube centred at (cx, cy), r from centre to corner."""
    dx, dy = r * math.cos(math.pi / 6), r * 0.5
    top = [(cx, cy - r), (cx + dx, cy - dy), (cx, cy), (cx - dx, cy - dy)]
    left = [(cx - dx, cy - dy), (cx, cy), (cx, cy + r), (cx - dx, cy + dy)]
    right = [(cx, cy), (cx + dx, cy - dy), (cx + dx, cy + dy), (cx, cy + r)]
    return [(top, TOP), (left, LEFT), (right, RIGHT)]


def inside(polygon, x, y):
    hit = False
    for (x0, y0), (x1, y1) in zip(polygon, polygon[1:] + polygon[:1]):
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            hit = not hit
    return hit


def shapes():
    r = 0.2
    dx = r * math.cos(math.pi / 6)
    # Back to front: two blocks below, one on top of them in the middle.
    drawn = []
    for cx, cy in ((0.5 - dx, 0.57), (0.5 + dx, 0.57), (0.5, 0.57 + r), (0.5, 0.57 - r)):
        drawn += cube_faces(cx, cy, r)
    return drawn


def colour_at(x, y, drawn):
    colour = None
    for polygon, face in drawn:
        if inside(polygon, x, y):
            colour = face
    # The coin: an upright ellipse over the top block.
    ex, ey = (x - 0.5) / 0.085, (y - 0.16) / 0.11
    if ex * ex + ey * ey <= 1.0:
        colour = GOLD if ex * ex + ey * ey <= 0.6 else GOLD_EDGE
    return colour


def main():
    drawn = shapes()
    rows = bytearray()
    for py in range(SIZE):
        rows.append(0)  # no filter
        for px in range(SIZE):
            total = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = colour_at((px + (sx + 0.5) / SAMPLES) / SIZE, (py + (sy + 0.5) / SAMPLES) / SIZE, drawn)
                    if c:
                        total = [total[0] + c[0], total[1] + c[1], total[2] + c[2], total[3] + 1]
            n = SAMPLES * SAMPLES
            alpha = total[3] / n
            if alpha > 0:
                rows += bytes(round(255 * total[i] / total[3]) for i in range(3)) + bytes([round(255 * alpha)])
            else:
                rows += bytes(4)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    (pathlib.Path(__file__).parent / "tessaro.png").write_bytes(png)


if __name__ == "__main__":
    main()
