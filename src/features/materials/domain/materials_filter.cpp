/*
 * Derives a new filter from an existing one and tells whether a filter narrows anything. copyWith
 * runs each field through the same changed rule and leaves the original untouched.
 */
#include "features/materials/domain/materials_filter.h"

namespace {

template <class T>
std::optional<T> changed(const std::optional<T>& current, const std::optional<T>& given, bool clear)
{
    // Clear is tested first, so it wins over a value given with it: thickness 16 with a given 18
    // and the clear flag set becomes none.
    if (clear)
        return std::nullopt;
    return given ? given : current;
}

bool notBlank(const std::optional<QString>& text)
{
    return text && !text->trimmed().isEmpty();
}

}  // namespace

MaterialsFilter MaterialsFilter::copyWith(const Change& change) const
{
    MaterialsFilter next;
    next.query = changed(query, change.query, change.clearQuery);
    next.thickness = changed(thickness, change.thickness, change.clearThickness);
    next.colorFamily = changed(colorFamily, change.colorFamily, change.clearColorFamily);
    next.kind = changed(kind, change.kind, change.clearKind);
    return next;
}

bool MaterialsFilter::isFiltered() const
{
    return notBlank(query) || notBlank(colorFamily) || thickness.has_value() || kind.has_value();
}
