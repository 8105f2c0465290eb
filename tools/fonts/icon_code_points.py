#!/usr/bin/env python3
"""Writes the icon font's code points that the sources use (the icon table and any bare 0xE8B8 in a
.qml, .cpp or .h file: private use area only), one hex number a line. The file is rewritten only when
the set changed, so the icon font is cut again only then.
Usage: icon_code_points.py <source dir> <out list>"""

import os
import re
import sys

LITERAL = re.compile(r"\b0[xX]([0-9A-Fa-f]{4})\b")


def scan(root):
    points = set()
    for folder, _, files in os.walk(root):
        for name in files:
            if not name.endswith((".qml", ".cpp", ".h")):
                continue
            with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as f:
                for m in LITERAL.finditer(f.read()):
                    cp = int(m.group(1), 16)
                    if 0xE000 <= cp <= 0xF8FF:
                        points.add(cp)
    return points


def main(root, out):
    points = scan(root)
    if not points:
        sys.exit(f"no icon code points under {root}")
    text = "".join(f"{cp:04X}\n" for cp in sorted(points))
    try:
        with open(out, encoding="utf-8") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    os.makedirs(os.path.dirname(out) or ".", exist_ok=True)
    with open(out, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(*sys.argv[1:])
