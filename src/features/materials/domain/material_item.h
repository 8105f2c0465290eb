#pragma once
// The board-material catalogue of the production side: boards (sheet materials) and edge bands, as
// the server's catalogue lists them.
//
// Read leniently: a row always reads. Values that do not read become none or the stated defaults,
// and only the exact kind "edge" makes an edge band (the capitalised "Edge" is a board).
//
//   const MaterialItem item = MaterialItem::fromJson(row);
//   item.displayTitle();          // "H1145 · Дуб Бардолино" or the plain name
//   materials::numberText(18.0);  // "18"; 0.45 gives "0.45" in every language

#include "core/json/json.h"

#include <QList>
#include <QString>
#include <optional>

enum class MaterialKind { Board, Edge };

namespace materials {

// Exactly "edge" gives an edge band; anything else, none and "Edge" included, a board.
MaterialKind kindFromString(const std::optional<QString>& text);
// The kind's server text: "board" or "edge".
QString kindName(MaterialKind kind);

// A measurement as written in every language: a whole value without fraction ("18"), any other in
// the shortest decimal form that reads back as the same number, with a point ("0.45", "18.5").
QString numberText(double value);

// The reader of a row's whole values (exposed for its tests); measurements with a fraction are
// json::number's plain decimals.
// A JSON number rounded to the nearest integer, halves away from zero; a text holding a whole
// integer ("300", not "300.0"); else none.
std::optional<qint64> integerOf(const Json* value);

}  // namespace materials

class MaterialItem {
public:
    QString id;
    QString name;
    MaterialKind kind = MaterialKind::Board;
    std::optional<QString> manufacturer;
    std::optional<QString> decorCode;
    std::optional<double> thicknessMm;
    std::optional<qint64> sheetWidthMm;
    std::optional<qint64> sheetHeightMm;
    std::optional<double> edgeWidthMm;
    std::optional<double> fitsThicknessMm;
    std::optional<QString> colorFamily;
    bool active = true;

    bool operator==(const MaterialItem&) const = default;

    bool isEdge() const { return kind == MaterialKind::Edge; }
    // "<decor code> · <name>" with a decor code, else the name.
    QString displayTitle() const;

    static MaterialItem fromJson(const Json& row);
    // "id", "name", "kind", then each optional member only when present, then "active".
    Json toJson() const;
};

// One read of the catalogue: the rows in the server's order.
struct MaterialsPage {
    QList<MaterialItem> items;
};
