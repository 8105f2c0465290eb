#pragma once
// The day's figures of the today view, as the assistant module's summary method returns them. The
// method has answered under several names for the same figure over time, so each figure is read from
// the first of its names that carries a value.

#include "core/json/json.h"

#include <QString>
#include <QtGlobal>

struct TodaySummary {
    qint64 overdue = 0;            // sales orders past their delivery date
    qint64 dueToday = 0;           // orders to hand over today
    qint64 dueThisWeek = 0;        // orders to hand over this week
    double unpaid = 0.0;           // amount not yet paid, in tenge
    qint64 materialDeficit = 0;    // material positions short in stock
    qint64 installations = 0;      // installations scheduled for today
    qint64 pendingApprovals = 0;   // proposed actions waiting for a decision

    // Never fails. A figure takes the value of its first name that is present and not null, even when
    // that value does not convert (it then reads as 0): a later name never overrides an earlier one.
    // Counts: integers as they are, other numbers cut toward zero, decimal integer texts read ("2.5"
    // gives 0), anything else 0. The amount: numbers as they are, decimal texts with fraction and
    // exponent read ("1e2" is 100), anything else 0. Something that is not an object gives zeros.
    static TodaySummary fromJson(const Json& object);

    // "TodaySummary(overdue: 0, dueToday: 0, ..., unpaid: 0.0, ...)": the record as it is logged.
    QString toString() const;

    bool operator==(const TodaySummary&) const = default;
};

inline constexpr TodaySummary zeroTodaySummary{};

size_t qHash(const TodaySummary& summary, size_t seed = 0) noexcept;
