/*
 * Pins the JSON text that SecureCredentialStore keeps under auth.credentials, what it reads back
 * from good and bad records, and the header each kind of credential sends. Each store test shares
 * its own MemorySecretStore with the store, so it can inspect or plant raw entries without going
 * through write(). Every asynchronous call is awaited before the next step.
 */
#include "core/auth/credential_store.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QTest>

namespace credentials_test {

class CredentialsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void storedFormIsExact()
    {
        auto secrets = std::make_shared<MemorySecretStore>();
        SecureCredentialStore store(secrets);
        testing::await(store.write(SessionCredentials{QStringLiteral("a@b.kz"), QStringLiteral("abc")}));
        // The raw text is compared, so member names and their order are fixed too, not just what
        // read() makes of them.
        QCOMPARE(secrets->entries.value(QStringLiteral("auth.credentials")),
                 QStringLiteral(R"({"kind":"session","user":"a@b.kz","sid":"abc"})"));
        QCOMPARE(testing::await(store.read()).value(),
                 AuthCredentials(SessionCredentials{QStringLiteral("a@b.kz"), QStringLiteral("abc")}));

        const ApiKeyCredentials key{QStringLiteral("u"), QStringLiteral("k"), QStringLiteral("s")};
        // Written under the same key, so it replaces the session record; kind then tells read()
        // which type to build.
        testing::await(store.write(key));
        QCOMPARE(secrets->entries.value(QStringLiteral("auth.credentials")),
                 QStringLiteral(R"({"kind":"apiKey","user":"u","apiKey":"k","apiSecret":"s"})"));
        QCOMPARE(testing::await(store.read()).value(), AuthCredentials(key));
    }

    void foreignRecordsReadAsNone_data()
    {
        QTest::addColumn<QString>("stored");
        // A member of the wrong type makes the record foreign and reads as none, whereas a missing
        // one throws, as knownKindWithoutItsMembersFails shows.
        QTest::newRow("user is a number") << R"({"kind":"apiKey","user":5,"apiKey":"k","apiSecret":"s"})";
        QTest::newRow("unknown kind") << R"({"kind":"oauth","user":"u"})";
        QTest::newRow("no kind") << R"({"user":"u","sid":"x"})";
        QTest::newRow("a list") << R"(["kind","session"])";
        QTest::newRow("not json") << "sid=abc";
    }
    void foreignRecordsReadAsNone()
    {
        QFETCH(QString, stored);
        auto secrets = std::make_shared<MemorySecretStore>();
        secrets->entries.insert(QStringLiteral("auth.credentials"), stored);
        SecureCredentialStore store(secrets);
        QVERIFY(!testing::await(store.read()));
    }

    // A session record without sid is an error, not a signed-out state, so read() throws through
    // await.
    void knownKindWithoutItsMembersFails()
    {
        auto secrets = std::make_shared<MemorySecretStore>();
        secrets->entries.insert(QStringLiteral("auth.credentials"), QStringLiteral(R"({"kind":"session","user":"u"})"));
        SecureCredentialStore store(secrets);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, testing::await(store.read()));
    }

    // The server address goes through the same store but must survive clear(), which drops only
    // the credentials.
    void clearKeepsTheServer()
    {
        auto secrets = std::make_shared<MemorySecretStore>();
        SecureCredentialStore store(secrets);
        testing::await(store.writeServerUrl(QStringLiteral("https://erp.example")));
        testing::await(store.write(SessionCredentials{QStringLiteral("u"), QStringLiteral("x")}));
        testing::await(store.clear());
        QVERIFY(!testing::await(store.read()));
        QCOMPARE(testing::await(store.readServerUrl()).value(), QStringLiteral("https://erp.example"));
    }

    void headers()
    {
        QCOMPARE(AuthCredentials(ApiKeyCredentials{"u", "k1", "s1"}).header(),
                 std::make_pair(QByteArray("Authorization"), QByteArray("token k1:s1")));
        QCOMPARE(AuthCredentials(SessionCredentials{"u", "abc"}).header(),
                 std::make_pair(QByteArray("Cookie"), QByteArray("sid=abc")));
        // Only the user changes; the key and secret carry over.
        QCOMPARE(AuthCredentials(ApiKeyCredentials{"u", "k", "s"}).withUser("v"),
                 AuthCredentials(ApiKeyCredentials{"v", "k", "s"}));
    }
};

TAVRIN_TEST_GUILESS_MAIN(CredentialsTest)

}  // namespace credentials_test

#include "credentials_test.moc"
