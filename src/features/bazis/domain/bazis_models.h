#pragma once
// What the server read from a Bazis export (the inspection) and what it made of it (the import).
// Every record reads leniently and never fails: a missing or malformed value falls back by its
// field's rule, so an odd answer still shows what it does hold.
//
//   const BazisInspectResult preview = BazisInspectResult::fromJson(payload);
//   for (const BazisProduct& product : preview.products) ...
//
// Field rules: names are the value's text form trimmed ("" when missing); optional texts are none
// when missing or blank (numbers read as their text); decimals take a number, or a text whose ","
// become "." (anything else is none: "1 500,5", "1.234,5" and "abc" are none); counts take a
// number's whole part or a text that spells a whole number, else 0; lists keep only the elements of
// their kind (objects, or texts without the blank ones).

#include "core/json/json.h"

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The server's counts over the whole export; nothing here computes them from the lists.
struct BazisTotals {
    int products = 0;
    int parts = 0;
    int materials = 0;
    int operations = 0;

    bool operator==(const BazisTotals&) const = default;
    static BazisTotals fromJson(const Json& object);
};

// One panel or component of a product. Sizes in millimetres.
struct BazisPart {
    std::optional<QString> block;
    QString name;
    std::optional<QString> code;
    std::optional<QString> kind;
    std::optional<double> length;
    std::optional<double> width;
    std::optional<double> thickness;
    std::optional<double> qty;
    QStringList edges;

    bool operator==(const BazisPart&) const = default;
    static BazisPart fromJson(const Json& object);
};

struct BazisMaterial {
    std::optional<QString> syncId;
    QString name;
    std::optional<QString> code;
    std::optional<QString> owner;
    std::optional<QString> kind;
    std::optional<QString> unit;   // the unit of `qty`
    std::optional<double> qty;
    std::optional<double> price;

    bool operator==(const BazisMaterial&) const = default;
    static BazisMaterial fromJson(const Json& object);
};

struct BazisOperation {
    std::optional<QString> syncId;
    QString name;
    std::optional<double> qty;
    std::optional<double> price;
    std::optional<double> minutes;

    bool operator==(const BazisOperation&) const = default;
    static BazisOperation fromJson(const Json& object);
};

struct BazisProduct {
    QString name;
    std::optional<QString> article;  // the article number in the design
    std::optional<QString> order;    // the order reference written in the design
    std::optional<double> qty;
    std::optional<double> price;     // tenge
    QList<BazisPart> parts;
    QList<BazisMaterial> materials;
    QList<BazisOperation> operations;

    bool operator==(const BazisProduct&) const = default;
    static BazisProduct fromJson(const Json& object);
};

struct BazisInspectResult {
    QList<BazisProduct> products;
    BazisTotals totals;

    bool operator==(const BazisInspectResult&) const = default;
    // Reads the object's "message" object, else its "data" object, else the object itself: a
    // payload wrapped once more than the repository unwraps still reads.
    static BazisInspectResult fromJson(const Json& object);
};

// What the import made for one product.
struct BazisImportedProduct {
    QString product;
    QString item;       // the catalogue item
    QString bom;        // the bill-of-materials document
    QString bomStatus;  // "created" when missing; a present blank stays ""
    QStringList materials;
    QStringList materialsWithoutQuantity;       // left out of the bill: no quantity was calculated
    QStringList operations;
    QStringList operationsAwaitingWorkstation;  // in the catalogue, not in the routing
    std::optional<QString> salesOrder;

    // "updated" in any letter case; anything else, "" included, is a created bill.
    bool isUpdated() const;

    bool operator==(const BazisImportedProduct&) const = default;
    static BazisImportedProduct fromJson(const Json& object);
};

struct BazisImportResult {
    std::optional<QString> company;  // none when missing; a present blank stays ""
    BazisTotals totals;
    QList<BazisImportedProduct> products;

    bool operator==(const BazisImportResult&) const = default;
    // Unwraps "message", else "data", as BazisInspectResult::fromJson does.
    static BazisImportResult fromJson(const Json& object);
};

size_t qHash(const BazisTotals& totals, size_t seed = 0);
size_t qHash(const BazisPart& part, size_t seed = 0);
size_t qHash(const BazisMaterial& material, size_t seed = 0);
size_t qHash(const BazisOperation& operation, size_t seed = 0);
size_t qHash(const BazisProduct& product, size_t seed = 0);
size_t qHash(const BazisInspectResult& result, size_t seed = 0);
size_t qHash(const BazisImportedProduct& product, size_t seed = 0);
size_t qHash(const BazisImportResult& result, size_t seed = 0);
