#include "core/api/frappe_exception.h"
#include "core/di/container.h"
#include "core/outbox/pending_mutation.h"
#include "core/presentation/dialog_view_model.h"
#include "core/presentation/view_model.h"
#include "support/test_main.h"

#include <QTest>
#include <qcoro/qcorosignal.h>

#include <memory>
#include <stdexcept>

namespace view_model_test {

namespace {

// Holds the work of an action until the test lets it end, the way a slow server answer would.
class Gate : public QObject {
    Q_OBJECT
public:
    QCoro::Task<void> pass(bool fail)
    {
        ++started;
        co_await qCoro(this, &Gate::opened);
        ++ended;
        if (fail)
            throw std::runtime_error("Disk full");
    }
    // Lets every waiting work go on, and waits until each has.
    [[nodiscard]] bool open()
    {
        Q_EMIT opened();
        return QTest::qWaitFor([this] { return ended == started; }, 2000);
    }
    int started = 0;
    int ended = 0;
Q_SIGNALS:
    void opened();
};

// A view model with the members a screen's view model keeps, counting what the helpers did to it
// in a tally that outlives it.
struct Tally {
    int changed = 0;
    int then = 0;
};

class ActionViewModel : public ViewModel {
public:
    explicit ActionViewModel(std::shared_ptr<Tally> tally) : ViewModel(logApp), tally(std::move(tally)) {}

    bool press(Gate& gate, bool fail, Describe describe = {})
    {
        return launchAction(
            "Action", busy, error, [this] { ++tally->changed; },
            [&gate, fail](di::Container&) { return gate.pass(fail); }, std::move(describe), [this] { ++tally->then; });
    }

    bool pressQuietly(Gate& gate, bool fail)
    {
        return launchAction("Quiet action", busy, [this] { ++tally->changed; },
                            [&gate, fail](di::Container&) { return gate.pass(fail); });
    }

    bool pressRow(Gate& gate, const QString& key, bool fail)
    {
        return launchKeyedAction(
            "Row action", busyKeys, key, [this] { ++tally->changed; },
            [&gate, fail](di::Container&) { return gate.pass(fail); },
            [this, key] {
                // Told once the row is usable again.
                QVERIFY(!busyKeys.contains(key));
                ++tally->then;
            });
    }

    std::shared_ptr<Tally> tally;
    bool busy = false;
    QString error = QStringLiteral("An earlier failure");
    QSet<QString> busyKeys;
};

// A dialog whose write brings 7 when it passes; what its end brought goes to a tally that outlives it.
struct DialogTally {
    int ended = 0;
    int value = -1;  // -1: none; 0: a command the outbox kept for later
    QString failure;
};

class SendingDialog : public DialogViewModel {
public:
    explicit SendingDialog(std::shared_ptr<DialogTally> tally) : DialogViewModel(logApp), tally(std::move(tally)) {}

    // The press as a dialog's submitNow makes it: busy while the write runs, a failure in the box.
    QCoro::Task<void> press(Gate& gate, bool fail)
    {
        if (!beginSending())
            co_return;
        WorkFor<int> write = [&gate, fail](di::Container&) -> QCoro::Task<int> {
            auto passing = gate.pass(fail);
            co_await std::move(passing);
            co_return 7;
        };
        Ended<int> ended = [this](std::optional<int> value, const std::exception_ptr& failure) {
            ++tally->ended;
            tally->value = value.value_or(-1);
            tally->failure = failure ? ::errorText(failure) : QString();
            endSending(failure ? std::optional<QString>(QStringLiteral("Not saved")) : std::nullopt);
        };
        auto running = runAwaited<int>(std::move(write), std::move(ended));
        co_await std::move(running);
    }

    // The press of a command dialog: the same, its write going through the outbox, which may keep it
    // for later (`queued`), an end the dialog tells apart from a failure.
    QCoro::Task<void> command(Gate& gate, bool fail, bool queued)
    {
        WorkFor<int> write = [&gate, fail, queued](di::Container&) -> QCoro::Task<int> {
            auto passing = gate.pass(fail);
            co_await std::move(passing);
            if (queued)
                throw MutationQueued();
            co_return 7;
        };
        Answered<int> answered = [this](std::optional<int> answer) {
            ++tally->ended;
            tally->value = answer.value_or(0);
            tally->failure.clear();
            endSending();
        };
        Refused refused = [this](const std::exception_ptr& failure) {
            ++tally->ended;
            tally->value = -1;
            tally->failure = ::errorText(failure);
            endSending(QStringLiteral("Not saved"));
        };
        auto sending = sendCommand<int>(std::move(write), std::move(answered), std::move(refused));
        co_await std::move(sending);
    }

