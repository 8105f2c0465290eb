/*
 * Exercises the dependency container: building on demand, rebuilding what depends on a changed
 * value, disposal, and asynchronous builds with retries. The providers are constants shared by the
 * tests, while each test makes its own Container, which holds the built values. Build functions
 * report through global counters and a global script, which init resets before each test.
 * Asynchronous builds finish only when the event loop runs, so tests spin, wait or await before
 * they look at a result. Values are chosen to tell which build produced them.
 */
#include "core/api/frappe_exception.h"
#include "core/config/app_config.h"
#include "core/config/config_providers.h"
#include "core/di/container.h"
#include "core/di/qml_bridge.h"
#include "core/presentation/async_state.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QElapsedTimer>
#include <map>
#include <QTest>
#include <qcoro/qcorotimer.h>

namespace container_test {

using namespace di;

namespace {

// The build functions of constinit providers capture nothing, so they can only report through
// globals.
int sourceBuilds = 0;
int doubledBuilds = 0;
int disposed = 0;

constinit const Provider<int> sourceProvider(u"source", [](Ref) { ++sourceBuilds; return 2; });
// Watching ties this value to its source: invalidating the source disposes this one too, which the
// dispose callback counts.
constinit const Provider<int> doubledProvider(u"doubled", [](Ref ref) {
    ++doubledBuilds;
    ref.onDispose([] { ++disposed; });
    return ref.watch(sourceProvider) * 2;
});
// Uses read where the provider above uses watch, so a change of the source leaves this value
// alone.
constinit const Provider<int> readerProvider(u"reader", [](Ref ref) { return ref.read(sourceProvider) + 1; });

// Exposes a state change from outside; going through setState is what makes the container notify
// listeners and dependents.
class Counter : public Notifier<int> {
public:
    void increment() { setState(state() + 1); }
};
constinit const NotifierProvider<Counter> counterProvider(
    u"counter", [](Ref) { return std::make_shared<Counter>(); }, [](Counter&, Ref) { return 0; });
constinit const Provider<QString> labelProvider(u"label",
                                                [](Ref ref) { return QString::number(ref.watch(counterProvider)); });

// An asynchronous provider scripted by the test: each build takes the next outcome.
struct Script {
    std::vector<std::exception_ptr> failures;  // null entry: succeed
    int builds = 0;
    // Start time of each build on the script's clock, from which the retry delays are measured.
    std::vector<qint64> buildTimes;
    QElapsedTimer clock;
    int delayMs = 0;
};
Script script;

// Fails or succeeds as the script says for this attempt. The result is 100 plus the attempt number
// from zero, so 101 can only come from the second build.
QCoro::Task<int> scriptedBuild(Ref)
{
    // The number is taken before the first suspension, because an overlapping build may raise the
    // counter while this one waits.
    const int attempt = script.builds++;
    script.buildTimes.push_back(script.clock.elapsed());
    // Like a network read, the build always gives the event loop a turn before it answers.
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(script.delayMs);
    co_await timer;
    // Attempts beyond the end of the list succeed, as do null entries, so a test lists failures
    // only as far as it needs them.
    if (attempt < int(script.failures.size()) && script.failures[attempt])
        std::rethrow_exception(script.failures[attempt]);
    co_return 100 + attempt;
}
constinit const FutureProvider<int> asyncProvider(u"async", scriptedBuild, Lifetime::KeepAlive);

int familyBuilds = 0;
constinit const Family<Provider<QString>, QString> greetingFamily(u"greeting", [](Ref, const QString& name) {
    ++familyBuilds;
    return QStringLiteral("hi ") + name;
});

// A family of asynchronous providers whose members fail a scripted number of times each.
std::map<QString, int> memberBuilds;
std::map<QString, int> memberFailures;
// The key is taken by value so that the coroutine frame owns a copy; a reference could dangle once
// the build is suspended at the timer.
QCoro::Task<QString> memberBuild(QString key)
{
    const int attempt = memberBuilds[key]++;
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(0);
    co_await timer;
    // The first so many attempts for this key fail. A key without an entry gets zero from the map
    // and succeeds at once.
    if (attempt < memberFailures[key])
        throw ServerFailure();
    co_return key;
}
constinit const Family<FutureProvider<QString>, QString> memberFamily(
    u"member", [](Ref, const QString& key) { return memberBuild(key); }, Lifetime::KeepAlive);

// Shares the build function, and so the attempt counter, with asyncProvider; only the lifetime
// differs.
constinit const FutureProvider<int> autoAsyncProvider(u"autoAsync", scriptedBuild, Lifetime::AutoDispose);

int autoBuilds = 0, autoDisposed = 0;
constinit const Provider<int> autoProvider(
    u"auto",
    [](Ref ref) {
        ++autoBuilds;
        ref.onDispose([] { ++autoDisposed; });
        return 1;
    },
    Lifetime::AutoDispose);

// Reads what the counter says now, after an event-loop turn, like a read through the session's client.
QCoro::Task<int> echoBuild(Ref ref)
{
    // The input is watched and copied before the wait, so a late answer still carries the old
    // input. That makes stale results recognisable.
    const int input = ref.watch(counterProvider);
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(0);
    co_await timer;
    co_return input;
}
constinit const FutureProvider<int> echoProvider(u"echo", echoBuild, Lifetime::KeepAlive);

// Runs the same build through a notifier, so the test of changed inputs can cover both kinds of
// asynchronous provider.
class EchoNotifier : public AsyncNotifier<int> {
public:
    QCoro::Task<int> build(Ref ref) override { return echoBuild(ref); }
};
constinit const AsyncNotifierProvider<EchoNotifier> echoNotifierProvider(
    u"echoNotifier", [](Ref) { return std::make_shared<EchoNotifier>(); });

// What the asynchronous provider shows, for a listener.
constinit const Provider<int> asyncWatcherProvider(
    u"asyncWatcher", [](Ref ref) { return ref.watch(asyncProvider).value().value_or(-1); });

constinit const Provider<int> autoWatcherProvider(u"autoWatcher",
                                                  [](Ref ref) { return ref.watch(autoProvider) + 1; });

}  // namespace

class ContainerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before every test function and every data row, so counts start at zero
    // whatever ran before.
    void init()
    {
        sourceBuilds = doubledBuilds = disposed = familyBuilds = autoBuilds = autoDisposed = 0;
        memberBuilds.clear();
        memberFailures.clear();
        script = Script();
        script.clock.start();
    }

