/*
 * Turns numbers, amounts and dates into localized text with ICU. The date functions settle on a
 * pattern and meet in formatDate, while the numeric ones build a formatter that sets precision and
 * currency and hand it to formatWith. Both helpers check ICU's status and fall back to plain Qt
 * text, so a failure still yields something to show. No state is kept between calls: locale,
 * pattern generator and formatter are built afresh each time.
 */
#include "core/format/formatting.h"

#include "core/json/json.h"

#include <QTimeZone>
#include <unicode/datefmt.h>
#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/smpdtfmt.h>
#include <unicode/simpletz.h>
#include <unicode/unistr.h>

#include <cmath>
#include <memory>

namespace formatting {

namespace {

icu::Locale localeOf(const QString& localeName)
{
    // An empty name means English. The temporary UTF-8 bytes live until the full expression ends,
    // so the pointer stays valid while the locale is constructed.
    return icu::Locale(localeName.isEmpty() ? "en" : localeName.toUtf8().constData());
}

icu::UnicodeString toIcu(const QString& s)
{
    return icu::UnicodeString(reinterpret_cast<const UChar*>(s.utf16()), int32_t(s.size()));
}

QString fromIcu(const icu::UnicodeString& s)
{
    // The length must be passed because getBuffer does not promise a terminating null. The
    // characters are copied, so the result outlives the ICU string.
    return QString(reinterpret_cast<const QChar*>(s.getBuffer()), s.length());
}

QString formatWith(const icu::number::LocalizedNumberFormatter& formatter, double value)
{
    UErrorCode status = U_ZERO_ERROR;
    // One status serves both calls: ICU functions do nothing once it holds a failure, so a single
    // check afterwards is enough.
    const icu::UnicodeString text = formatter.formatDouble(value, status).toString(status);
    if (U_FAILURE(status))
        return QString::number(value);
    return fromIcu(text);
}

}  // namespace

namespace {

QString formatDate(const QDateTime& when, const icu::UnicodeString& pattern, const icu::Locale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(pattern, locale, status);
    if (U_FAILURE(status))
        return when.toString(Qt::ISODate);
    // The wall-clock time is the one Qt computes from the system's zone data: ICU's built-in zone
    // rules can be older (Kazakhstan moved to UTC+5 in 2024), so ICU only gets the offset in force.
    std::unique_ptr<icu::TimeZone> zone(
        new icu::SimpleTimeZone(when.offsetFromUtc() * 1000, icu::UnicodeString(u"GMT")));
    // The format takes ownership of the zone, hence release(). The zone has a fixed offset in
    // milliseconds and no daylight rules: UTC+5 is 18000 s, passed as 18000000.
    format.adoptTimeZone(zone.release());
    icu::UnicodeString out;
    format.format(UDate(when.toMSecsSinceEpoch()), out);
    return fromIcu(out);
}

}  // namespace

// The skeleton only names the wanted fields; the generator picks their order and punctuation for
// the locale. For example, "yMMMd" puts the month before the day in US English. An invalid time
// gives an empty string.
QString date(const QDateTime& when, const QString& skeleton, const QString& localeName)
{
    if (!when.isValid())
        return {};
    const icu::Locale locale = localeOf(localeName);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    if (U_FAILURE(status))
        return when.toString(Qt::ISODate);
    const icu::UnicodeString pattern = generator->getBestPattern(toIcu(skeleton), status);
    if (U_FAILURE(status))
        return when.toString(Qt::ISODate);
    return formatDate(when, pattern, locale);
}

// Unlike date(), the pattern is used literally, so field order and punctuation stay the same in
// every locale.
QString datePattern(const QDateTime& when, const QString& pattern, const QString& localeName)
{
    if (!when.isValid())
        return {};
    return formatDate(when, toIcu(pattern), localeOf(localeName));
}

// Trailing zeros are dropped: with at most two digits, 1.50 gives 1.5, whereas fixedDecimal keeps
// 1.50. Negative digit counts are raised to 0, since ICU rejects them.
QString number(double value, const QString& localeName, int maxFractionDigits)
{
    const auto formatter = icu::number::NumberFormatter::withLocale(localeOf(localeName))
                               .precision(icu::number::Precision::maxFraction(std::max(0, maxFractionDigits)));
    return formatWith(formatter, value);
}

QString fixedDecimal(double value, const QString& localeName, int fractionDigits)
{
    const auto formatter = icu::number::NumberFormatter::withLocale(localeOf(localeName))
                               .precision(icu::number::Precision::fixedFraction(std::max(0, fractionDigits)));
    return formatWith(formatter, value);
}

QString quantity(double value, const QString& unit, const QString& localeName)
{
    const QString n = number(value, localeName, 3);
    const QString u = unit.trimmed();
    // The no-break space keeps number and unit on one line; a blank unit leaves the number alone.
    return u.isEmpty() ? n : n + u'\u00A0' + u;
}

QString money(double amount, const QString& localeName)
{
    // Decides whether the decimals are shown, judged after rounding to hundredths: 12.004 gives
    // 1200 on both sides and prints as 12, while 12.5 gives 1250 against 1300 and prints as 12.50.
    // Infinity and NaN count as not whole.
    const bool whole = std::isfinite(amount) && std::round(amount * 100) == std::round(amount) * 100;
    UErrorCode status = U_ZERO_ERROR;
    const icu::CurrencyUnit tenge(u"KZT", status);
    if (U_FAILURE(status))
        return number(amount, localeName) + QStringLiteral("\u00A0\u20B8");
    const auto formatter = icu::number::NumberFormatter::withLocale(localeOf(localeName))
                               .unit(tenge)
                               .unitWidth(UNUM_UNIT_WIDTH_NARROW)
                               .precision(whole ? icu::number::Precision::integer()
                                                : icu::number::Precision::fixedFraction(2));
    return formatWith(formatter, amount);
}

QString wholeTenge(double amount, const QString& localeName)
{
    // Rounded to whole tenge first, so that an amount that rounds to zero carries no minus sign.
    double whole = std::isfinite(amount) ? std::round(amount) : 0.0;
    // Negative zero compares equal to 0.0, so this assignment replaces it with positive zero: -0.3
    // rounds to -0.0 and would otherwise print with a minus.
    if (whole == 0.0)
        whole = 0.0;
    UErrorCode status = U_ZERO_ERROR;
    const icu::CurrencyUnit tenge(u"KZT", status);
    if (U_FAILURE(status))
        return number(whole, localeName, 0) + QStringLiteral("\u00A0\u20B8");
    const auto formatter = icu::number::NumberFormatter::withLocale(localeOf(localeName))
                               .unit(tenge)
                               .unitWidth(UNUM_UNIT_WIDTH_NARROW)
                               .precision(icu::number::Precision::integer());
    return formatWith(formatter, whole);
}

// A missing or blank code means tenge; case and surrounding spaces in the code do not matter.
QString moneyInCurrency(double amount, const std::optional<QString>& currencyCode, const QString& localeName)
{
    QString code = currencyCode ? currencyCode->trimmed().toUpper() : QString();
    if (code.isEmpty())
        code = QStringLiteral("KZT");
    UErrorCode status = U_ZERO_ERROR;
    const icu::CurrencyUnit currency(toIcu(code).getTerminatedBuffer(), status);
    // The length is tested separately because ICU receives only a pointer and reads three letters;
    // a longer text such as "USDT" must not pass as "USD".
    if (U_FAILURE(status) || code.size() != 3) {
        // Not an ISO code: the amount with two fraction digits, then the text the record gave.
        const auto plain = icu::number::NumberFormatter::withLocale(localeOf(localeName))
                               .precision(icu::number::Precision::fixedFraction(2));
        return formatWith(plain, amount) + u'\u00A0' + currencyCode->trimmed();
    }
    // Precision::currency takes the currency's own digits (2 for USD and KZT, 0 for JPY).
    const auto formatter = icu::number::NumberFormatter::withLocale(localeOf(localeName))
                               .unit(currency)
                               .unitWidth(UNUM_UNIT_WIDTH_NARROW)
                               .precision(icu::number::Precision::currency(UCURR_USAGE_STANDARD));
    return formatWith(formatter, amount);
}

// Text that does not parse comes back trimmed instead of being lost. "2024-05-01" has ten
// characters and takes the day skeleton; a longer value takes the time skeleton.
QString serverDate(const QString& text, const QString& localeName, const QString& daySkeleton,
                   const QString& timeSkeleton)
{
    const QString trimmed = text.trimmed();
    const std::optional<QDateTime> when = json::parseDateTime(trimmed);
    if (!when)
        return trimmed;
    // "yyyy-MM-dd" alone is a day; anything longer that parsed carries its time of day.
    return date(*when, trimmed.size() > 10 ? timeSkeleton : daySkeleton, localeName);
}

}  // namespace formatting
