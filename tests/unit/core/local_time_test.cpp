/*
 * Checks that pinLocalTimeZone fills in TZ when it is unset, leaves a set one alone and does not
 * shift local times. TZ belongs to the whole process, so the tests change it through setTz, and
 * cleanup puts back the value that initTestCase saved.
 */
#include "core/platform/local_time.h"
#include "support/test_main.h"

#include <QDateTime>
#include <QTest>
#include <optional>

Q_DECLARE_METATYPE(std::optional<QByteArray>)

namespace local_time_test {

namespace {

// Keeps unset apart from set but empty, which would compare equal if qgetenv were used alone.
std::optional<QByteArray> tz()
{
    return qEnvironmentVariableIsSet("TZ") ? std::optional(qgetenv("TZ")) : std::nullopt;
}

void setTz(const std::optional<QByteArray>& value)
{
    if (value)
        qputenv("TZ", *value);
    else
        qunsetenv("TZ");
    // Makes the C library take up the changed TZ.
    tzset();
}

}  // namespace

class LocalTimeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { m_started = tz(); }
    // Runs after each data row too, so no row sees the zone left by another.
    void cleanup() { setTz(m_started); }

    // Only an unset TZ is pinned to the system's zone file; whatever the user set stays.
    void pinsOnlyAnUnsetZone_data()
    {
        QTest::addColumn<std::optional<QByteArray>>("before");
        QTest::addColumn<std::optional<QByteArray>>("after");
        QTest::newRow("unset") << std::optional<QByteArray>() << std::optional<QByteArray>(desktop::kSystemZoneTz);
        QTest::newRow("a zone") << std::optional<QByteArray>("Asia/Almaty") << std::optional<QByteArray>("Asia/Almaty");
        QTest::newRow("empty is UTC") << std::optional<QByteArray>("") << std::optional<QByteArray>("");
    }
    void pinsOnlyAnUnsetZone()
    {
        QFETCH(std::optional<QByteArray>, before);
        QFETCH(std::optional<QByteArray>, after);
        setTz(before);
        desktop::pinLocalTimeZone();
        QCOMPARE(tz(), after);
    }

    // The pinned zone is the one the system gave before: local times keep their instants.
    void localTimesKeepTheirInstants()
    {
        // A winter and a summer date, and a time within the hour that many European zones skipped
        // in 1999.
        const QList<QDateTime> local = {
            QDateTime(QDate(2026, 1, 15), QTime(9, 30), Qt::LocalTime),
            QDateTime(QDate(2026, 7, 1), QTime(23, 59, 59), Qt::LocalTime),
            QDateTime(QDate(1999, 3, 28), QTime(2, 30), Qt::LocalTime),
        };
        setTz(std::nullopt);
        // The times are built anew before and after pinning, so their instants are worked out
        // under the TZ then in force.
        QList<qint64> unpinned;
        for (const QDateTime& t : local)
            unpinned << QDateTime(t.date(), t.time(), Qt::LocalTime).toMSecsSinceEpoch();
        desktop::pinLocalTimeZone();
        for (qsizetype i = 0; i < local.size(); ++i)
            QCOMPARE(QDateTime(local[i].date(), local[i].time(), Qt::LocalTime).toMSecsSinceEpoch(), unpinned[i]);
    }

private:
    std::optional<QByteArray> m_started;
};

TAVRIN_TEST_GUILESS_MAIN(LocalTimeTest)

}  // namespace local_time_test

#include "local_time_test.moc"
