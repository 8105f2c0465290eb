// Which push service the process gets: the dev build scripts one from the environment, production
// never does. How set-up answers a service that cannot be used.
#include "core/config/app_config.h"
#include "core/config/config_providers.h"
#include "core/push/push_notifications.h"
#include "core/push/push_service.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QTest>

namespace push_service_test {

namespace {
// A service that is known to be absent, fails to set up, or sets up; counts its set-ups.
class FakePushService final : public PushService {
public:
    // When set, set-up is expected to report this reason and leave `initialise` uncalled.
    std::optional<QString> absent;
    bool failing = false;
    int initialisations = 0;

    std::optional<QString> knownUnavailable() const override { return absent; }
    QCoro::Task<void> initialise() override
    {
        // Counted before the throw, so a failed attempt counts too. The exception stays in the
        // task until the caller awaits it.
        ++initialisations;
        if (failing)
            throw PushUnavailableError(QStringLiteral("set-up refused"));
        co_return;
    }
    QCoro::Task<Authorization> requestPermission() override { co_return Authorization::Denied; }
    QCoro::Task<std::optional<QString>> token() override { co_return std::nullopt; }
};

// A Qt message handler is a plain function and cannot capture, so it finds the test's list through
// this pointer. While it is null nothing is kept.
QStringList* debugLines = nullptr;
void keepDebugLine(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtDebugMsg && debugLines)
        debugLines->append(message);
}
}  // namespace

class PushServiceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs after each data row, also a failed one. The rows that expect an unset variable depend
    // on it, because the environment belongs to the whole process.
    void cleanup()
    {
        qunsetenv("TAVRIN_PUSH_TOKEN");
        qunsetenv("TAVRIN_PUSH_PERMISSION");
    }

    void chosenByBuildAndEnvironment_data()
    {
        QTest::addColumn<QString>("environment");
        QTest::addColumn<QByteArray>("token");       // "-" leaves the variable unset
        QTest::addColumn<QByteArray>("permission");
        QTest::addColumn<bool>("scripted");
        QTest::addColumn<QString>("expectedToken");  // "-" for none
        QTest::addColumn<int>("expectedAnswer");
        const int granted = int(PushService::Authorization::Authorized);
        QTest::newRow("dev, not scripted") << "dev" << QByteArray("-") << QByteArray() << false << "-" << 0;
        // The spaces around the token must be trimmed.
        QTest::newRow("dev, token") << "dev" << QByteArray(" T1 ") << QByteArray() << true << "T1" << granted;
        // A variable that is set but empty still selects the scripted service, only without a
        // token; an unset one does not.
        QTest::newRow("dev, empty token") << "dev" << QByteArray("") << QByteArray() << true << "-" << granted;
        QTest::newRow("dev, refused") << "dev" << QByteArray("T1") << QByteArray("denied") << true << "T1"
                                      << int(PushService::Authorization::Denied);
        // The capital letter shows that case does not matter in the answer.
        QTest::newRow("dev, provisional") << "dev" << QByteArray("T1") << QByteArray("Provisional") << true << "T1"
                                          << int(PushService::Authorization::Provisional);
        // An answer that is not recognised counts as granted, the same as no answer.
        QTest::newRow("dev, unknown answer") << "dev" << QByteArray("T1") << QByteArray("maybe") << true << "T1" << granted;
        QTest::newRow("production ignores it") << "prod" << QByteArray("T1") << QByteArray() << false << "-" << 0;
    }
    void chosenByBuildAndEnvironment()
    {
        QFETCH(QString, environment);
        QFETCH(QByteArray, token);
        QFETCH(QByteArray, permission);
        QFETCH(bool, scripted);
        QFETCH(QString, expectedToken);
        QFETCH(int, expectedAnswer);
        if (token != "-")
            qputenv("TAVRIN_PUSH_TOKEN", token);
        if (!permission.isEmpty())
            qputenv("TAVRIN_PUSH_PERMISSION", permission);

        di::Container container;
        // Overridden before the first read, since the service is chosen from the configuration
        // when its provider is built.
        container.overrideWithValue(appConfigProvider, AppConfig{QStringLiteral("https://erp.example.kz"), environment});
        const auto service = container.read(pushServiceProvider);
        // Borrowed from `service`, which has to live as long as `script` is used.
        auto* script = dynamic_cast<ScriptedPushService*>(service.get());
        QCOMPARE(script != nullptr, scripted);
        // Without a script the desktop service is the only right choice. The token and answer
        // columns are not looked at in that case, so their values in those rows do not matter.
        if (!script) {
            QVERIFY(dynamic_cast<DesktopPushService*>(service.get()));
            return;
        }
        QCOMPARE(int(testing::await(script->requestPermission())), expectedAnswer);
        const auto got = testing::await(script->token());
        QCOMPARE(got.value_or(QStringLiteral("-")), expectedToken);
    }

    void setUpOfAServiceThatCannotBeUsed_data()
    {
        QTest::addColumn<QString>("absent");  // empty: not known to be absent
        QTest::addColumn<bool>("failing");
        QTest::addColumn<bool>("made");
        QTest::addColumn<int>("initialisations");
        QTest::addColumn<QString>("line");
        // A service known to be absent gives the same result as one that fails, a null pointer and
        // one debug line, but without a set-up attempt.
        QTest::newRow("known absent: not tried") << "no service here" << false << false << 0
                                                 << "Push unavailable: no service here";
        QTest::newRow("set-up fails") << "" << true << false << 1 << "Push unavailable: set-up refused";
        QTest::newRow("set-up succeeds") << "" << false << true << 1 << "";
    }

    void setUpOfAServiceThatCannotBeUsed()
    {
        QFETCH(QString, absent);
        QFETCH(bool, failing);
        QFETCH(bool, made);
        QFETCH(int, initialisations);
        QFETCH(QString, line);
        auto service = std::make_shared<FakePushService>();
        if (!absent.isEmpty())
            service->absent = absent;
        service->failing = failing;
        QStringList lines;
        debugLines = &lines;
        // Installed around the one call, so only debug lines written during set-up are compared.
        const QtMessageHandler previous = qInstallMessageHandler(keepDebugLine);
        const auto notifications = testing::await(PushNotifications::setUp(service));
        // Put back before the checks: a failing `QCOMPARE` returns at once and would leave the
        // handler pointing at a list that no longer exists.
        qInstallMessageHandler(previous);
        debugLines = nullptr;
        QCOMPARE(notifications != nullptr, made);
        QCOMPARE(service->initialisations, initialisations);
        // With an empty `line` no debug output is expected at all, not one empty message.
        QCOMPARE(lines, line.isEmpty() ? QStringList() : QStringList{line});
    }

    void theDesktopServiceCannotBeSetUp()
    {
        DesktopPushService service;
        try {
            testing::await(service.initialise());
            QFAIL("expected a failure");
        } catch (const PushUnavailableError& e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("push messaging is not available on this platform"));
        }
        // The reason given in advance has to match the one thrown by `initialise`, so the log
        // reads the same either way.
        QCOMPARE(service.knownUnavailable().value_or(QString()),
                 QStringLiteral("push messaging is not available on this platform"));
    }
};

TAVRIN_TEST_GUILESS_MAIN(PushServiceTest)

}  // namespace push_service_test

#include "push_service_test.moc"