    // Either press: a plain write, or a command through the outbox.
    QCoro::Task<void> press(Gate& gate, bool command, bool fail, bool queued)
    {
        return command ? this->command(gate, fail, queued) : press(gate, fail);
    }

    std::shared_ptr<DialogTally> tally;
};

}  // namespace

class ViewModelTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void actionShowsBusyThenOutcome_data()
    {
        QTest::addColumn<bool>("fail");
        QTest::addColumn<bool>("described");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("then");

        const QString general = errorText(std::make_exception_ptr(std::runtime_error("Disk full")));
        QTest::newRow("passes") << false << false << QString() << 1;
        QTest::newRow("fails, the general text") << true << false << general << 0;
        QTest::newRow("fails, the view model's own text") << true << true << QStringLiteral("Not saved") << 0;
    }

    void actionShowsBusyThenOutcome()
    {
        QFETCH(bool, fail);
        QFETCH(bool, described);
        QFETCH(QString, error);
        QFETCH(int, then);

        di::Container container;
        Gate gate;
        auto tally = std::make_shared<Tally>();
        ActionViewModel model(tally);
        model.attach(&container);

        std::function<QString(const std::exception_ptr&)> describe;
        if (described)
            describe = [](const std::exception_ptr&) { return QStringLiteral("Not saved"); };
        QVERIFY(model.press(gate, fail, describe));
        QVERIFY(model.busy);
        QVERIFY(model.error.isEmpty());  // the earlier failure goes at the press
        QCOMPARE(tally->changed, 1);

        QVERIFY(gate.open());
        QVERIFY(!model.busy);
        QCOMPARE(model.error, error);
        QCOMPARE(tally->changed, 2);
        QCOMPARE(tally->then, then);
    }

    void secondPressWhileBusySendsNothing()
    {
        di::Container container;
        Gate gate;
        auto tally = std::make_shared<Tally>();
        ActionViewModel model(tally);
        model.attach(&container);

        QVERIFY(model.press(gate, false));
        QVERIFY(!model.press(gate, false));
        QVERIFY(!model.pressQuietly(gate, false));
        QCOMPARE(gate.started, 1);
        QCOMPARE(tally->changed, 1);

        QVERIFY(gate.open());
        QVERIFY(!model.busy);
        QVERIFY(model.press(gate, false));  // usable again once the first has ended
        QCOMPARE(gate.started, 2);
        QVERIFY(gate.open());
    }

    void quietActionClearsBusyWhateverHappened_data()
    {
        QTest::addColumn<bool>("fail");
        QTest::newRow("passes") << false;
        QTest::newRow("fails") << true;
    }

    void quietActionClearsBusyWhateverHappened()
    {
        QFETCH(bool, fail);
        di::Container container;
        Gate gate;
        auto tally = std::make_shared<Tally>();
        ActionViewModel model(tally);
        model.attach(&container);

        QVERIFY(model.pressQuietly(gate, fail));
        QVERIFY(model.busy);
        QVERIFY(gate.open());
        QVERIFY(!model.busy);
        QCOMPARE(model.error, QStringLiteral("An earlier failure"));  // it has no error to show
        QCOMPARE(tally->changed, 2);
    }

    void rowsAreBusyOneByOne()
    {
        di::Container container;
        Gate first;
        Gate second;
        auto tally = std::make_shared<Tally>();
        ActionViewModel model(tally);
        model.attach(&container);

        QVERIFY(model.pressRow(first, QStringLiteral("A"), false));
        QVERIFY(!model.pressRow(second, QStringLiteral("A"), false));  // the same row: nothing sent
        QVERIFY(model.pressRow(second, QStringLiteral("B"), true));
        QCOMPARE(model.busyKeys, (QSet<QString>{QStringLiteral("A"), QStringLiteral("B")}));
        QCOMPARE(first.started, 1);
        QCOMPARE(second.started, 1);

        QVERIFY(second.open());  // a failure frees its row too, and tells nothing
        QCOMPARE(model.busyKeys, QSet<QString>{QStringLiteral("A")});
        QCOMPARE(tally->then, 0);
        QVERIFY(first.open());
        QVERIFY(model.busyKeys.isEmpty());
        QCOMPARE(tally->then, 1);
        QCOMPARE(tally->changed, 4);
    }

