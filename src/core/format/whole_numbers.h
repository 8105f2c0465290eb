#pragma once
// Whole numbers made from the server's figures without undefined behaviour: a sum that would
// overflow stops at the type's limit, and a real number becomes an integer clamped to the range
// (not-a-number counts as zero). Screens show "9 223 372 036 854 775 807" rather than a wrapped
// negative count, and never a value the compiler may assume cannot happen.
//
//   const qint64 total = whole::saturatingAdd(overdue, pending);
//   const qint64 tokens = whole::fromReal(json.get<double>());

#include <QtGlobal>
#include <QtNumeric>

#include <cmath>
#include <limits>

namespace whole {

inline qint64 saturatingAdd(qint64 a, qint64 b)
{
    qint64 sum = 0;
    if (!qAddOverflow(a, b, &sum))
        return sum;
    return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}

// Cut toward zero, as a count is; infinities and values past the range give its ends.
inline qint64 fromReal(double value)
{
    // -2^63 is the lowest whole real that fits; 2^63 itself does not.
    constexpr double kTwoTo63 = 9223372036854775808.0;
    if (std::isnan(value))
        return 0;
    if (value >= kTwoTo63)
        return std::numeric_limits<qint64>::max();
    if (value < -kTwoTo63)
        return std::numeric_limits<qint64>::min();
    return qint64(std::trunc(value));
}

}  // namespace whole
