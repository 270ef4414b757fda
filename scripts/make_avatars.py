#!/usr/bin/env python3
"""Draws the profile avatars (assets/Sprites/Avatars/*.png): faces of people and robots made of
simple shapes in colour and shape variations. Only the standard library is used, and the output
is the same on every run, so the pictures can be remade and compared.

    scripts/make_avatars.py [output folder]
"""
import math
import os
import struct
import sys
import zlib

SIZE = 96
SAMPLES = 3  # per axis, for smooth edges
HUMAN_COUNT = 56
ROBOT_COUNT = 12

BACKGROUNDS = [(0x3D, 0x8B, 0xC9), (0x4F, 0xB2, 0x86), (0xE0, 0x8E, 0x45), (0x9B, 0x6C, 0xC8),
               (0xD6, 0x5A, 0x6F), (0x3F, 0xA7, 0xA8), (0xC9, 0xA8, 0x3C), (0x5C, 0x6F, 0xC9)]
SKINS = [(0xFB, 0xDC, 0xC4), (0xF1, 0xC2, 0x9B), (0xE0, 0xAC, 0x7E), (0xC6, 0x8B, 0x5E),
         (0xA5, 0x6D, 0x45), (0x7E, 0x4E, 0x31), (0x5A, 0x37, 0x24)]
HAIRS = [(0x2B, 0x1D, 0x14), (0x5B, 0x3A, 0x1F), (0xA8, 0x6B, 0x32), (0xE3, 0xC1, 0x6F),
         (0xB5, 0x3A, 0x25), (0x8A, 0x8A, 0x8A)]
SHIRTS = [(0xF4, 0xF1, 0xE8), (0x26, 0x32, 0x4A), (0xE8, 0x5D, 0x4A), (0x3B, 0x9C, 0x6B),
          (0xF2, 0xB8, 0x3A), (0x6A, 0x4C, 0x9C)]
METALS = [(0xB8, 0xC4, 0xCF), (0x8F, 0xB9, 0xA8), (0xD9, 0xA4, 0x6A), (0x9A, 0xA4, 0xD6)]
LIGHTS = [(0x5C, 0xE1, 0xF2), (0xF2, 0x5C, 0x7A), (0xB6, 0xF2, 0x5C)]
HAIR_STYLES = ["short", "long", "bun", "spiky"]


# ---------------------------------------------------------------- shapes (inside tests, UI units 0..1)

def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def rect(x0, y0, x1, y1, radius=0.0):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        if radius <= 0:
            return True
        qx = min(max(x, x0 + radius), x1 - radius)
        qy = min(max(y, y0 + radius), y1 - radius)
        return (x - qx) ** 2 + (y - qy) ** 2 <= radius * radius
    return inside


def both(a, b):
    return lambda x, y: a(x, y) and b(x, y)


def minus(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


def triangle(p0, p1, p2):
    def side(a, b, x, y):
        return (b[0] - a[0]) * (y - a[1]) - (b[1] - a[1]) * (x - a[0])

    def inside(x, y):
        d0, d1, d2 = side(p0, p1, x, y), side(p1, p2, x, y), side(p2, p0, x, y)
        return (d0 >= 0 and d1 >= 0 and d2 >= 0) or (d0 <= 0 and d1 <= 0 and d2 <= 0)
    return inside


# ---------------------------------------------------------------- drawing

def render(layers):
    """layers: list of (inside test, colour), bottom first; y grows downwards. RGBA rows."""
    rows = []
    for py in range(SIZE):
        row = bytearray()
        for px in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) / SIZE
                    y = (py + (sy + 0.5) / SAMPLES) / SIZE
                    colour = None
                    for inside, c in layers:
                        if inside(x, y):
                            colour = c
                    if colour is not None:
                        acc[0] += colour[0]
                        acc[1] += colour[1]
                        acc[2] += colour[2]
                        acc[3] += 255
            n = SAMPLES * SAMPLES
            alpha = acc[3] / n
            if alpha > 0:
                scale = n * alpha / 255
                row += bytes([round(acc[0] / scale), round(acc[1] / scale), round(acc[2] / scale), round(alpha)])
            else:
                row += bytes([0, 0, 0, 0])
        rows.append(bytes(row))
    return rows


