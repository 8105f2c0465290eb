// Runs inside a private D-Bus session with a keyring (see tests/support/with_keyring.sh).
#include "core/auth/credential_store.h"
#include "support/test_support.h"

#include <QProcess>
#include <QTest>

class KeyringStoreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void secretsSurviveInTheSecretService()
    {
        const QString service = QStringLiteral("tavrin-zazi-test");
        auto first = std::make_shared<KeychainSecretStore>(service);
        SecureCredentialStore store(first);
        testing::await(store.writeServerUrl(QStringLiteral("https://erp.example")));
        testing::await(store.write(SessionCredentials{QStringLiteral("u@x.kz"), QStringLiteral("s1d")}));

        // A second handle reads what the first wrote: nothing is kept in memory.
        SecureCredentialStore again(std::make_shared<KeychainSecretStore>(service));
        QCOMPARE(testing::await(again.read()).value(),
                 AuthCredentials(SessionCredentials{QStringLiteral("u@x.kz"), QStringLiteral("s1d")}));
        testing::await(again.clear());
        QVERIFY(!testing::await(again.read()));
        QCOMPARE(testing::await(again.readServerUrl()).value(), QStringLiteral("https://erp.example"));
        testing::await(again.clear());  // clearing twice is no error
    }

    // Tests seed the keyring with secret-tool as the end-to-end harness does (tests/e2e/harness.py,
    // keep_secret): the seeded item must be the very item the app reads and replaces, or a second
    // item appears beside it and a read may return the stale one.
    void seededItemIsTheAppsOwn()
    {
        const QString key = QStringLiteral("auth.seeded");
        QProcess seed;
        seed.start(QStringLiteral("secret-tool"),
                   {QStringLiteral("store"), QStringLiteral("--label=tavrin-zazi"), QStringLiteral("xdg:schema"),
                    QStringLiteral("org.qt.keychain"), QStringLiteral("user"), key, QStringLiteral("server"),
                    QStringLiteral("tavrin-zazi"), QStringLiteral("type"), QStringLiteral("plaintext")});
        QVERIFY(seed.waitForStarted());
        seed.write("seeded");
        seed.closeWriteChannel();
        QVERIFY(seed.waitForFinished());
        QCOMPARE(seed.exitCode(), 0);

        auto store = std::make_shared<KeychainSecretStore>(QStringLiteral("tavrin-zazi"));
        QCOMPARE(testing::await(store->readText(key)).value(), QStringLiteral("seeded"));
        testing::await(store->writeText(key, QStringLiteral("written")));
        QCOMPARE(testing::await(store->readText(key)).value(), QStringLiteral("written"));

        QProcess search;
        search.start(QStringLiteral("secret-tool"), {QStringLiteral("search"), QStringLiteral("--all"),
                                                     QStringLiteral("user"), key});
        QVERIFY(search.waitForFinished());
        const QString found = QString::fromUtf8(search.readAllStandardOutput() + search.readAllStandardError());
        QCOMPARE(found.count(QStringLiteral("secret = ")), 1);
    }
};

QTEST_GUILESS_MAIN(KeyringStoreTest)
#include "keyring_store_test.moc"
