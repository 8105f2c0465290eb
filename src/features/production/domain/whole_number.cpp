/*
 * Narrows a JSON value to an int by its stored type: unsigned, signed, floating or text, each with
 * its own range check before the result is given.
 */
#include "features/production/domain/whole_number.h"

#include <QString>
#include <cmath>
#include <limits>

namespace production {

namespace {

std::optional<int> fitting(double value)
{
    // NaN would slip through both range comparisons below, and converting it to int is undefined.
    if (!std::isfinite(value))
        return std::nullopt;
    // Cut before the range check, so 2147483647.9 still fits as 2147483647.
    const double cut = std::trunc(value);
    if (cut < double(std::numeric_limits<int>::min()) || cut > double(std::numeric_limits<int>::max()))
        return std::nullopt;
    return int(cut);
}

}  // namespace

std::optional<int> wholeNumber(const Json& object, std::string_view key)
{
    const Json* value = json::member(object, key);
    if (!value)
        return std::nullopt;
    // Must come before the signed test, which also accepts unsigned values: read as qint64,
    // 18446744073709551615 would wrap to -1 and pass.
    if (value->is_number_unsigned()) {
        const auto u = value->get<quint64>();
        return u <= quint64(std::numeric_limits<int>::max()) ? std::optional<int>(int(u)) : std::nullopt;
    }
    if (value->is_number_integer()) {
        const auto i = value->get<qint64>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
            return std::nullopt;
        return int(i);
    }
    if (value->is_number_float())
        return fitting(value->get<double>());
    if (value->is_string()) {
        bool ok = false;
        const int i = QString::fromStdString(value->get<std::string>()).trimmed().toInt(&ok);
        if (ok)
            return i;
    }
    return std::nullopt;
}

}  // namespace production
