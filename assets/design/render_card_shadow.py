#!/usr/bin/env python3
"""Renders card_shadow.png, the soft shadow under the kit's cards, drawn as a nine-patch.

Black with alpha: a rounded rectangle of the cards' radius blurred with a Gaussian. The card draws it
with its borders (PAD + RADIUS on every side) scaled around itself, so any card size gets the same soft
edge. Run after changing the card radius: `python3 assets/design/render_card_shadow.py`.
"""
import math
import os
import struct
import zlib

RADIUS = 12      # the cards' corner radius (Theme.cardRadius)
SIGMA = 3.0      # the blur; the shadow fades out within PAD
PAD = 10
PEAK = 0.5       # alpha of the shadow under the card's face; the card's opacity scales it
SIZE = 2 * (PAD + RADIUS) + 2


def inside(x, y):
    # Pixel centre in a rounded rectangle occupying [PAD, SIZE - PAD) on both axes, antialiased by 4x4.
    hits = 0
    for sy in range(4):
        for sx in range(4):
            px, py = x + (sx + 0.5) / 4, y + (sy + 0.5) / 4
            lo, hi = PAD + RADIUS, SIZE - PAD - RADIUS
            cx, cy = min(max(px, lo), hi), min(max(py, lo), hi)
            if PAD <= px < SIZE - PAD and PAD <= py < SIZE - PAD and math.hypot(px - cx, py - cy) <= RADIUS:
                hits += 1
    return hits / 16


def blur(rows):
    reach = int(math.ceil(3 * SIGMA))
    kernel = [math.exp(-(i * i) / (2 * SIGMA * SIGMA)) for i in range(-reach, reach + 1)]
    total = sum(kernel)
    kernel = [k / total for k in kernel]

    def one_axis(grid):
        out = []
        for row in grid:
            out.append([sum(kernel[k] * row[min(max(x + k - reach, 0), SIZE - 1)] for k in range(len(kernel)))
                        for x in range(SIZE)])
        return out

    horizontal = one_axis(rows)
    transposed = [list(col) for col in zip(*horizontal)]
    return [list(col) for col in zip(*one_axis(transposed))]


def write_png(path, alpha):
    raw = b"".join(b"\x00" + b"".join(bytes((0, 0, 0, round(a * 255 * PEAK))) for a in row) for row in alpha)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


if __name__ == "__main__":
    shape = [[inside(x, y) for x in range(SIZE)] for y in range(SIZE)]
    write_png(os.path.join(os.path.dirname(os.path.abspath(__file__)), "card_shadow.png"), blur(shape))