    void viewModelGoneWhileWorkRunsIsNotTouched()
    {
        di::Container container;
        Gate gate;
        auto tally = std::make_shared<Tally>();
        auto model = std::make_unique<ActionViewModel>(tally);
        model->attach(&container);
        QVERIFY(model->press(gate, true));
        QVERIFY(model->pressRow(gate, QStringLiteral("A"), false));
        QCOMPARE(tally->changed, 2);

        model.reset();
        QVERIFY(gate.open());
        QCOMPARE(tally->changed, 2);
        QCOMPARE(tally->then, 0);
    }

    // A dialog's write: it starts at the press, busy and the box cleared at once; the awaiting caller
    // resumes only once it has ended, with busy cleared and the value or the failure handed on once;
    // a second press meanwhile sends nothing.
    // A command through the outbox ends the same way, and one the outbox keeps for later is no
    // failure: the dialog is told there is no answer (0 here) and words its "waiting" outcome.
    void dialogWriteEndsBeforeItsCallerResumes_data()
    {
        QTest::addColumn<bool>("command");
        QTest::addColumn<bool>("fail");
        QTest::addColumn<bool>("queued");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("box");
        const QString general = errorText(std::make_exception_ptr(std::runtime_error("Disk full")));
        QTest::newRow("passes") << false << false << false << 7 << QString() << QString();
        QTest::newRow("fails") << false << true << false << -1 << general << QStringLiteral("Not saved");
        QTest::newRow("a command answered") << true << false << false << 7 << QString() << QString();
        QTest::newRow("a command kept by the outbox") << true << false << true << 0 << QString() << QString();
        QTest::newRow("a command refused") << true << true << false << -1 << general << QStringLiteral("Not saved");
    }

    void dialogWriteEndsBeforeItsCallerResumes()
    {
        QFETCH(bool, command);
        QFETCH(bool, fail);
        QFETCH(bool, queued);
        QFETCH(int, value);
        QFETCH(QString, failure);
        QFETCH(QString, box);
        di::Container container;
        Gate gate;
        auto tally = std::make_shared<DialogTally>();
        SendingDialog dialog(tally);
        dialog.attach(&container);

        QCoro::Task<void> running = dialog.press(gate, command, fail, queued);
        QCOMPARE(gate.started, 1);
        QVERIFY(dialog.busy());
        QVERIFY(!running.isReady());
        QVERIFY(dialog.press(gate, command, false, false).isReady());  // a second press: nothing sent
        QCOMPARE(gate.started, 1);

        QVERIFY(gate.open());
        QVERIFY(running.isReady());
        QVERIFY(!dialog.busy());
        QCOMPARE(dialog.errorText(), box);
        QCOMPARE(tally->ended, 1);
        QCOMPARE(tally->value, value);
        QCOMPARE(tally->failure, failure);
    }

    void dialogGoneWhileItsWriteRunsIsNotTouched_data()
    {
        QTest::addColumn<bool>("command");
        QTest::newRow("a write") << false;
        QTest::newRow("a command kept by the outbox") << true;
    }

    void dialogGoneWhileItsWriteRunsIsNotTouched()
    {
        QFETCH(bool, command);
        di::Container container;
        Gate gate;
        auto tally = std::make_shared<DialogTally>();
        auto dialog = std::make_unique<SendingDialog>(tally);
        dialog->attach(&container);
        QCoro::Task<void> running = dialog->press(gate, command, false, command);

        dialog.reset();
        QVERIFY(gate.open());
        QVERIFY(running.isReady());
        QCOMPARE(tally->ended, 0);
    }

    void withoutContainerNothingStarts()
    {
        Gate gate;
        auto tally = std::make_shared<Tally>();
        ActionViewModel model(tally);
        model.attach(nullptr);

        QVERIFY(!model.press(gate, false));
        QVERIFY(!model.pressRow(gate, QStringLiteral("A"), false));
        QVERIFY(!model.busy);  // a busy mark nothing would ever clear
        QVERIFY(model.busyKeys.isEmpty());
        QCOMPARE(gate.started, 0);
        QCOMPARE(tally->changed, 0);

        SendingDialog dialog(std::make_shared<DialogTally>());
        dialog.attach(nullptr);
        QVERIFY(dialog.press(gate, false).isReady());
        QVERIFY(!dialog.busy());
        QCOMPARE(gate.started, 0);
    }
};

TAVRIN_TEST_GUILESS_MAIN(ViewModelTest)

}  // namespace view_model_test

#include "view_model_test.moc"