    void buildsLazilyAndOnce()
    {
        Container c;
        QVERIFY(!c.exists(sourceProvider));
        QCOMPARE(c.read(doubledProvider), 4);
        QCOMPARE(c.read(doubledProvider), 4);
        // The source was built once although it was never read directly: the first read of the
        // dependent pulled it in.
        QCOMPARE(sourceBuilds, 1);
        QCOMPARE(doubledBuilds, 1);
    }

    void watchRebuildsDependentsReadDoesNot()
    {
        Container c;
        c.read(doubledProvider);
        c.read(readerProvider);
        c.invalidate(sourceProvider);
        // Disposal happens during invalidate, before anything is read again; only the rebuild
        // waits for the next read.
        QCOMPARE(disposed, 1);                 // dependent disposed with its source
        QCOMPARE(c.read(doubledProvider), 4);  // rebuilt on the next read
        QCOMPARE(doubledBuilds, 2);
        QCOMPARE(c.buildCount(readerProvider), 1);  // read records no dependency
    }

    // Passing true as the last argument delivers the current value at once, with no previous
    // value. Two increments then make three entries, the last going from "1" to "2".
    void notifierChangesReachListenersAndDependents()
    {
        Container c;
        std::vector<std::pair<std::optional<QString>, QString>> seen;
        auto sub = c.listen(labelProvider, [&](const std::optional<QString>& prev, const QString& next) {
            seen.emplace_back(prev, next);
        }, true);
        c.notifier(counterProvider)->increment();
        c.notifier(counterProvider)->increment();
        QCOMPARE(seen.size(), size_t(3));
        QVERIFY(!seen[0].first);
        QCOMPARE(seen[0].second, QStringLiteral("0"));
        QCOMPARE(seen[2].first.value(), QStringLiteral("1"));
        QCOMPARE(seen[2].second, QStringLiteral("2"));
        sub.close();
        c.notifier(counterProvider)->increment();
        QCOMPARE(seen.size(), size_t(3));
    }

    // The shared pointer keeps the replaced notifier alive. Its increment must not reach the node,
    // which now belongs to a new notifier and still reads 0.
    void notifierReplacedByRebuildNoLongerSpeaksForTheNode()
    {
        Container c;
        auto old = c.notifier(counterProvider);
        c.invalidate(counterProvider);
        c.read(counterProvider);
        old->increment();
        QCOMPARE(c.read(counterProvider), 0);
    }

