#!/usr/bin/env python3
"""Derives the colour roles that the brand colours leave open, once; the result is frozen in
app_theme.cpp. Method: a tonal palette per key colour in CIE L*C*h (tone = L*, the key's hue and
chroma kept, chroma reduced until the colour fits sRGB), roles picked at the Material 3 tones.
Run: python3 derive_colour_roles.py"""

import math

def srgb_to_lin(c):
    c /= 255.0
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4

def lin_to_srgb(c):
    c = 12.92 * c if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055
    return c * 255.0

WHITE = (0.95047, 1.0, 1.08883)

def f(t):
    return t ** (1 / 3) if t > 216 / 24389 else (24389 / 27 * t + 16) / 116

def finv(t):
    return t ** 3 if t ** 3 > 216 / 24389 else (116 * t - 16) / (24389 / 27)

def to_lch(argb):
    r, g, b = [srgb_to_lin((argb >> s) & 0xFF) for s in (16, 8, 0)]
    x = 0.4124 * r + 0.3576 * g + 0.1805 * b
    y = 0.2126 * r + 0.7152 * g + 0.0722 * b
    z = 0.0193 * r + 0.1192 * g + 0.9505 * b
    fx, fy, fz = f(x / WHITE[0]), f(y / WHITE[1]), f(z / WHITE[2])
    L, a, bb = 116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)
    return L, math.hypot(a, bb), math.atan2(bb, a)

def from_lch(L, C, h):
    a, bb = C * math.cos(h), C * math.sin(h)
    fy = (L + 16) / 116
    fx, fz = fy + a / 500, fy - bb / 200
    x, y, z = finv(fx) * WHITE[0], finv(fy) * WHITE[1], finv(fz) * WHITE[2]
    r = 3.2406 * x - 1.5372 * y - 0.4986 * z
    g = -0.9689 * x + 1.8758 * y + 0.0415 * z
    b = 0.0557 * x - 0.2040 * y + 1.0570 * z
    return [lin_to_srgb(v) for v in (r, g, b)]

def tone(key, t, chroma=None):
    _, C, h = to_lch(key)
    if chroma is not None:
        C = chroma
    while True:
        rgb = from_lch(t, C, h)
        if all(-0.5 <= v <= 255.5 for v in rgb) or C <= 0:
            break
        C -= 0.5
    r, g, b = [max(0, min(255, round(v))) for v in from_lch(t, max(C, 0), h)]
    return 0xFF000000 | (r << 16) | (g << 8) | b

SCHEMES = {
    "light": dict(primary=0xFF2B382A, secondary=0xFF1F5F8B, tertiary=0xFF5C5F5A, error=0xFFB3261E,
                  surface=0xFFF7F5EE),
    "dark": dict(primary=0xFFDEDAD0, secondary=0xFF7FC4F5, tertiary=0xFFA8ADA4, error=0xFFFF897D,
                 surface=0xFF1B241A),
}

for name, k in SCHEMES.items():
    light = name == "light"
    # The neutral palettes carry the surface's hue at low chroma, as Material 3 does.
    n = lambda t: tone(k["surface"], t, 4)
    nv = lambda t: tone(k["surface"], t, 8)
    roles = {}
    for role in ("primary", "secondary", "tertiary", "error"):
        on = role[0].upper() + role[1:]
        roles["on" + on] = tone(k[role], 100 if light else 20)
        roles["on" + on + "Container"] = tone(k[role], 10 if light else 90)
    roles["errorContainer"] = tone(k["error"], 90 if light else 30)
    roles["onSurfaceVariant"] = nv(30 if light else 80)
    roles["surfaceVariant"] = nv(90 if light else 30)
    roles["outline"] = nv(50 if light else 60)
    roles["outlineVariant"] = nv(80 if light else 30)
    for role, (lt, dt) in dict(surfaceContainerLowest=(100, 4), surfaceContainerLow=(96, 10),
                               surfaceContainer=(94, 12), surfaceContainerHigh=(92, 17),
                               surfaceContainerHighest=(90, 22)).items():
        roles[role] = n(lt if light else dt)
    roles["inverseSurface"] = n(20 if light else 90)
    roles["inverseOnSurface"] = n(95 if light else 20)
    roles["inversePrimary"] = tone(k["primary"], 80 if light else 40)
    print(name)
    for r, v in roles.items():
        print(f"    {r}: 0x{v:08X}")
