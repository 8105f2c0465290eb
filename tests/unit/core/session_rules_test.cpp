/*
 * Checks the pure rules around signing in to a server, with no network or container involved. They
 * cover turning typed text into a base URL, deciding whether a URL counts as secure, picking the
 * session id out of Set-Cookie style values, and joining a base URL with a path. The first three
 * are table-driven, with each _data slot feeding the slot of the same name.
 */
#include "core/auth/auth_repository.h"
#include "core/auth/session.h"
#include "support/test_main.h"

#include <QTest>

namespace session_rules_test {

class SessionRulesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void normalise_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("bare host with spaces and slashes") << "  erp.tavrin.kz//  " << "https://erp.tavrin.kz";
        QTest::newRow("http kept") << "http://127.0.0.1:8000/" << "http://127.0.0.1:8000";
        QTest::newRow("https kept") << "https://a.example" << "https://a.example";
        QTest::newRow("only slashes") << " // " << "";
        // The scheme match is case-sensitive, so this text is treated as a host and gets a prefix.
        QTest::newRow("upper-case scheme is not a scheme") << "HTTP://a.example" << "https://HTTP://a.example";
    }
    void normalise()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QCOMPARE(normaliseServerUrl(typed), expected);
    }

    void secureServer_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("secure");
        QTest::newRow("https") << "https://erp.example" << true;
        QTest::newRow("http loopback v4") << "http://127.0.0.1:8000" << true;
        QTest::newRow("http loopback range") << "http://127.8.9.10" << true;
        QTest::newRow("http localhost") << "http://localhost:8000" << true;
        QTest::newRow("http v6 loopback") << "http://[::1]:8000" << true;
        QTest::newRow("http private network") << "http://192.168.1.5" << false;
        QTest::newRow("http name") << "http://erp.example" << false;
        // The host has to match as a whole; a test for the prefix "localhost" would wrongly accept
        // this one.
        QTest::newRow("http localhost lookalike") << "http://localhost.evil.example" << false;
        QTest::newRow("ftp") << "ftp://erp.example" << false;
    }
    void secureServer()
    {
        QFETCH(QString, url);
        QFETCH(bool, secure);
        QCOMPARE(isSecureServerUrl(url), secure);
    }

    void sessionIdFromCookies_data()
    {
        QTest::addColumn<QList<QByteArray>>("values");
        QTest::addColumn<QString>("sid");  // empty: none
        QTest::newRow("guest only") << QList<QByteArray>{"sid=Guest; Expires=Thu, 24 Dec 2026 10:00:00 GMT; Path=/"}
                                    << QString();
        QTest::newRow("second value") << QList<QByteArray>{"system_user=yes; Path=/", "sid=abc123; Path=/"}
                                      << "abc123";
        // A Guest value means nobody is signed in. It is skipped and the search goes on, so the
        // order of the values matters.
        QTest::newRow("guest then real") << QList<QByteArray>{"sid=Guest; Path=/", "sid=real; Path=/"} << "real";
        QTest::newRow("empty sid") << QList<QByteArray>{"sid=; Expires=Wed, 13 Dec 2026 10:00:00 GMT"} << QString();
        QTest::newRow("none") << QList<QByteArray>{} << QString();
    }
    void sessionIdFromCookies()
    {
        QFETCH(QList<QByteArray>, values);
        QFETCH(QString, sid);
        const auto got = AuthRepository::sidFrom(values);
        // value_or folds a missing id into an empty string, which is how the rows write "none".
        QCOMPARE(got.value_or(QString()), sid);
    }

    void uriHasNoDoubleSlash()
    {
        // The three slashes ending the base are stripped, and the one between host and path comes
        // from the path.
        QCOMPARE(AuthRepository::uri(QStringLiteral("https://a.example///"), QStringLiteral("/api/method/login")),
                 QStringLiteral("https://a.example/api/method/login"));
    }
};

TAVRIN_TEST_GUILESS_MAIN(SessionRulesTest)

}  // namespace session_rules_test

#include "session_rules_test.moc"