def write_png(path, rows):
    raw = b"".join(b"\x00" + r for r in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", header))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def darker(c, f=0.75):
    return tuple(int(v * f) for v in c)


# ---------------------------------------------------------------- faces

def human(i):
    skin = SKINS[i % len(SKINS)]
    style = HAIR_STYLES[(i // len(SKINS)) % len(HAIR_STYLES)]
    hair = HAIRS[(i * 5 + i // 7) % len(HAIRS)]
    bg = BACKGROUNDS[(i * 3) % len(BACKGROUNDS)]
    shirt = SHIRTS[(i + i // 4) % len(SHIRTS)]
    eye_gap = 0.085 + 0.015 * ((i // 3) % 3)
    smile = (i // 2) % 3  # 0 smile, 1 grin, 2 small mouth
    disc = circle(0.5, 0.5, 0.5)
    layers = [(disc, bg)]
    if style == "long":
        layers.append((both(disc, rect(0.22, 0.25, 0.78, 0.86, 0.12)), hair))
    layers.append((both(disc, ellipse(0.5, 1.02, 0.36, 0.26)), shirt))
    layers.append((rect(0.44, 0.62, 0.56, 0.8), darker(skin, 0.9)))
    layers.append((ellipse(0.5, 0.5, 0.22, 0.26), skin))
    layers.append((circle(0.28, 0.52, 0.045), darker(skin, 0.92)))
    layers.append((circle(0.72, 0.52, 0.045), darker(skin, 0.92)))
    if style == "short":
        layers.append((minus(ellipse(0.5, 0.36, 0.24, 0.16), rect(0.3, 0.4, 0.7, 0.6)), hair))
    elif style == "long":
        layers.append((minus(ellipse(0.5, 0.36, 0.25, 0.17), rect(0.33, 0.41, 0.67, 0.6)), hair))
    elif style == "bun":
        layers.append((circle(0.5, 0.17, 0.09), hair))
        layers.append((minus(ellipse(0.5, 0.36, 0.235, 0.15), rect(0.3, 0.41, 0.7, 0.6)), hair))
    else:  # spiky
        for k in range(5):
            x = 0.3 + k * 0.1
            layers.append((triangle((x - 0.07, 0.36), (x + 0.07, 0.36), (x, 0.18 + 0.03 * (k % 2))), hair))
        layers.append((minus(ellipse(0.5, 0.36, 0.23, 0.12), rect(0.3, 0.4, 0.7, 0.6)), hair))
    eye = (0x2A, 0x22, 0x1E)
    layers.append((circle(0.5 - eye_gap, 0.5, 0.025), eye))
    layers.append((circle(0.5 + eye_gap, 0.5, 0.025), eye))
    mouth = (0x8E, 0x3B, 0x3B)
    if smile == 0:
        layers.append((minus(ellipse(0.5, 0.6, 0.075, 0.05), rect(0.4, 0.5, 0.6, 0.6)), mouth))
    elif smile == 1:
        layers.append((minus(ellipse(0.5, 0.6, 0.09, 0.065), rect(0.38, 0.5, 0.62, 0.6)), mouth))
        layers.append((rect(0.43, 0.6, 0.57, 0.625), (0xFA, 0xFA, 0xF5)))
    else:
        layers.append((ellipse(0.5, 0.63, 0.04, 0.02), mouth))
    return layers


def robot(i):
    metal = METALS[i % len(METALS)]
    light = LIGHTS[(i // len(METALS)) % len(LIGHTS)]
    bg = BACKGROUNDS[(i * 5 + 2) % len(BACKGROUNDS)]
    shape = i % 3  # 0 square, 1 rounded, 2 round
    disc = circle(0.5, 0.5, 0.5)
    layers = [(disc, bg)]
    layers.append((both(disc, rect(0.2, 0.8, 0.8, 1.0, 0.08)), darker(metal, 0.7)))
    layers.append((rect(0.43, 0.7, 0.57, 0.82), darker(metal, 0.6)))
    if i % 2 == 0:
        layers.append((rect(0.485, 0.1, 0.515, 0.26), darker(metal, 0.6)))
        layers.append((circle(0.5, 0.1, 0.045), light))
    else:
        layers.append((rect(0.33, 0.14, 0.36, 0.28), darker(metal, 0.6)))
        layers.append((rect(0.64, 0.14, 0.67, 0.28), darker(metal, 0.6)))
    if shape == 0:
        head = rect(0.24, 0.26, 0.76, 0.72, 0.02)
    elif shape == 1:
        head = rect(0.22, 0.26, 0.78, 0.72, 0.1)
    else:
        head = ellipse(0.5, 0.49, 0.27, 0.24)
    layers.append((head, metal))
    layers.append((rect(0.16, 0.42, 0.23, 0.56, 0.02), darker(metal, 0.8)))
    layers.append((rect(0.77, 0.42, 0.84, 0.56, 0.02), darker(metal, 0.8)))
    layers.append((rect(0.31, 0.36, 0.69, 0.54, 0.05), (0x1F, 0x26, 0x33)))
    if (i // 3) % 2 == 0:
        layers.append((circle(0.4, 0.45, 0.045), light))
        layers.append((circle(0.6, 0.45, 0.045), light))
    else:
        layers.append((rect(0.34, 0.43, 0.66, 0.47, 0.015), light))
    for k in range(4):
        x = 0.37 + k * 0.08
        layers.append((rect(x, 0.6, x + 0.05, 0.65), darker(metal, 0.55)))
    return layers


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "Sprites", "Avatars")
    os.makedirs(out, exist_ok=True)
    for i in range(HUMAN_COUNT):
        write_png(os.path.join(out, "human_%02d.png" % (i + 1)), render(human(i)))
    for i in range(ROBOT_COUNT):
        write_png(os.path.join(out, "robot_%02d.png" % (i + 1)), render(robot(i)))
    print("%d human and %d robot avatars in %s" % (HUMAN_COUNT, ROBOT_COUNT, out))


if __name__ == "__main__":
    main()
