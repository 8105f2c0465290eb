#pragma once
// Dates, numbers, quantities and money written the way the active language writes them (ICU/CLDR
// data for en, kk and ru). QML reaches the same functions through the `L` singleton
// (L.formatDate, L.formatNumber, L.formatQuantity, L.formatMoney), which follows the language.

#include <QDateTime>
#include <QString>
#include <optional>

namespace formatting {

// A date or time by ICU skeleton ("MMMd", "yMMMd", "Hm", "yMMMdHm", ...), in the time zone the
// QDateTime carries (local time for local values). Invalid dates give an empty text.
QString date(const QDateTime& when, const QString& skeleton, const QString& localeName);

// A date by an exact ICU pattern ("d MMMM": "5 March", "5 марта"), for the few places whose layout
// does not follow the language's own order. Invalid dates give an empty text.
QString datePattern(const QDateTime& when, const QString& pattern, const QString& localeName);

// A date or a time the server sent as text ("2026-12-19", "2026-12-15 09:30:12.418000"), written the
// way the language writes dates: a day alone by `daySkeleton`, a stamp with its time of day by
// `timeSkeleton`. A text that is no date is shown as it came, trimmed; none stays empty.
//   formatting::serverDate("2026-12-15 09:30:12.418000", "en")   // "Dec 15, 2026, 09:30"
QString serverDate(const QString& text, const QString& localeName, const QString& daySkeleton = QStringLiteral("yMMMd"),
                   const QString& timeSkeleton = QStringLiteral("yMMMdHm"));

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

// An amount in whole tenge with the ₸ sign, rounded to the nearest tenge (0.4 reads as 0, never as
// "-0"): for figures shown at a glance, where the tiyn would only be noise.
QString wholeTenge(double amount, const QString& localeName);

// An amount in a record's own currency (a deal's value, a customer's revenue, a quote's total): the
// language's currency pattern with the currency's short sign (its code where it has none) and the
// currency's usual number of fraction digits ("$1,250.00", "1 250,00 $", "₸980,000.00"). Without a
// code, or with a blank one, the amount is in tenge: the company's books are kept in tenge. A code
// that names no currency is shown after the amount, so no amount is passed off as tenge.
QString moneyInCurrency(double amount, const std::optional<QString>& currencyCode, const QString& localeName);

}  // namespace formatting
