#include "core/format/formatting.h"
#include "support/test_main.h"

#include <QTest>
#include <QTimeZone>

namespace formatting_test {

class FormattingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dates_data()
    {
        QTest::addColumn<QString>("skeleton");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("expected");
        QTest::newRow("MMMd en") << "MMMd" << "en" << "Mar 5";
        QTest::newRow("MMMd ru") << "MMMd" << "ru" << "5 мар.";
        QTest::newRow("MMMd kk") << "MMMd" << "kk" << "5 нау.";
        QTest::newRow("yMMMd en") << "yMMMd" << "en" << "Mar 5, 2026";
        // Russian adds the short word for year after a narrow no-break space, though the skeleton
        // names only year, month and day.
        QTest::newRow("yMMMd ru") << "yMMMd" << "ru" << "5 мар. 2026\u202Fг.";
        // The Hm skeleton gives a 24-hour clock in English as well, 14:07 and not 2:07 PM.
        QTest::newRow("Hm en") << "Hm" << "en" << "14:07";
        QTest::newRow("Hm ru") << "Hm" << "ru" << "14:07";
    }
    void dates()
    {
        QFETCH(QString, skeleton);
        QFETCH(QString, language);
        QFETCH(QString, expected);
        // The wall-clock time of the value is what is shown, whatever this machine's zone; Almaty
        // changed its offset in 2024, after the zone data built into ICU 72.
        const QDateTime when(QDate(2026, 3, 5), QTime(14, 7), QTimeZone("Asia/Almaty"));
        QCOMPARE(formatting::date(when, skeleton, language), expected);
    }

