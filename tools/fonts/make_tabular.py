#!/usr/bin/env python3
"""Makes a copy of an Inter face whose default figures are its tabular ones, under the family name
"Inter Tabular": Qt 6.4 cannot switch an OpenType feature on, so the "tnum" substitution is applied
to the character map instead.
Usage: make_tabular.py <Inter-Weight.otf> <out .otf>"""

import sys

from fontTools.ttLib import TTFont

FAMILY, POSTSCRIPT = "Inter", "Inter"
NEW_FAMILY, NEW_POSTSCRIPT = "Inter Tabular", "InterTabular"


def tabular_mapping(font):
    """The single substitutions of the font's "tnum" feature."""
    gsub = font["GSUB"].table
    mapping = {}
    for record in gsub.FeatureList.FeatureRecord:
        if record.FeatureTag != "tnum":
            continue
        for index in record.Feature.LookupListIndex:
            lookup = gsub.LookupList.Lookup[index]
            for table in lookup.SubTable:
                if lookup.LookupType == 7:
                    table = table.ExtSubTable
                mapping.update(getattr(table, "mapping", None) or {})
    return mapping


def rename(font):
    for record in font["name"].names:
        text = record.toUnicode()
        if record.nameID in (3, 6):
            record.string = text.replace(POSTSCRIPT, NEW_POSTSCRIPT, 1)
        elif record.nameID in (1, 4, 16, 18, 21):
            record.string = text.replace(FAMILY, NEW_FAMILY, 1)
    if "CFF " in font:
        cff = font["CFF "].cff
        cff.fontNames = [name.replace(POSTSCRIPT, NEW_POSTSCRIPT, 1) for name in cff.fontNames]
        top = cff.topDictIndex[0]
        for key in ("FamilyName", "FullName"):
            if hasattr(top, key):
                setattr(top, key, getattr(top, key).replace(FAMILY, NEW_FAMILY, 1))


def main(source, out):
    font = TTFont(source)
    mapping = tabular_mapping(font)
    if not mapping:
        sys.exit(f"{source} has no tabular figures")
    for table in font["cmap"].tables:
        for code, glyph in list(table.cmap.items()):
            if glyph in mapping:
                table.cmap[code] = mapping[glyph]
    rename(font)
    font.save(out)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(*sys.argv[1:])
