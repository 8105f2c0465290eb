#!/usr/bin/env python3
"""Makes the two static instances (fill 0 and fill 1) of the variable icon font, since Qt 6.4
cannot set a variable axis. Each instance gets its own family name so both can be loaded at once.
Given the list of code points the sources use (icon_code_points.py), each instance keeps only
their glyphs: the whole font is some 1.8 MB a fill that every start would read and keep, for the
hundred icons the app shows.
Usage: make_instances.py <variable font> <out fill 0 .ttf> <out fill 1 .ttf> [<code point list>]"""

import sys

from fontTools import subset
from fontTools.ttLib import TTFont
from fontTools.varLib import instancer

FAMILIES = {0: "Material Symbols Rounded", 1: "Material Symbols Rounded Filled"}


def rename(font, family):
    names = font["name"]
    postscript = family.replace(" ", "") + "-Regular"
    for record in list(names.names):
        if record.nameID in (16, 17, 21, 22, 25):
            names.removeNames(nameID=record.nameID)
    names.setName(family, 1, 3, 1, 0x409)
    names.setName("Regular", 2, 3, 1, 0x409)
    names.setName(postscript, 3, 3, 1, 0x409)
    names.setName(family + " Regular", 4, 3, 1, 0x409)
    names.setName(postscript, 6, 3, 1, 0x409)
    for record in names.names:
        if record.platformID == 1 and record.nameID in (1, 3, 4, 6):
            record.string = {1: family, 3: postscript, 4: family + " Regular", 6: postscript}[record.nameID]


def code_points(listing):
    with open(listing, encoding="utf-8") as f:
        points = {int(line, 16) for line in f if line.strip()}
    if not points:
        sys.exit(f"{listing} names no code points")
    return points


def keep_only(font, points):
    options = subset.Options()
    options.layout_features = []  # the app draws by code point, never by ligature name
    options.name_IDs = ["*"]
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=points)
    subsetter.subset(font)


def main(source, out_empty, out_filled, listing=None):
    points = code_points(listing) if listing else None
    for fill, out in ((0, out_empty), (1, out_filled)):
        font = TTFont(source)
        static = instancer.instantiateVariableFont(font, {"FILL": fill}, updateFontNames=False)
        rename(static, FAMILIES[fill])
        if points:
            keep_only(static, points)
        static.flavor = None
        static.save(out)


if __name__ == "__main__":
    if len(sys.argv) not in (4, 5):
        sys.exit(__doc__)
    main(*sys.argv[1:])
