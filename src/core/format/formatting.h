#pragma once
// Dates, numbers, quantities and money written the way the active language writes them (ICU/CLDR
// data for en, kk and ru). QML reaches the same functions through the `L` singleton
// (L.formatDate, L.formatNumber, L.formatQuantity, L.formatMoney), which follows the language.

#include <QDateTime>
#include <QString>

namespace formatting {

// A date or time by ICU skeleton ("MMMd", "yMMMd", "Hm", "yMMMdHm", ...), in the time zone the
// QDateTime carries (local time for local values). Invalid dates give an empty text.
QString date(const QDateTime& when, const QString& skeleton, const QString& localeName);

// A number with grouping and at most `maxFractionDigits` fraction digits (trailing zeros dropped).
QString number(double value, const QString& localeName, int maxFractionDigits = 2);

// A number with grouping and exactly `fractionDigits` fraction digits ("1,5" in Russian, "2.0").
QString fixedDecimal(double value, const QString& localeName, int fractionDigits);

// A quantity of stock or material: up to three fraction digits, followed by its unit when given
// ("12,5 м²" in Russian).
QString quantity(double value, const QString& unit, const QString& localeName);

// An amount in tenge with the ₸ sign placed as the language places currency signs. Whole amounts
// are written without fraction digits, others with two.
QString money(double amount, const QString& localeName);

}  // namespace formatting
