#pragma once
// What the materials list is narrowed by: a search text, a board thickness, a colour family and a
// kind, each optional. The empty filter lists everything.
//
//   MaterialsFilter next = filter.copyWith({.thickness = 18});
//   filter.copyWith({.clearKind = true});
//   filter.isFiltered();   // a blank query or colour family does not count

#include "features/materials/domain/material_item.h"

#include <QString>
#include <optional>

class MaterialsFilter {
public:
    std::optional<QString> query;
    std::optional<int> thickness;
    std::optional<QString> colorFamily;
    std::optional<MaterialKind> kind;

    struct Change {
        std::optional<QString> query;
        std::optional<int> thickness;
        std::optional<QString> colorFamily;
        std::optional<MaterialKind> kind;
        bool clearQuery = false;
        bool clearThickness = false;
        bool clearColorFamily = false;
        bool clearKind = false;
    };

    bool operator==(const MaterialsFilter&) const = default;

    // A set clear flag makes its field none; else a given value replaces it, an omitted one keeps it.
    MaterialsFilter copyWith(const Change& change) const;
    // True when the query or the colour family is not blank once trimmed, or a thickness or a kind
    // is set.
    bool isFiltered() const;
};