    void overridesAndMissingOverride()
    {
        Container c;
        // The override replaces the build function altogether, so the dependent gives 10 * 2 and
        // the source's counter stays at zero.
        c.overrideWithValue(sourceProvider, 10);
        QCOMPARE(c.read(doubledProvider), 20);
        QCOMPARE(sourceBuilds, 0);
        try {
            c.read(sharedPreferencesProvider);
            QFAIL("read without override");
        } catch (const StateError& e) {
            QCOMPARE(e.message(), QStringLiteral("override sharedPreferencesProvider"));
        }
        // A failed build leaves nothing behind: the next read tries again.
        QVERIFY(!c.exists(sharedPreferencesProvider));
    }

    void familiesSharePerKey()
    {
        Container c;
        // Comparing addresses shows that equal keys give the same provider object, not merely an
        // equal one.
        QCOMPARE(&greetingFamily(QStringLiteral("a")), &greetingFamily(QStringLiteral("a")));
        QCOMPARE(c.read(greetingFamily(QStringLiteral("a"))), QStringLiteral("hi a"));
        QCOMPARE(c.read(greetingFamily(QStringLiteral("a"))), QStringLiteral("hi a"));
        QCOMPARE(c.read(greetingFamily(QStringLiteral("b"))), QStringLiteral("hi b"));
        QCOMPARE(familyBuilds, 2);
    }

    void autoDisposeGoesWithItsLastListener()
    {
        Container c;
        {
            auto sub = c.listen(autoProvider, [](auto, auto) {});
            // Collection takes a turn of the event loop, so the loop must run before the check
            // means anything. The listener is still open here, and the value has to survive.
            testing::spin(5);
            QVERIFY(c.exists(autoProvider));
        }
        testing::spin(5);
        QVERIFY(!c.exists(autoProvider));
        QCOMPARE(autoDisposed, 1);
        // A plain read after collection builds a new instance, which brings the count to two.
        c.read(autoProvider);
        QCOMPARE(autoBuilds, 2);
        // Keep-alive providers stay without listeners.
        c.read(sourceProvider);
        testing::spin(5);
        QVERIFY(c.exists(sourceProvider));
    }

    // Gives one member more failures than there are tries and another just one. The first ends in
    // an error after its build and two retries, the second in data on its second build.
    void familyMembersRetryOnTheirOwn()
    {
        Container c(retryPolicy);
        const QString failing = QStringLiteral("CRM Deal Status"), flaky = QStringLiteral("CRM Lead Status");
        memberFailures[failing] = 10;
        memberFailures[flaky] = 1;
        auto subFailing = c.listen(memberFamily(failing), [](auto, auto) {});
        auto subFlaky = c.listen(memberFamily(flaky), [](auto, auto) {});
        // The value stays loading between tries, so this waits for the final outcome and not for
        // the first failure.
        QVERIFY(testing::waitFor([&] { return !c.read(memberFamily(failing)).isLoading(); }, 20000));
        QVERIFY(testing::waitFor([&] { return !c.read(memberFamily(flaky)).isLoading(); }, 20000));
        // One member's failures spend none of the other's tries.
        QCOMPARE(memberBuilds[failing], 3);
        QVERIFY(c.read(memberFamily(failing)).hasError());
        QCOMPARE(memberBuilds[flaky], 2);
        QCOMPARE(c.read(memberFamily(flaky)).value().value(), flaky);
    }

    void autoDisposeGoesWithItsLastWatcher()
    {
        Container c;
        QCOMPARE(c.read(autoWatcherProvider), 2);
        testing::spin(5);
        QVERIFY(c.exists(autoProvider));  // watched by a provider that stays
        // Invalidating the watcher, which nobody listens to, disposes it without a rebuild. That
        // ends the last watch on autoProvider, which is collected on the next turn of the loop.
        c.invalidate(autoWatcherProvider);
        testing::spin(5);
        QVERIFY(!c.exists(autoProvider));
        QCOMPARE(autoDisposed, 1);
        QCOMPARE(c.read(autoWatcherProvider), 2);
        QCOMPARE(autoBuilds, 2);
    }

