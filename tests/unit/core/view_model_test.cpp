#include "core/api/frappe_exception.h"
#include "core/di/container.h"
#include "core/presentation/view_model.h"

#include <QTest>
#include <qcoro/qcorosignal.h>

#include <memory>
#include <stdexcept>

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
    // What an awaited action brought: its value (-1 for none) and its failure's text.
    int value = -1;
    QString failure;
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

    // An action its caller awaits; it brings 7 when it passes.
    QCoro::Task<void> pressAwaited(Gate& gate, bool fail)
    {
        WorkFor<int> work = [&gate, fail](di::Container&) -> QCoro::Task<int> {
            auto passing = gate.pass(fail);
            co_await std::move(passing);
            co_return 7;
        };
        Ended<int> ended = [this](std::optional<int> value, const std::exception_ptr& failure) {
            ++tally->then;
            tally->value = value.value_or(-1);
            tally->failure = failure ? errorText(failure) : QString();
        };
        return runAwaited<int>(std::move(work), std::move(ended));
    }

    std::shared_ptr<Tally> tally;
    bool busy = false;
    QString error = QStringLiteral("An earlier failure");
    QSet<QString> busyKeys;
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

    // The awaited form: the work starts at once, and its caller resumes only when it has ended, with
    // the value or the failure handed on once.
    void awaitedActionHandsOnItsOutcome_data()
    {
        QTest::addColumn<bool>("fail");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("failure");
        QTest::newRow("passes") << false << 7 << QString();
        QTest::newRow("fails") << true << -1 << errorText(std::make_exception_ptr(std::runtime_error("Disk full")));
    }

    void awaitedActionHandsOnItsOutcome()
    {
        QFETCH(bool, fail);
        QFETCH(int, value);
        QFETCH(QString, failure);
        di::Container container;
        Gate gate;
        auto tally = std::make_shared<Tally>();
        ActionViewModel model(tally);
        model.attach(&container);

        QCoro::Task<void> running = model.pressAwaited(gate, fail);
        QCOMPARE(gate.started, 1);
        QVERIFY(!running.isReady());
        QCOMPARE(tally->then, 0);

        QVERIFY(gate.open());
        QVERIFY(running.isReady());
        QCOMPARE(tally->then, 1);
        QCOMPARE(tally->value, value);
        QCOMPARE(tally->failure, failure);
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
        QCoro::Task<void> awaited = model->pressAwaited(gate, false);
        QCOMPARE(tally->changed, 2);

        model.reset();
        QVERIFY(gate.open());
        QVERIFY(awaited.isReady());
        QCOMPARE(tally->changed, 2);
        QCOMPARE(tally->then, 0);
    }

    void withoutContainerNothingStarts()
    {
        Gate gate;
        auto tally = std::make_shared<Tally>();
        ActionViewModel model(tally);
        model.attach(nullptr);

        QVERIFY(!model.press(gate, false));
        QVERIFY(!model.pressRow(gate, QStringLiteral("A"), false));
        QVERIFY(model.pressAwaited(gate, false).isReady());
        QVERIFY(!model.busy);  // a busy mark nothing would ever clear
        QVERIFY(model.busyKeys.isEmpty());
        QCOMPARE(gate.started, 0);
        QCOMPARE(tally->changed, 0);
    }
};

QTEST_GUILESS_MAIN(ViewModelTest)
#include "view_model_test.moc"
