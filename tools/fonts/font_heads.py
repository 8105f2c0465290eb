#!/usr/bin/env python3
"""Writes a C++ header with the "head" table of each carried Inter face, so the application can tell
whether the system offers the very same file without reading the carried copy (see app_fonts.cpp).
Usage: font_heads.py <out.h> <Inter-Regular.otf> <Inter-Medium.otf> <Inter-SemiBold.otf>"""

import sys

from fontTools.ttLib import TTFont

WEIGHTS = (400, 500, 600)


def head_bytes(path):
    font = TTFont(path, lazy=True)
    return font.reader["head"]


def main(out, *fonts):
    if len(fonts) != len(WEIGHTS):
        sys.exit(__doc__)
    lines = ["// Made at build time by tools/fonts/font_heads.py from the carried Inter faces.",
             "#pragma once", "", "namespace CarriedInterHeads {", ""]
    for weight, path in zip(WEIGHTS, fonts):
        data = head_bytes(path)
        body = ", ".join(f"0x{b:02x}" for b in data)
        lines.append(f"inline constexpr unsigned char w{weight}[{len(data)}] = {{{body}}};")
    lines += ["", "}  // namespace CarriedInterHeads", ""]
    with open(out, "w", encoding="ascii") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    main(*sys.argv[1:])