    void asyncKeepsPreviousDataWhileReloading()
    {
        Container c(retryPolicy);
        QCOMPARE(testing::await(c.future(asyncProvider)), 100);
        // The null entry belongs to the build that already ran; the reload is attempt 1 and takes
        // the second entry.
        script.failures = {nullptr, std::make_exception_ptr(NotFoundFailure())};
        std::vector<AsyncValue<int>> states;
        auto sub = c.listen(asyncProvider, [&](auto, const AsyncValue<int>& v) { states.push_back(v); });
        c.invalidate(asyncProvider);
        // The provider has a listener, so invalidate rebuilds it at once and the loading state
        // arrives before any spin. It still carries 100 from the first build.
        QVERIFY(states.back().isLoading());
        QCOMPARE(states.back().value().value(), 100);
        testing::spin(20);
        QVERIFY(states.back().hasError());
        QCOMPARE(states.back().value().value(), 100);  // error keeps the last data
        QCOMPARE(script.builds, 2);                     // NotFoundFailure is not retried
    }

    // What was read from one input (one user's client) is never shown once the input changed, however
    // the node was left: watched, kept without watchers, or already waiting after a refresh by hand.
    void rebuildWithChangedInputsStartsEmpty_data()
    {
        QTest::addColumn<bool>("notifier");
        QTest::addColumn<QString>("left");
        // Two kinds of provider times three ways of leaving the node gives six rows.
        for (const bool notifier : {false, true}) {
            const char* kind = notifier ? "async notifier" : "future";
            for (const char* left : {"listened", "unwatched", "refreshed unwatched"})
                QTest::addRow("%s, %s", kind, left) << notifier << QString::fromLatin1(left);
        }
    }

    void rebuildWithChangedInputsStartsEmpty()
    {
        QFETCH(bool, notifier);
        QFETCH(QString, left);
        Container c(retryPolicy);
        const auto readEcho = [&] { return notifier ? c.read(echoNotifierProvider) : c.read(echoProvider); };
        std::vector<AsyncValue<int>> seen;
        Subscription sub;
        const auto record = [&](auto, const AsyncValue<int>& v) { seen.push_back(v); };
        if (left == QLatin1String("listened"))
            sub = notifier ? c.listen(echoNotifierProvider, record) : c.listen(echoProvider, record);
        QVERIFY(testing::waitFor([&] { return readEcho().hasValue(); }));
        QCOMPARE(*readEcho().value(), 0);
        // The two providers have different types, so one side is cast to the common base to give
        // the conditional a single type.
        if (left == QLatin1String("refreshed unwatched"))
            c.invalidate(notifier ? static_cast<const ProviderBase&>(echoNotifierProvider) : echoProvider);
        // Drops what was seen for input 0, so the loop below judges only states that came after
        // the change.
        seen.clear();

        // The change comes through a watched dependency. Unlike a reload by hand, which keeps the
        // old data, this must start without a value.
        c.notifier(counterProvider)->increment();
        const AsyncValue<int> next = readEcho();
        QVERIFY(next.isLoading());
        QVERIFY(!next.value().has_value());
        // States without a value are fine, but one that has a value must show the new input; a 0
        // here would be old data.
        for (const auto& v : seen)
            QVERIFY(!v.value().has_value() || *v.value() == 1);
        QVERIFY(testing::waitFor([&] { return readEcho().hasValue() && !readEcho().isLoading(); }));
        QCOMPARE(*readEcho().value(), 1);
    }

    void retryRuleAppliesToFailingBuilds()
    {
        Container c(retryPolicy);
        script.failures = {std::make_exception_ptr(ServerFailure()), std::make_exception_ptr(ServerFailure()),
                           std::make_exception_ptr(ServerFailure())};
        auto sub = c.listen(asyncProvider, [](auto, auto) {});
        // An error shows only once the retries are spent, so the three builds are complete when
        // this returns.
        QVERIFY(testing::waitFor([&] { return c.read(asyncProvider).hasError(); }, 20000));
        testing::spin(700);  // no fourth try follows
        QCOMPARE(script.builds, 3);
        // Start times are compared with a lower bound only: the gap also contains the failed build
        // and any delay of the event loop.
        QVERIFY(script.buildTimes[1] - script.buildTimes[0] >= 200);
        QVERIFY(script.buildTimes[2] - script.buildTimes[1] >= 400);
        QVERIFY(c.read(asyncProvider).hasError());
    }

