// Runs inside a private D-Bus session with a keyring (see tests/support/with_keyring.sh).
#include "core/auth/credential_store.h"
#include "core/auth/secret_prefetch.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QProcess>
#include <QSignalSpy>
#include <QScopeGuard>
#include <QTest>
#include <qt6keychain/keychain.h>

namespace keyring_store_test {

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

    // The start reads its secrets early, straight from the Secret Service; what it finds must be what
    // the keychain library would have read, in each form the library stores.
    void earlyReadAnswersAsTheKeychainDoes_data()
    {
        QTest::addColumn<QString>("stored");  // "text", "binary" or "none"
        QTest::addColumn<std::optional<QString>>("expected");
        QTest::newRow("text") << QStringLiteral("text") << std::optional<QString>(QStringLiteral("{\"sid\":\"ä1\"}"));
        QTest::newRow("binary") << QStringLiteral("binary") << std::optional<QString>(QStringLiteral("bytes ü"));
        QTest::newRow("nothing stored") << QStringLiteral("none") << std::optional<QString>();
    }
    void earlyReadAnswersAsTheKeychainDoes()
    {
        QFETCH(QString, stored);
        QFETCH(std::optional<QString>, expected);
        const QString service = QStringLiteral("tavrin-zazi-early");
        const QString key = QStringLiteral("auth.early.") + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-');
        if (stored == QLatin1String("text")) {
            testing::await(KeychainSecretStore(service).writeText(key, *expected));
        } else if (stored == QLatin1String("binary")) {
            QKeychain::WritePasswordJob job(service);
            job.setAutoDelete(false);
            job.setKey(key);
            job.setBinaryData(expected->toUtf8());
            QSignalSpy done(&job, &QKeychain::Job::finished);
            job.start();
            QVERIFY(done.wait(10000));
            QCOMPARE(job.error(), QKeychain::NoError);
        }
        secret_prefetch::start(service, {key});
        const auto stop = qScopeGuard([] { secret_prefetch::stop(); });
        // Whether something is stored shows once the keyring answered, and leaves the answer in place.
        const auto known = secret_prefetch::storedWithin(service, key, std::chrono::seconds(10));
        QVERIFY(known.has_value());
        QCOMPARE(*known, expected.has_value());
        QCOMPARE(secret_prefetch::stored(service, key), known);
        const auto early = testing::await(secret_prefetch::take(service, key));
        QVERIFY(early.has_value());
        QCOMPARE(early->text, expected);
        // Taken once: the next read asks the keychain.
        QVERIFY(!testing::await(secret_prefetch::take(service, key)));
        QCOMPARE(testing::await(KeychainSecretStore(service).readText(key)), expected);
    }

    // Each key is answered as soon as the keyring has answered for it: a reader of the last key asked
    // is woken for its own answer, and so is a reader of the first.
    void earlyReadAnswersEachKey()
    {
        const QString service = QStringLiteral("tavrin-zazi-early");
        const QString first = QStringLiteral("auth.early.first");
        const QString last = QStringLiteral("auth.early.last");
        testing::await(KeychainSecretStore(service).writeText(last, QStringLiteral("stored")));
        secret_prefetch::start(service, {first, last});
        const auto stop = qScopeGuard([] { secret_prefetch::stop(); });
        QCOMPARE(secret_prefetch::storedWithin(service, last, std::chrono::seconds(10)), std::optional<bool>(true));
        QCOMPARE(secret_prefetch::storedWithin(service, first, std::chrono::seconds(10)), std::optional<bool>(false));
        const auto early = testing::await(secret_prefetch::take(service, last));
        QVERIFY(early.has_value());
        QCOMPARE(early->text, std::optional<QString>(QStringLiteral("stored")));
    }

    // An early answer is never newer than a write or removal made after the start, nor is it used
    // for a key that was not asked early.
    void earlyReadGivesWayToWrites()
    {
        const QString service = QStringLiteral("tavrin-zazi-early");
        const QString written = QStringLiteral("auth.early.written");
        const QString removed = QStringLiteral("auth.early.removed");
        KeychainSecretStore store(service);
        testing::await(store.writeText(written, QStringLiteral("old")));
        testing::await(store.writeText(removed, QStringLiteral("old")));
        secret_prefetch::start(service, {written, removed});
        const auto stop = qScopeGuard([] { secret_prefetch::stop(); });
        testing::await(store.writeText(written, QStringLiteral("new")));
        testing::await(store.removeText(removed));
        QCOMPARE(testing::await(store.readText(written)), std::optional<QString>(QStringLiteral("new")));
        QCOMPARE(testing::await(store.readText(removed)), std::optional<QString>());
        QVERIFY(!testing::await(secret_prefetch::take(service, QStringLiteral("auth.early.other"))));
        QVERIFY(!testing::await(secret_prefetch::take(QStringLiteral("another-service"), written)));
        for (const auto& [askedService, key] : {std::pair{service, written}, std::pair{service, removed},
                                                std::pair{service, QStringLiteral("auth.early.other")},
                                                std::pair{QStringLiteral("another-service"), written}})
            QVERIFY2(!secret_prefetch::stored(askedService, key), qPrintable(askedService + u' ' + key));
    }
};

TAVRIN_TEST_GUILESS_MAIN(KeyringStoreTest)

}  // namespace keyring_store_test

#include "keyring_store_test.moc"
