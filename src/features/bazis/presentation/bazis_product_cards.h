#pragma once
// What the import screen's product cards show: before the import, one card per previewed product
// with its parts, materials and operations; after it, one card per product the import made. Every
// text is decided here, so the cards only lay them out.
//
//   const BazisProductCard card = BazisProductCard::of(product, l10n);
//   card.segments   // {"Parts (3)", "Materials (3)", "Operations (3)"}
//   card.toMap()    // what BazisProductPreviewCard.qml reads as `content`
//
// Sizes, quantities and minutes are technical figures: written the same in every language (a whole
// value without a fraction, else the shortest decimal with a point). Part rows write "шт." and "мм"
// whatever the language, as the workshop's drawings do.

#include "features/bazis/domain/bazis_models.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

class AppLocalizations;

// 2.0 as "2", 2.25 as "2.25", in every language.
QString bazisWholeOrDecimal(double value);
// A dimension to the nearest whole millimetre ("717" for 716.6), "—" when missing.
QString bazisMillimetres(const std::optional<double>& value);

struct BazisPartRow {
    QString name;
    QString qty;    // "2 шт.", "" without a quantity
    QString block;  // the neutral chip, "" without a block
    QString code;   // "" without a code
    QString size;   // "717 × 560 × — мм"
    QString edges;  // "Edge: ПВХ 2 мм, ПВХ 0,4 мм", "" without edges

    bool operator==(const BazisPartRow&) const = default;
    QVariantMap toMap() const;
    static BazisPartRow of(const BazisPart& part, const AppLocalizations& l10n);
};

struct BazisMaterialRow {
    QString name;
    QStringList tags;  // the sync id and the owner, each only when present
    QString qty;       // "5.76 м²", "3" without a unit, "—" without a quantity

    bool operator==(const BazisMaterialRow&) const = default;
    QVariantMap toMap() const;
    static BazisMaterialRow of(const BazisMaterial& material);
};

struct BazisOperationRow {
    QString name;
    QString minutes;  // "22.5 min.", "" without minutes

    bool operator==(const BazisOperationRow&) const = default;
    QVariantMap toMap() const;
    static BazisOperationRow of(const BazisOperation& operation, const AppLocalizations& l10n);
};

// A previewed product: its name, the line under it, and its three lists.
struct BazisProductCard {
    QString name;
    QStringList meta;      // article, order, quantity, price: each only when present
    QStringList segments;  // "Parts (n)", "Materials (n)", "Operations (n)"
    QStringList emptyTexts;  // per segment, shown when its list is empty
    QList<BazisPartRow> parts;
    QList<BazisMaterialRow> materials;
    QList<BazisOperationRow> operations;

    bool operator==(const BazisProductCard&) const = default;
    // {name, meta, segments, sections: [{rows, empty}, ...]} in the segments' order.
    QVariantMap toMap() const;
    static BazisProductCard of(const BazisProduct& product, const AppLocalizations& l10n);
};

// What the import made for one product.
struct BazisImportedCard {
    QString product;
    QString item;     // "Item: <item>", also when the item is blank
    QString bom;      // "BOM doc: <bom>", also when the document is blank
    QString status;   // the chip: the bill of materials created, or its draft updated
    QString intent;   // the chip's tone: "info" or "success"
    QStringList materialsWithoutQuantity;       // "• <material>" lines; no box when empty
    QStringList operationsAwaitingWorkstation;  // "• <operation>" lines; no box when empty
    QStringList counts;  // "Materials (n)", "Operations (n)"

    bool operator==(const BazisImportedCard&) const = default;
    QVariantMap toMap() const;
    static BazisImportedCard of(const BazisImportedProduct& product, const AppLocalizations& l10n);
};
