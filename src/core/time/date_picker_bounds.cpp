#include "core/time/date_picker_bounds.h"

// With 3 days ahead, 10 June opens on 13 June. An offset outside 0 to 365 would open the picker on
// a day it does not offer.
DatePickerBounds DatePickerBounds::from(const QDate& today, int initialDaysAhead)
{
    return DatePickerBounds{today.addDays(initialDaysAhead), today, today.addDays(kDaysOffered)};
}

QVariantMap DatePickerBounds::toVariantMap() const
{
    return {{QStringLiteral("initial"), isoDateText(initial)},
            {QStringLiteral("first"), isoDateText(first)},
            {QStringLiteral("last"), isoDateText(last)}};
}

QString isoDateText(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}