    // What the server sends as a date or a stamp, in the language's own format; anything else as it
    // came.
    void serverDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a day, en") << "2026-12-19" << "en" << "Dec 19, 2026";
        QTest::newRow("a day, ru") << "2026-12-31" << "ru" << "31 дек. 2026\u202Fг.";
        // The point of this row is that spaces around the text are ignored, so the expected text
        // is built with date() and not spelled out.
        QTest::newRow("a day, kk") << " 2026-12-19 " << "kk" << formatting::date(QDate(2026, 12, 19).startOfDay(), "yMMMd", "kk");
        // Seconds and microseconds are read but not shown: 09:30:12.418000 becomes 09:30.
        QTest::newRow("a stamp with microseconds, en") << "2026-12-15 09:30:12.418000" << "en" << "Dec 15, 2026, 09:30";
        // The T separator is accepted like the space, and the result has to match what the yMMMdHm
        // skeleton gives for 09:30.
        QTest::newRow("a stamp with T, ru")
            << "2026-12-15T09:30:12" << "ru" << formatting::date(QDateTime(QDate(2026, 12, 15), QTime(9, 30)), "yMMMdHm", "ru");
        QTest::newRow("a word") << "yesterday" << "en" << "yesterday";
        // A day that does not exist comes back as it was sent and is not rolled over into March.
        QTest::newRow("no day of that month") << "2026-02-31" << "en" << "2026-02-31";
        QTest::newRow("no such day") << "2026-02-30" << "en" << "2026-02-30";
        QTest::newRow("nothing") << "" << "en" << "";
    }
    void serverDates()
    {
        QFETCH(QString, text);
        QFETCH(QString, language);
        QFETCH(QString, expected);
        QCOMPARE(formatting::serverDate(text, language), expected);
    }

    // A default QDateTime is invalid, and both functions answer it with empty text, not with some
    // date near the epoch.
    void invalidDateIsEmpty()
    {
        QCOMPARE(formatting::date(QDateTime(), "yMMMd", "en"), QString());
        QCOMPARE(formatting::datePattern(QDateTime(), "d MMMM", "en"), QString());
    }

    // An exact pattern keeps its order in every language; the month takes the form that follows a
    // day number.
    void datesByPattern_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("expected");
        QTest::newRow("en") << "en" << "5 March";
        QTest::newRow("ru") << "ru" << "5 марта";
        QTest::newRow("kk") << "kk" << "5 наурыз";
    }
    void datesByPattern()
    {
        QFETCH(QString, language);
        QFETCH(QString, expected);
        // One minute before midnight, so an offset that is an hour too large would turn 23:59 into
        // 00:59 and show the 6th.
        const QDateTime when(QDate(2026, 3, 5), QTime(23, 59), QTimeZone("Asia/Almaty"));
        QCOMPARE(formatting::datePattern(when, "d MMMM", language), expected);
    }

    void numbers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("money");
        // A whole amount has no fraction in either column: 12,500 and ₸12,500.
        QTest::newRow("en whole") << 12500.0 << "en" << "12,500" << "₸12,500";
        // Here the two differ: the number keeps just the digits it needs, 1,234.5, while money
        // fills the fraction up to two, 1,234.50.
        QTest::newRow("en fraction") << 1234.5 << "en" << "1,234.5" << "₸1,234.50";
        // Russian groups digits with a no-break space and puts the sign after the amount, joined
        // by another, so a line break cannot split them.
        QTest::newRow("ru whole") << 12500.0 << "ru" << "12\u00A0500" << "12\u00A0500\u00A0₸";
        QTest::newRow("ru fraction") << 1234.5 << "ru" << "1\u00A0234,5" << "1\u00A0234,50\u00A0₸";
        QTest::newRow("kk whole") << 12500.0 << "kk" << "12\u00A0500" << "12\u00A0500\u00A0₸";
        // The minus goes before the currency sign, not between the sign and the digits.
        QTest::newRow("negative en") << -40.0 << "en" << "-40" << "-₸40";
    }
    void numbers()
    {
        QFETCH(double, value);
        QFETCH(QString, language);
        QFETCH(QString, number);
        QFETCH(QString, money);
        QCOMPARE(formatting::number(value, language), number);
        QCOMPARE(formatting::money(value, language), money);
    }

    // A record's amount in its own currency; without a code it is tenge.
    void moneyInACurrency_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("code");  // a null text: no code at all
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("expected");
        QTest::newRow("USD en") << 1250.0 << "USD" << "en" << "$1,250.00";
        QTest::newRow("USD ru") << 1250.0 << "USD" << "ru" << "1\u00A0250,00\u00A0$";
        // Whole amounts keep their two decimals here, unlike in money(), which gives ₸12,500 for
        // 12500.
        QTest::newRow("KZT en") << 980000.0 << "KZT" << "en" << "₸980,000.00";
        QTest::newRow("KZT kk") << 980000.5 << "KZT" << "kk" << "980\u00A0000,50\u00A0₸";
        // Without a code the language must not pick the currency: English would otherwise suggest
        // dollars.
        QTest::newRow("no code is tenge, not dollars") << 980000.0 << QString() << "en" << "₸980,000.00";
        QTest::newRow("no code ru") << 12500.0 << QString() << "ru" << "12\u00A0500,00\u00A0₸";
        // A code of spaces alone is treated as no code.
        QTest::newRow("blank code is tenge") << 5.0 << "  " << "en" << "₸5.00";
        QTest::newRow("zero is shown") << 0.0 << "USD" << "en" << "$0.00";
        // The number of decimals comes from the currency, and yen has none.
        QTest::newRow("yen has no fraction") << 1500.0 << "JPY" << "en" << "¥1,500";
        QTest::newRow("euro ru") << 99.9 << "EUR" << "ru" << "99,90\u00A0€";
        QTest::newRow("rouble ru") << 10.0 << "RUB" << "ru" << "10,00\u00A0₽";
        // The code is trimmed and its case ignored, so " usd " finds the dollar sign.
        QTest::newRow("lower-case code") << 3.0 << " usd " << "en" << "$3.00";
        // With no short sign to show, the code itself stands before the amount, held to it by a
        // no-break space.
        QTest::newRow("code without a short sign") << 7.0 << "CHF" << "en" << "CHF\u00A07.00";
        // Text that is no currency code is not dropped: the amount gets two decimals and the text
        // follows it as given, even in English.
        QTest::newRow("not a code") << 7.0 << "dollars" << "en" << "7.00\u00A0dollars";
    }
    void moneyInACurrency()
    {
        QFETCH(double, amount);
        QFETCH(QString, code);
        QFETCH(QString, language);
        QFETCH(QString, expected);
        // A null QString stands for a missing code and becomes nullopt. The blank row is not null,
        // so it reaches the function as text and tests the trimming there.
        const std::optional<QString> currency = code.isNull() ? std::nullopt : std::optional<QString>(code);
        QCOMPARE(formatting::moneyInCurrency(amount, currency, language), expected);
    }

    // Whole tenge: rounded to the nearest tenge, never a fraction and never a minus on nothing.
    void wholeTenge_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("expected");
        QTest::newRow("whole en") << 12500.0 << "en" << "₸12,500";
        QTest::newRow("fraction dropped en") << 950.4 << "en" << "₸950";
        // A half goes up: 950.5 gives 951, where rounding half to even would give 950.
        QTest::newRow("fraction rounds up") << 950.5 << "en" << "₸951";
        QTest::newRow("0.4 reads as 0") << 0.4 << "en" << "₸0";
        QTest::newRow("0.4 ru") << 0.4 << "ru" << "0\u00A0₸";
        // Rounding -0.4 gives a negative zero, which would print as -₸0 unless its sign is
        // removed.
        QTest::newRow("-0.4 is no negative zero") << -0.4 << "en" << "₸0";
        // Rounding comes before grouping: 1234567.89 becomes 1234568 and is then split into
        // threes.
        QTest::newRow("ru grouping") << 1234567.89 << "ru" << "1\u00A0234\u00A0568\u00A0₸";
        QTest::newRow("kk") << 12500.25 << "kk" << "12\u00A0500\u00A0₸";
        // A real negative keeps its minus; only one that rounds to nothing loses it.
        QTest::newRow("negative en") << -40.0 << "en" << "-₸40";
    }
    void wholeTenge()
    {
        QFETCH(double, amount);
        QFETCH(QString, language);
        QFETCH(QString, expected);
        QCOMPARE(formatting::wholeTenge(amount, language), expected);
    }

    void quantities()
    {
        // Up to three decimals are kept, so 2.125 stays whole, with the Russian comma and a
        // no-break space before the unit.
        QCOMPARE(formatting::quantity(2.125, QStringLiteral("m²"), QStringLiteral("ru")), QStringLiteral("2,125\u00A0m²"));
        // With no unit there is no trailing space either.
        QCOMPARE(formatting::quantity(3, QString(), QStringLiteral("en")), QStringLiteral("3"));
        // 0.0004 rounds to nothing at three decimals and shows as a plain 0, with no empty
        // decimals after it.
        QCOMPARE(formatting::quantity(0.0004, QStringLiteral("kg"), QStringLiteral("en")), QStringLiteral("0\u00A0kg"));
    }
};

TAVRIN_TEST_GUILESS_MAIN(FormattingTest)

}  // namespace formatting_test

#include "formatting_test.moc"
