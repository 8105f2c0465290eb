/*
 * Checks the production address rules, the retry rule and the texts of the failure types by
 * calling them directly, with no container or event loop. The table-driven checks rely on Qt Test
 * running a slot once per row of the slot with the same name plus _data. Columns are fetched by
 * name, so a renamed or retyped column has to change in both slots. Expected texts are compared
 * whole, which ties these tables to the exact wording in the code under test.
 */
#include "core/api/frappe_exception.h"
#include "core/config/app_config.h"
#include "support/test_main.h"
#include "support/test_metatypes.h"

#include <QTest>

namespace app_config_test {

class AppConfigTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void validate_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("expected");  // empty: passes
        // The %1 is filled in per row with whatever the message quotes: the full address in the
        // first two texts, only the host in the third.
        const QString t1 = QStringLiteral("TAVRIN_BASE_URL is not a usable URL for a production build: \"%1\".");
        const QString t2 = QStringLiteral("A production build must talk HTTPS. TAVRIN_BASE_URL is \"%1\".");
        const QString t3 = QStringLiteral("TAVRIN_BASE_URL points at this device (\"%1\"), which cannot be right for a "
                                          "production build. Pass the real host with -DTAVRIN_BASE_URL=https://<host>.");
        QTest::newRow("https remote") << "https://erp.tavrin.kz" << QString();
        QTest::newRow("http remote") << "http://erp.tavrin.kz" << t2.arg("http://erp.tavrin.kz");
        QTest::newRow("no scheme") << "erp.tavrin.kz" << t1.arg("erp.tavrin.kz");
        QTest::newRow("empty") << "" << t1.arg("");
        // This address breaks two rules at once, so the row fixes their order: the HTTPS complaint
        // comes before the one about this device.
        QTest::newRow("http localhost: scheme first") << "http://localhost" << t2.arg("http://localhost");
        QTest::newRow("https localhost with port") << "https://LocalHost:8443/x" << t3.arg("localhost");
        QTest::newRow(".localhost name") << "https://app.localhost" << t3.arg("app.localhost");
        QTest::newRow("emulator host") << "https://10.0.2.2" << t3.arg("10.0.2.2");
        // The brackets belong to the URL syntax and not to the host, so the message shows ::1.
        QTest::newRow("loopback v6") << "https://[::1]:443" << t3.arg("::1");
        QTest::newRow("any address") << "https://0.0.0.0" << t3.arg("0.0.0.0");
    }
    void validate()
    {
        QFETCH(QString, address);
        QFETCH(QString, expected);
        const AppConfig config{address, QStringLiteral("prod")};
        // Both outcomes are checked: a silent return is right only for a row with no expected
        // text, and a throw must carry that row's text. A valid address that throws fails on the
        // comparison.
        try {
            config.validate();
            QVERIFY2(expected.isEmpty(), "validate passed");
        } catch (const StateError& e) {
            QCOMPARE(e.message(), expected);
        }
    }

    void retryRule_data()
    {
        QTest::addColumn<int>("retries");
        QTest::addColumn<std::exception_ptr>("error");
        QTest::addColumn<int>("delayMs");  // -1: no retry
        // The wait doubles with the retries already made: 200 ms after none, 400 ms after one.
        QTest::newRow("server, none yet") << 0 << std::make_exception_ptr(ServerFailure()) << 200;
        QTest::newRow("network, one made") << 1 << std::make_exception_ptr(NetworkFailure()) << 400;
        // Two retries are the limit, so a build runs at most three times even for a failure that
        // may be retried.
        QTest::newRow("any, two made") << 2 << std::make_exception_ptr(ServerFailure()) << -1;
        // Kinds that a repeat would not cure get no retry even when none has been made yet.
        QTest::newRow("auth") << 0 << std::make_exception_ptr(AuthFailure()) << -1;
        QTest::newRow("validation") << 0 << std::make_exception_ptr(ValidationFailure()) << -1;
        QTest::newRow("permission") << 1 << std::make_exception_ptr(PermissionFailure()) << -1;
        QTest::newRow("not found") << 0 << std::make_exception_ptr(NotFoundFailure()) << -1;
        QTest::newRow("conflict") << 0 << std::make_exception_ptr(ConflictFailure()) << 200;
        // An exception outside the Frappe failures is retried like a server failure, with the same
        // delays.
        QTest::newRow("not a server failure") << 1 << std::make_exception_ptr(std::runtime_error("x")) << 400;
    }
    void retryRule()
    {
        QFETCH(int, retries);
        QFETCH(std::exception_ptr, error);
        QFETCH(int, delayMs);
        const auto delay = retryPolicy(retries, error);
        if (delayMs < 0)
            QVERIFY(!delay);
        else
            QCOMPARE(delay->count(), delayMs);
    }

    void failureKindsCarryDefaultTexts()
    {
        QCOMPARE(NetworkFailure().message(), QStringLiteral("No connection to the server."));
        QCOMPARE(AuthFailure().message(), QStringLiteral("Your session has expired."));
        QCOMPARE(ValidationFailure().message(), QStringLiteral("That could not be saved."));
        QCOMPARE(PermissionFailure().message(), QStringLiteral("You don't have access to this."));
        QCOMPARE(NotFoundFailure().message(), QStringLiteral("Not found."));
        QCOMPARE(ConflictFailure().message(), QStringLiteral("This record changed while you were editing it."));
        QCOMPARE(ServerFailure().message(), QStringLiteral("Something went wrong."));
        const ValidationFailure withCode(QStringLiteral("x"), QStringLiteral("C1"));
        QCOMPARE(withCode.code().value(), QStringLiteral("C1"));
        // A stored failure keeps its kind through rethrowing.
        std::exception_ptr stored = std::make_exception_ptr(PermissionFailure(QStringLiteral("no")));
        // The kind is read from the stored pointer, as a container or a screen would hold it,
        // without the caller knowing the concrete type.
        QCOMPARE(frappeKindOf(stored).value(), FrappeException::Kind::Permission);
        QCOMPARE(errorText(stored), QStringLiteral("no"));
    }
};

TAVRIN_TEST_GUILESS_MAIN(AppConfigTest)

}  // namespace app_config_test

#include "app_config_test.moc"