    void failingOnceThenSucceedingEndsInData()
    {
        Container c(retryPolicy);
        script.failures = {std::make_exception_ptr(NetworkFailure())};
        // The future skips the failure in between and resolves with the retry's result, attempt 1.
        QCOMPARE(testing::await(c.future(asyncProvider)), 101);
        QCOMPARE(script.builds, 2);
    }

    void refreshByHandIsNotRetried()
    {
        Container c(retryPolicy);
        QCOMPARE(testing::await(c.future(asyncProvider)), 100);
        script.failures = {nullptr, std::make_exception_ptr(ServerFailure())};
        c.refresh(asyncProvider);
        QVERIFY(c.read(asyncProvider).isLoading());
        // The first retry would come after 200 ms, so 700 ms is long enough to notice one; the
        // count must stay at two.
        testing::spin(700);
        QCOMPARE(script.builds, 2);
        QVERIFY(c.read(asyncProvider).hasError());
    }

    // A listened dependent reads the provider again while the refresh still goes on: one build, not two.
    void refreshWithAListenedDependentBuildsOnce()
    {
        Container c(retryPolicy);
        QCOMPARE(testing::await(c.future(asyncProvider)), 100);
        auto sub = c.listen(asyncWatcherProvider, [](auto, auto) {});
        c.refresh(asyncProvider);
        QCOMPARE(testing::await(c.future(asyncProvider)), 101);
        testing::spin(50);
        QCOMPARE(script.builds, 2);
        QCOMPARE(c.read(asyncWatcherProvider), 101);
    }

    void lateResultOfDisposedBuildIsDropped()
    {
        Container c(retryPolicy);
        script.delayMs = 100;
        auto sub = c.listen(asyncProvider, [](auto, auto) {});
        // Long enough for the build to start but far short of its 100 ms, so the invalidation
        // below hits a running build.
        testing::spin(20);
        c.invalidate(asyncProvider);  // first build still running; rebuilt at once (listened)
        QCOMPARE(testing::await(c.future(asyncProvider)), 101);
        // Leaves time for any late delivery from the first build before the value is read once
        // more.
        testing::spin(150);
        QCOMPARE(c.read(asyncProvider).value().value(), 101);  // 100 never delivered
    }

    void lateResultOfACollectedBuildIsDropped()
    {
        Container c(retryPolicy);
        script.delayMs = 100;
        {
            auto sub = c.listen(autoAsyncProvider, [](auto, auto) {});
            testing::spin(20);
        }
        // The subscription has closed, and this turn of the loop collects the node some 60 ms
        // before its build would finish.
        testing::spin(20);
        QVERIFY(!c.exists(autoAsyncProvider));  // gone while its first build still runs
        // The new instance's own build answers; the first one's result never reaches it.
        QCOMPARE(testing::await(c.future(autoAsyncProvider)), 101);
        QCOMPARE(script.builds, 2);
    }

    void containerGoneBeforeResult()
    {
        script.delayMs = 50;
        {
            Container c(retryPolicy);
            // Reading is enough to start the build. The container is then destroyed while the
            // coroutine still waits for its 50 ms timer.
            c.read(asyncProvider);
        }
        testing::spin(100);  // the build finishes with nothing to deliver to; no crash
        QCOMPARE(script.builds, 1);
    }

    // Follows one AsyncState through loading, error and data. The permission failure is not
    // retried, so 20 ms is enough to see it; the refresh is attempt 1 and hands 101 to the
    // callback.
    void asyncStateForQml()
    {
        Container c(retryPolicy);
        AsyncState state;
        int last = 0;
        script.failures = {std::make_exception_ptr(PermissionFailure(QStringLiteral("Nope")))};
        auto sub = bindAsync(c, asyncProvider, &state, [&](int v) { last = v; });
        QVERIFY(state.loading());
        testing::spin(20);
        QVERIFY(state.hasError());
        QCOMPARE(state.error(), QStringLiteral("Nope"));
        QCOMPARE(state.errorKind(), QStringLiteral("permission"));
        c.refresh(asyncProvider);
        testing::spin(20);
        // New data must clear the earlier error, or the screen would go on showing it over a good
        // value.
        QVERIFY(!state.hasError());
        QVERIFY(state.hasValue());
        QCOMPARE(last, 101);
    }
};

TAVRIN_TEST_GUILESS_MAIN(ContainerTest)

}  // namespace container_test

#include "container_test.moc"
