#pragma once
// One filter chip of a list, as the list's content rules decide it and the kit's `ListChipRow`
// draws it. A list's chips are one row of groups; the chips of a group usually exclude each other.
//
//   QList<ListChip> chips{{"filter:all", l10n.text("materialsAll"), 0, false, !filter.isFiltered()}};
//   showChips(chips);   // in a ListViewModel; a tap comes back as writeChip(container, key, on)

#include <QString>
#include <QVariantMap>

struct ListChip {
    QString key;    // what a tap hands back, e.g. "filter:type:hinge"; also the chip's object name
    QString label;
    int icon = 0;   // an `Icon.*` glyph leading the label; 0 for none
    bool mirrored = false;  // the icon flips in right-to-left layouts
    bool selected = false;
    // The first chip of a group after the first: a wider gap before it.
    bool groupStart = false;

    bool operator==(const ListChip&) const = default;

    // The row of `ListViewModel::chips`: key, label, icon, mirrored, selected, groupStart.
    QVariantMap toRow() const
    {
        return {{QStringLiteral("key"), key},           {QStringLiteral("label"), label},
                {QStringLiteral("icon"), icon},         {QStringLiteral("mirrored"), mirrored},
                {QStringLiteral("selected"), selected}, {QStringLiteral("groupStart"), groupStart}};
    }
};
