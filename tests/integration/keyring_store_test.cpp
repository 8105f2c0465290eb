// Runs inside a private D-Bus session with a keyring (see tests/support/with_keyring.sh).
#include "core/auth/credential_store.h"
#include "support/test_support.h"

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
};

QTEST_GUILESS_MAIN(KeyringStoreTest)
#include "keyring_store_test.moc"
