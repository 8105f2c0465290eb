// The AI provider records (strict and lenient readers), the quality-check reports, what the check's
// card shows of each state, the check controller's polling on manual timers, what a provider tile
// shows, and the prompt breakdown: its reading, its derived figures and what its card shows.

#include "core/api/frappe_exception.h"
#include "core/json/type_failure.h"
#include "features/ai_settings/application/assistant_check_controller.h"
#include "features/ai_settings/data/assistant_check_repository.h"
#include "features/ai_settings/domain/ai_provider_config.h"
#include "features/ai_settings/domain/assistant_check_report.h"
#include "features/ai_settings/domain/prompt_breakdown.h"
#include "features/ai_settings/presentation/ai_settings_view_model.h"
#include "features/ai_settings/presentation/assistant_check_view_model.h"
#include "features/ai_settings/presentation/prompt_breakdown_view_model.h"
#include "l10n/app_localizations.h"
#include "support/manual_timers.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QTest>
#include <qcoro/qcorosignal.h>

#include <deque>
#include <functional>
#include <limits>

// Runs the AI settings code without a server or a screen: JSON texts go into the readers, the
// values read go into the view models, and the check controller works against a scripted
// repository. A controller test builds a Rig, scripts the answers, calls watch() to start the
// controller and then moves the manual clock. Answers have to be scripted before the call that
// takes them, because a call picks its answer as it starts. The rig's listener stores the latest
// state, which both the card and the comparisons read.
Q_DECLARE_METATYPE(WeeklyUsageSummary)

namespace ai_settings_test {

namespace {

// Fixtures are written with ' for " (moc skips files whose raw strings hold JSON quotes).
Json parsed(QString text)
{
    // The replacement changes the text in place, which is why the parameter is taken by value. It
    // turns each ' into a quote, so a fixture value cannot hold an apostrophe. toStdString gives
    // UTF-8, which keeps characters such as the dots of a masked key.
    return Json::parse(text.replace(u'\'', u'"').toStdString());
}

using Report = AssistantCheckReport;
using State = di::AsyncValue<AssistantCheckReport>;

// Reads the report object itself, without the message or data member around it; the wrapped form
// goes through Report::fromAnswer.
Report report(const QString& text) { return Report::fromJson(parsed(text)); }

// What a provider list reading gave: "ok" or the failure's kind.
QString listOutcome(const QString& answer)
{
    try {
        // The list is thrown away, as only the way the reading ends matters here. An exception of
        // another kind is not caught, so it cannot pass for one of the outcomes.
        AiProviderList::fromAnswer(parsed(answer));
        return QStringLiteral("ok");
    } catch (const TypeFailure&) {
        return QStringLiteral("type failure");
    } catch (const FrappeException&) {
        return QStringLiteral("frappe");
    }
}

// Answers of the check's two server methods, scripted per call. A held answer waits for release().
class ScriptedCheckRepository : public QObject, public AssistantCheckRepository {
    Q_OBJECT
public:
    using Answer = std::function<Report()>;

    // The base class gets no client. Both server methods are overridden below and use only the
    // scripted answers.
    ScriptedCheckRepository() : AssistantCheckRepository(nullptr) {}

    // One answer is taken from the front for each getLastRun() call; once the queue is empty,
    // lastRunDefault answers.
    std::deque<Answer> lastRunAnswers;
    // Taken in the same way by runCheck(), except that an empty queue gives an empty report.
    std::deque<Answer> runAnswers;
    // An empty report, which reads as never run. A test with many polls sets this instead of
    // queueing an answer for each one.
    Answer lastRunDefault = [] { return Report(); };
    // Looked at once per call, just before answering. Setting it therefore holds later calls only,
    // and tests set it after watch() so that the first read gets through.
    bool hold = false;
    // The counters are mutable because the overridden methods are const. They rise when a call
    // starts, so a held call is already counted.
    mutable int lastRunCalls = 0;
    mutable int runCalls = 0;
    mutable int inFlight = 0;
    // The peak of inFlight over the repository's life. A value of 1 proves that no two calls
    // overlapped, even if none is waiting at the moment of the check.
    mutable int mostInFlight = 0;

    // Lets held answers go and waits until they arrived.
    void release()
    {
        // Cleared before the signal, so that a call made by code which the signal resumes is not
        // held in its turn.
        hold = false;
        Q_EMIT released();
        // A failed QVERIFY returns from this helper only; the calling test runs on, though it is
        // already marked as failed.
        QVERIFY(testing::waitFor([this] { return inFlight == 0; }));
    }

    // A QCoro task starts running at the call, so the count rises and the answer is chosen before
    // anyone awaits the result.
    QCoro::Task<Report> getLastRun() const override
    {
        ++lastRunCalls;
        Answer answer = lastRunDefault;
        // The interface makes the method const, but taking from the queue and waiting for this
        // object's signal need a non-const object.
        auto* self = const_cast<ScriptedCheckRepository*>(this);
        if (!self->lastRunAnswers.empty()) {
            answer = self->lastRunAnswers.front();
            // The answer leaves the queue before any waiting. A test can thus refill the queue
            // while a call is held without changing what that call will get.
            self->lastRunAnswers.pop_front();
        }
        co_return co_await self->answerWith(std::move(answer));
    }
    QCoro::Task<Report> runCheck() const override
    {
        ++runCalls;
        auto* self = const_cast<ScriptedCheckRepository*>(this);
        // The empty queue is checked first because front() on an empty deque is undefined. The
        // fallback is an empty report.
        Answer answer = self->runAnswers.empty() ? Answer([] { return Report(); }) : self->runAnswers.front();
        if (!self->runAnswers.empty())
            self->runAnswers.pop_front();
        co_return co_await self->answerWith(std::move(answer));
    }

Q_SIGNALS:
    void released();

private:
    QCoro::Task<Report> answerWith(Answer answer)
    {
        ++inFlight;
        mostInFlight = std::max(mostInFlight, inFlight);
        // One emission of released() lets the call go, whatever hold says by then; the flag is not
        // looked at again.
        if (hold)
            co_await qCoro(this, &ScriptedCheckRepository::released);
        // Lowered before answer() runs, because a scripted failure throws there. After it, the
        // count would stay up and release() would wait in vain.
        --inFlight;
        co_return answer();
    }
};

ScriptedCheckRepository::Answer answer(const QString& text)
{
    // Parsed while the test is being scripted, so a broken fixture fails at that point and not
    // inside the controller.
    const Report r = report(text);
    return [r] { return r; };
}

ScriptedCheckRepository::Answer failure(const QString& message)
{
    // The throw happens when the call is answered, not when it is scripted, so the controller
    // meets it as an exception from the awaited task.
    return [message]() -> Report { throw ServerFailure(message); };
}

const QString kRunning = QStringLiteral("{'status': 'running'}");
// One passed scenario with a duration and one failed with a reason, so a single fixture covers
// both kinds of row and gives "Passed 1 of 2". Tests get a running check with rows by replacing
// 'completed' in this text, so that word and its quotes must stay.
const QString kCompleted = QStringLiteral(
    "{'status': 'completed', 'last_run_at': '2026-03-02 14:05:09.123456', 'scenarios': ["
    "{'id': 'a', 'name': 'Order status', 'passed': true, 'duration_seconds': 2.44},"
    "{'id': 'b', 'name': 'Installation slot', 'passed': false, 'failure_reason': 'Proposed a Sunday'}]}");

}  // namespace

class AiSettingsTest : public QObject {
    Q_OBJECT

    // One container per controller test: manual timers, the scripted repository, and a listener
    // that keeps the controller alive like the card does.
    struct Rig {
        // Shared with the container, so advancing this clock moves the very timers that the
        // controller started.
        std::shared_ptr<testing::ManualTimers> timers = std::make_shared<testing::ManualTimers>();
        std::shared_ptr<ScriptedCheckRepository> repository = std::make_shared<ScriptedCheckRepository>();
        std::unique_ptr<di::Container> container = std::make_unique<di::Container>();
        // Declared after the container and so destroyed before it. Closing it by hand is how a
        // test leaves the screen.
        di::Subscription watching;
        // Starts as loading so that watch() can tell when the first result has come. A test that
        // watches a second time has to reset it.
        State state = State::loading();

        Rig()
        {
            // The overrides are made in the constructor, ahead of watch(), so the controller is
            // built with them. The pointers are converted to the interface types because those are
            // what the providers hold.
            container->overrideWithValue(timerSourceProvider, std::shared_ptr<TimerSource>(timers));
            container->overrideWithValue(assistantCheckRepositoryProvider,
                                         std::shared_ptr<AssistantCheckRepository>(repository));
        }
        void watch()
        {
            watching = container->listen(
                assistantCheckControllerProvider, [this](const auto&, const State& next) { state = next; }, true);
            // A failed first read also ends the wait, as an error is not loading. With hold set
            // the first read cannot finish, so the wait does not insist on it.
            QVERIFY(testing::waitFor([this] { return !state.isLoading() || repository->hold; }));
        }
        std::shared_ptr<AssistantCheckController> controller()
        {
            // The shared pointer keeps the object alive even after the container has dropped it,
            // which one test uses to question a controller that was left.
            return container->notifier(assistantCheckControllerProvider);
        }
        // Waits for the run's own answer, not for the end of the polling that a running answer
        // starts.
        void run() { testing::await(controller()->run()); }
        // A state without a value gives an empty report, which compares equal to a check that was
        // never run. Tests of failures therefore look at hasError() as well.
        Report value() const { return state.value().value_or(Report()); }
        AssistantCheckCardContent card() const
        {
            return AssistantCheckCardContent::of(state, *lookupAppLocalizations(QStringLiteral("en")));
        }
    };

private Q_SLOTS:
    // --- providers ------------------------------------------------------------------------------

    void readsAFullProvider()
    {
        const auto list = AiProviderList::fromAnswer(parsed(
            "{'message': {'default_provider': 'gemini', 'providers': [{'provider': 'gemini', 'enabled': true,"
            " 'configured': true, 'is_default': true, 'has_key': true, 'needs_key': true, 'needs_base_url': false,"
            " 'model': 'flash', 'base_url': null, 'masked_key': '••••7f3c', 'last_test_ok': true,"
            " 'last_test_error': null, 'capabilities': {'supports_tools': 'yes', 'vision': true, 'context': 3,"
            " 'modes': ['a', 'b']}}]}}"));
        QCOMPARE(list.defaultProvider, QStringLiteral("gemini"));
        QCOMPARE(list.providers.size(), 1);
        const AiProviderConfig& p = list.providers[0];
        QCOMPARE(p.provider, QStringLiteral("gemini"));
        QVERIFY(p.configured && p.isDefault && p.hasKey && p.needsKey && !p.needsBaseUrl && p.lastTestOk);
        QCOMPARE(p.model, std::optional<QString>(QStringLiteral("flash")));
        QCOMPARE(p.baseUrl, std::optional<QString>());
        QCOMPARE(p.maskedKey, std::optional<QString>(QStringLiteral("••••7f3c")));
        // The server's order, values in their text form.
        const QList<QPair<QString, QString>> capabilities{{"supports_tools", "yes"}, {"vision", "true"},
                                                          {"context", "3"}, {"modes", "[a, b]"}};
        QCOMPARE(p.capabilities, capabilities);
    }

    void providerListShapes_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("defaultProvider");
        QTest::newRow("no message") << "{}" << "ok" << 0 << "";
        QTest::newRow("message null") << "{'message': null}" << "ok" << 0 << "";
        // Unlike the cascade and check readers, this one does not fall back to data: the entry
        // there is not counted.
        QTest::newRow("only data (not read)") << "{'data': {'providers': [{}]}}" << "ok" << 0 << "";
        QTest::newRow("entry without provider") << "{'message': {'providers': [{}]}}" << "ok" << 1 << "";
        // A null is accepted where a wrong type is not: is_default null reads as false, while
        // is_default 1 below fails the list.
        QTest::newRow("nulls count as absent")
            << "{'message': {'default_provider': null, 'providers': [{'provider': null, 'is_default': null,"
               " 'capabilities': null, 'enabled': null}]}}" << "ok" << 1 << "";
        QTest::newRow("message a list") << "{'message': []}" << "type failure" << 0 << "";
        QTest::newRow("message a text") << "{'message': 'x'}" << "type failure" << 0 << "";
        QTest::newRow("providers an object") << "{'message': {'providers': {}}}" << "type failure" << 0 << "";
        QTest::newRow("element a text") << "{'message': {'providers': ['gemini']}}" << "type failure" << 0 << "";
        QTest::newRow("default a number") << "{'message': {'default_provider': 1}}" << "type failure" << 0 << "";
        // Flags must be real JSON booleans here. Neither 1 nor 0 nor a text such as 'true' is
        // converted, in contrast to the cascade reader, which takes the number 1 as true.
        QTest::newRow("is_default 1") << "{'message': {'providers': [{'is_default': 1}]}}" << "type failure" << 0 << "";
        QTest::newRow("configured 'true'") << "{'message': {'providers': [{'configured': 'true'}]}}" << "type failure" << 0 << "";
        QTest::newRow("has_key '1'") << "{'message': {'providers': [{'has_key': '1'}]}}" << "type failure" << 0 << "";
        QTest::newRow("last_test_ok 0") << "{'message': {'providers': [{'last_test_ok': 0}]}}" << "type failure" << 0 << "";
        QTest::newRow("provider a number") << "{'message': {'providers': [{'provider': 5}]}}" << "type failure" << 0 << "";
        QTest::newRow("model a flag") << "{'message': {'providers': [{'model': false}]}}" << "type failure" << 0 << "";
        QTest::newRow("masked_key a list") << "{'message': {'providers': [{'masked_key': []}]}}" << "type failure" << 0 << "";
        QTest::newRow("capabilities a list") << "{'message': {'providers': [{'capabilities': []}]}}" << "type failure" << 0 << "";
        QTest::newRow("enabled 'yes'") << "{'message': {'providers': [{'enabled': 'yes'}]}}" << "type failure" << 0 << "";
        // Text members are equally strict: the number 500 is not turned into "500" but fails the
        // reading.
        QTest::newRow("last_test_error a number") << "{'message': {'providers': [{'last_test_error': 500}]}}" << "type failure" << 0 << "";
        // One bad provider fails the whole list, also after good ones.
        QTest::newRow("second entry bad")
            << "{'message': {'providers': [{'provider': 'a'}, {'provider': 'b', 'needs_key': 'no'}]}}"
            << "type failure" << 0 << "";
    }
    void providerListShapes()
    {
        QFETCH(QString, answer);
        QFETCH(QString, outcome);
        QFETCH(int, count);
        QFETCH(QString, defaultProvider);
        QCOMPARE(listOutcome(answer), outcome);
        if (outcome == QLatin1String("ok")) {
            // Read a second time, because listOutcome() gives back only the outcome. The answer is
            // known to be readable by now, so nothing is caught here.
            const auto list = AiProviderList::fromAnswer(parsed(answer));
            QCOMPARE(list.providers.size(), count);
            QCOMPARE(list.defaultProvider, defaultProvider);
            // No row with the outcome "ok" names a provider, so one check of the defaults serves
            // them all. For an empty list the loop has nothing to check.
            for (const auto& p : list.providers)
                QVERIFY(p.provider.isEmpty() && !p.isDefault && p.capabilities.isEmpty());
        }
    }

    void connectionTest_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("code");  // "-" for none
        QTest::newRow("ok with code") << "{'message': {'ok': true, 'code': 'ok'}}" << false << true << "ok";
        QTest::newRow("refused") << "{'message': {'ok': false, 'code': 'invalid_key'}}" << false << false << "invalid_key";
        // A missing message is a refused test without a code, not a failure to read.
        QTest::newRow("no message") << "{}" << false << false << "-";
        // In the failing rows the last two columns only fill the table; the test returns before it
        // fetches them into a comparison.
        QTest::newRow("ok 1") << "{'message': {'ok': 1}}" << true << false << "-";
        QTest::newRow("code a number") << "{'message': {'ok': true, 'code': 401}}" << true << false << "-";
        QTest::newRow("message a list") << "{'message': [true]}" << true << false << "-";
    }
    void connectionTest()
    {
        QFETCH(QString, answer);
        QFETCH(bool, fails);
        QFETCH(bool, ok);
        QFETCH(QString, code);
        if (fails) {
            QVERIFY_THROWS_EXCEPTION(TypeFailure, AiConnectionTest::fromAnswer(parsed(answer)));
            return;
        }
        const auto test = AiConnectionTest::fromAnswer(parsed(answer));
        QCOMPARE(test.ok, ok);
        QCOMPARE(test.code.value_or(QStringLiteral("-")), code);
    }

    void cascadeSteps_data()
    {
        QTest::addColumn<QString>("step");
        // The column is qint64, so the rows write qint64(1): Qt Test wants the exact column type
        // and does not convert a plain int.
        QTest::addColumn<qint64>("position");
        QTest::addColumn<QString>("provider");
        QTest::addColumn<bool>("free");
        QTest::addColumn<bool>("lastOk");
        QTest::addColumn<QString>("lastError");
        QTest::newRow("typical") << "{'position': 1, 'provider': 'gemini', 'free': true, 'last_ok': false, 'last_error': 'quota'}"
                                 << qint64(1) << "gemini" << true << false << "quota";
        QTest::newRow("text position") << "{'position': '2'}" << qint64(2) << "" << false << false << "";
        // Only an integer, or a text holding one, is taken as a position. 2.0 is whole in value
        // but a real in JSON, so it gives 0, while the text '2' above gives 2.
        QTest::newRow("whole real position") << "{'position': 2.0}" << qint64(0) << "" << false << false << "";
        QTest::newRow("fraction position") << "{'position': 2.5}" << qint64(0) << "" << false << false << "";
        QTest::newRow("word position") << "{'position': 'two'}" << qint64(0) << "" << false << false << "";
        // The flags work the other way round from the position: the number 1 means true, but the
        // texts '1' and 'true' do not.
        QTest::newRow("free '1' (text)") << "{'free': '1', 'last_ok': 'true'}" << qint64(0) << "" << false << false << "";
        QTest::newRow("free 1") << "{'free': 1, 'last_ok': 1}" << qint64(0) << "" << true << true << "";
        QTest::newRow("free 0") << "{'free': 0}" << qint64(0) << "" << false << false << "";
        // Texts accept any value in its text form: 7 becomes "7" and an object becomes {code:
        // 429}, without quotes.
        QTest::newRow("text forms") << "{'provider': 7, 'last_error': {'code': 429}}" << qint64(0) << "7" << false << false << "{code: 429}";
        QTest::newRow("nulls") << "{'provider': null, 'last_error': null, 'position': null}" << qint64(0) << "" << false << false << "";
    }
    void cascadeSteps()
    {
        QFETCH(QString, step);
        QFETCH(qint64, position);
        QFETCH(QString, provider);
        QFETCH(bool, free);
        QFETCH(bool, lastOk);
        QFETCH(QString, lastError);
        // This reader is lenient: a value of the wrong type gives a default or a text form, so no
        // row expects an exception.
        const AiCascadeStep s = AiCascadeStep::fromJson(parsed(step));
        QCOMPARE(s.position, position);
        QCOMPARE(s.provider, provider);
        QCOMPARE(s.free, free);
        QCOMPARE(s.lastOk, lastOk);
        QCOMPARE(s.lastError, lastError);
    }

    void cascadeAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("providers");
        QTest::newRow("under message") << "{'message': [{'provider': 'a'}, {'provider': 'b'}]}" << QStringList{"a", "b"};
        QTest::newRow("under data only") << "{'data': [{'provider': 'a'}]}" << QStringList{"a"};
        // A null message counts as absent, so data is read. A message that holds a list wins over
        // data, as the next row shows.
        QTest::newRow("message null, data") << "{'message': null, 'data': [{'provider': 'd'}]}" << QStringList{"d"};
        QTest::newRow("message wins") << "{'message': [{'provider': 'm'}], 'data': [{'provider': 'd'}]}" << QStringList{"m"};
        QTest::newRow("an object") << "{'message': {'provider': 'a'}}" << QStringList{};
        // Entries that are not objects are left out one by one and the rest are kept, whereas the
        // provider list fails as a whole on such an entry.
        QTest::newRow("not objects skipped") << "{'message': ['a', 1, null, {'provider': 'c'}]}" << QStringList{"c"};
        QTest::newRow("nothing") << "{}" << QStringList{};
    }
    void cascadeAnswers()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, providers);
        QStringList read;
        for (const auto& step : AiCascadeStep::listFromAnswer(parsed(answer)))
            read << step.provider;
        QCOMPARE(read, providers);
    }

    // --- check reports -----------------------------------------------------------------------------

    void scenarios_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("passed");
        QTest::addColumn<double>("duration");  // -1 for none
        QTest::addColumn<QString>("reason");   // "-" for none
        QTest::newRow("first keys") << "{'id': 'a', 'name': 'A', 'passed': true, 'duration_seconds': 2.5}"
                                    << "a" << "A" << true << 2.5 << "-";
        QTest::newRow("second keys") << "{'key': 7, 'title': 'T', 'success': true, 'duration': 3}"
                                     << "7" << "T" << true << 3.0 << "-";
        // A null under the first key does not end the search: the second key is tried and gives
        // "k" and "N". A missing passed reads as false.
        QTest::newRow("null first key") << "{'id': null, 'key': 'k', 'name': null, 'title': 'N'}"
                                        << "k" << "N" << false << -1.0 << "-";
        QTest::newRow("status passed") << "{'status': 'passed'}" << "" << "" << true << -1.0 << "-";
        QTest::newRow("status failed") << "{'status': 'failed', 'reason': 'No answer'}" << "" << "" << false << -1.0 << "No answer";
        // Only a real true counts. The number 1 is not an error, but it leaves the scenario not
        // passed.
        QTest::newRow("passed as 1") << "{'passed': 1}" << "" << "" << false << -1.0 << "-";
        // Milliseconds are divided by 1000, so 1500 becomes 1.5 seconds.
        QTest::newRow("milliseconds") << "{'passed': true, 'duration_ms': 1500}" << "" << "" << true << 1.5 << "-";
        // A text is not taken as a duration, but it does not block the next key either: '2' is
        // passed over and 800 ms gives 0.8.
        QTest::newRow("seconds as text, then ms") << "{'duration_seconds': '2', 'duration_ms': 800}" << "" << "" << false << 0.8 << "-";
        QTest::newRow("duration as text only") << "{'duration': '2'}" << "" << "" << false << -1.0 << "-";
        QTest::newRow("error member") << "{'error': {'code': 1}}" << "" << "" << false << -1.0 << "{code: 1}";
        // When both are present, failure_reason is preferred to error.
        QTest::newRow("reason order") << "{'failure_reason': 'first', 'error': 'last'}" << "" << "" << false << -1.0 << "first";
    }
    void scenarios()
    {
        QFETCH(QString, scenario);
        QFETCH(QString, id);
        QFETCH(QString, name);
        QFETCH(bool, passed);
        QFETCH(double, duration);
        QFETCH(QString, reason);
        const CheckScenario s = CheckScenario::fromJson(parsed(scenario));
        QCOMPARE(s.id, id);
        QCOMPARE(s.name, name);
        QCOMPARE(s.passed, passed);
        // -1 stands for no duration, so the table can state its absence in a plain double column.
        QCOMPARE(s.durationSeconds.value_or(-1.0), duration);
        QCOMPARE(s.failureReason.value_or(QStringLiteral("-")), reason);
    }

    void reports_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("scenarios");
        QTest::addColumn<QString>("lastRunAt");  // local "yyyy-MM-dd HH:mm:ss", or ""
        QTest::addColumn<QString>("failure");    // "-" for none
        using S = AssistantCheckStatus;
        QTest::newRow("empty object") << "{}" << int(S::notRun) << 0 << "" << "-";
        // The status is compared without regard to case.
        QTest::newRow("capital FAILED") << "{'status': 'FAILED', 'reason': 'Model down'}" << int(S::failed) << 0 << "" << "Model down";
        // Without a status, the scenarios are the sign that a check has finished. The entry 'x' is
        // not an object and is dropped, so 2 are counted out of 3.
        QTest::newRow("no status, scenarios") << "{'tests': [{'id': 'a'}, 'x', {'id': 'b'}]}" << int(S::completed) << 2 << "" << "-";
        QTest::newRow("no status, a time") << "{'timestamp': '2026-03-02T09:15:00'}" << int(S::completed) << 0 << "2026-03-02 09:15:00" << "-";
        // An unknown status is judged like a missing one: with no scenarios and no time the check
        // counts as not run.
        QTest::newRow("unknown status, nothing run") << "{'status': 'not_run', 'scenarios': []}" << int(S::notRun) << 0 << "" << "-";
        QTest::newRow("running") << "{'status': 'Running', 'items': [{}]}" << int(S::running) << 1 << "" << "-";
        QTest::newRow("completed, nothing") << "{'status': 'completed'}" << int(S::completed) << 0 << "" << "-";
        // The first key present decides, even when its value is unusable: the object under
        // scenarios gives no rows, and items is not tried.
        QTest::newRow("scenarios not a list") << "{'scenarios': {'a': 1}, 'items': [{}]}" << int(S::notRun) << 0 << "" << "-";
        // The same holds for times: 'yesterday' cannot be read, and the good timestamp beside it
        // is not used. With no time left, the check counts as not run.
        QTest::newRow("unreadable time") << "{'last_run_at': 'yesterday', 'timestamp': '2026-03-02 09:15:00'}" << int(S::notRun) << 0 << "" << "-";
        // The expected text is converted by the test itself, so the row holds in whatever time
        // zone the machine runs. Times without a zone, as in the other rows, are taken as local.
        QTest::newRow("zone converted to local")
            << "{'finished_at': '2026-03-02T09:15:00+00:00'}" << int(S::completed) << 0
            << QDateTime(QDate(2026, 3, 2), QTime(9, 15), Qt::UTC).toLocalTime().toString("yyyy-MM-dd HH:mm:ss") << "-";
        QTest::newRow("server microseconds") << "{'last_run_at': '2026-03-02 14:05:09.123456'}" << int(S::completed) << 0
                                             << "2026-03-02 14:05:09" << "-";
    }
    void reports()
    {
        QFETCH(QString, json);
        QFETCH(int, status);
        QFETCH(int, scenarios);
        QFETCH(QString, lastRunAt);
        QFETCH(QString, failure);
        const Report r = report(json);
        QCOMPARE(int(r.status), status);
        QCOMPARE(r.totalCount(), scenarios);
        // A missing time becomes an empty text, matching the "" in the table; the format drops the
        // fraction of a second.
        QCOMPARE(r.lastRunAt ? r.lastRunAt->toString("yyyy-MM-dd HH:mm:ss") : QString(), lastRunAt);
        if (r.lastRunAt)
            QCOMPARE(r.lastRunAt->timeSpec(), Qt::LocalTime);
        QCOMPARE(r.failureReason.value_or(QStringLiteral("-")), failure);
        QVERIFY(!r.timedOut);
    }

    void reportAnswersAndCopies()
    {
        // message, else data; anything but an object is no run.
        QCOMPARE(Report::fromAnswer(parsed("{'data': {'status': 'running'}}")).status, AssistantCheckStatus::running);
        QCOMPARE(Report::fromAnswer(parsed("{'message': null, 'data': {'status': 'failed'}}")).status, AssistantCheckStatus::failed);
        // Only a missing or null message lets data through. A list blocks it, so the failed status
        // in data is not seen.
        QCOMPARE(Report::fromAnswer(parsed("{'message': [1], 'data': {'status': 'failed'}}")), Report());
        QCOMPARE(Report::fromAnswer(parsed("{'message': 'running'}")), Report());

        // The empty second scenario counts as not passed, which gives 1 passed out of 2.
        const Report failed = report("{'status': 'failed', 'reason': 'x', 'scenarios': [{'passed': true}, {}]}");
        QCOMPARE(failed.passedCount(), 1);
        // The copy keeps the scenarios, so the card can go on showing them during a new run, but
        // drops the failure of the old one.
        const Report running = failed.asRunning();
        QCOMPARE(running.status, AssistantCheckStatus::running);
        QCOMPARE(running.scenarios, failed.scenarios);
        QVERIFY(!running.failureReason);
        // Timing out is a flag beside the status, which stays running. Equality includes the flag;
        // otherwise the change could pass unnoticed as the same value.
        const Report late = running.asTimedOut();
        QVERIFY(late.timedOut);
        QCOMPARE(late.status, AssistantCheckStatus::running);
        QVERIFY(late != running);
        // Equal reports must have equal hashes. The next line is a weaker check: different reports
        // may share a hash in principle, and this pair merely does not.
        QCOMPARE(qHash(report(kCompleted)), qHash(report(kCompleted)));
        QVERIFY(qHash(late) != qHash(running));
        QCOMPARE(Report().toString(),
                 QStringLiteral("AssistantCheckReport(status: notRun, lastRunAt: null, scenarios: 0, failure: null, timedOut: false)"));
        QCOMPARE(CheckScenario::fromJson(parsed("{'id': 'a', 'name': 'A', 'duration_ms': 1500}")).toString(),
                 QStringLiteral("CheckScenario(id: a, name: A, passed: false, duration: 1.5, failure: null)"));
    }

    // --- the card ---------------------------------------------------------------------------------

    void cardStates_data()
    {
        QTest::addColumn<int>("state");  // 0 data, 1 loading, 2 error
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("timedOut");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("errorText");
        // Loading without a value shows the body for a check never run, but busy; the same body in
        // the next row is not busy.
        QTest::newRow("first reading") << 1 << "" << false << "notRun" << false << true << 0 << "";
        QTest::newRow("never run") << 0 << "{}" << false << "notRun" << false << false << 0 << "";
        // Running without earlier rows has no body at all. With rows, as two rows below, the
        // earlier results stay in view.
        QTest::newRow("first run going on") << 0 << kRunning << false << "none" << true << true << 0 << "";
        QTest::newRow("finished") << 0 << kCompleted << false << "results" << false << false << 2 << "";
        QTest::newRow("running above earlier rows")
            << 0 << QString(kCompleted).replace("'completed'", "'running'") << false << "results" << true << true << 2 << "";
        // A failed check shows its reason alone: the one scenario in the report gives no row.
        QTest::newRow("server says failed") << 0 << "{'status': 'failed', 'reason': 'Model down', 'scenarios': [{}]}"
                                            << false << "failed" << false << false << 0 << "Model down";
        // An empty reason counts as none and is replaced by the general message.
        QTest::newRow("failed without reason") << 0 << "{'status': 'failed', 'reason': ''}" << false << "failed"
                                               << false << false << 0 << "Something went wrong.";
        // The report's status is still running here, but the timeout flag overrules it: running
        // and busy are both false, and the earlier rows stay.
        QTest::newRow("timed out with rows") << 0 << QString(kCompleted).replace("'completed'", "'running'") << true
                                             << "timedOut" << false << false << 2 << "";
        QTest::newRow("timed out, nothing earlier") << 0 << kRunning << true << "timedOut" << false << false << 0 << "";
        // The earlier value kept with the error still says running. The error overrules it, so the
        // card is neither running nor busy and shows no rows.
        QTest::newRow("a read failed") << 2 << kRunning << false << "error" << false << false << 0 << "Server unavailable";
        // Loading over an earlier value keeps its results visible. It is busy without running,
        // because the state is loading while the report itself is completed.
        QTest::newRow("reloading earlier rows") << 1 << kCompleted << false << "results" << false << true << 2 << "";
    }
    void cardStates()
    {
        QFETCH(int, state);
        QFETCH(QString, json);
        QFETCH(bool, timedOut);
        QFETCH(QString, body);
        QFETCH(bool, running);
        QFETCH(bool, busy);
        QFETCH(int, rows);
        QFETCH(QString, errorText);
        std::optional<Report> value;
        if (!json.isEmpty())
            value = timedOut ? report(json).asTimedOut() : report(json);
        // A data state takes the value without a check, so rows with state 0 must have a JSON
        // text; "" is meant for loading without a value.
        const State s = state == 0   ? State::data(*value)
                        : state == 1 ? State::loading(value)
                                     : State::error(std::make_exception_ptr(ServerFailure(QStringLiteral("Server unavailable"))), value);
        const auto c = AssistantCheckCardContent::of(s, *lookupAppLocalizations(QStringLiteral("en")));
        QCOMPARE(AssistantCheckCardContent::bodyName(c.body), body);
        QCOMPARE(c.running, running);
        QCOMPARE(c.busy, busy);
        QCOMPARE(c.rows.size(), rows);
        QCOMPARE(c.showsResults, rows > 0);
        QCOMPARE(c.errorText, errorText);
    }

    void cardTexts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("duration");
        QTest::addColumn<QString>("passed");
        QTest::newRow("en") << "en" << "2.4 s" << "Passed 1 of 2";
        QTest::newRow("ru") << "ru" << "2,4 с" << "Пройдено 1 из 2";
        // The total comes first in Kazakh, so the two numbers must be placed by the translation
        // and not joined in a fixed order.
        QTest::newRow("kk") << "kk" << "2,4 с" << "2 ішінен 1 өтті";
    }
    void cardTexts()
    {
        QFETCH(QString, language);
        QFETCH(QString, duration);
        QFETCH(QString, passed);
        const auto c = AssistantCheckCardContent::of(State::data(report(kCompleted)), *lookupAppLocalizations(language));
        QCOMPARE(c.rows[0].name, QStringLiteral("Order status"));
        QVERIFY(c.rows[0].passed);
        // 2.44 seconds is cut to one decimal place by rounding, and the decimal sign follows the
        // language: 2.4 or 2,4.
        QCOMPARE(c.rows[0].detail, duration);
        QCOMPARE(c.rows[1].detail, QStringLiteral("— Proposed a Sunday"));
        QCOMPARE(c.passedText, passed);
        // Only the hour and minute are compared, so the test does not depend on how each language
        // writes the date.
        QVERIFY(c.lastRunText.endsWith(QStringLiteral(" 14:05")));
    }

    void cardRowDetails_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QString>("detail");
        QTest::newRow("whole seconds keep one decimal") << "{'passed': true, 'duration': 2}" << "2.0 s";
        // 1260 ms is 1.26 s and rounds up to 1.3.
        QTest::newRow("rounded to one decimal") << "{'passed': true, 'duration_ms': 1260}" << "1.3 s";
        QTest::newRow("passed, no duration") << "{'passed': true}" << "";
        QTest::newRow("passed shows no reason") << "{'passed': true, 'reason': 'slow'}" << "";
        // The duration belongs to passed rows and the reason to failed ones, so a failed scenario
        // without a reason has an empty detail.
        QTest::newRow("failed shows no duration") << "{'passed': false, 'duration': 3}" << "";
        // A reason that already begins with the long dash gets no second one. A hyphen, as in the
        // next row, is not taken for it.
        QTest::newRow("reason already dashed") << "{'reason': '— Wrong price'}" << "— Wrong price";
        QTest::newRow("reason with a hyphen") << "{'reason': '- Wrong price'}" << "— - Wrong price";
    }
    void cardRowDetails()
    {
        QFETCH(QString, scenario);
        QFETCH(QString, detail);
        const Report r = report(QStringLiteral("{'scenarios': [%1]}").arg(scenario));
        const auto c = AssistantCheckCardContent::of(State::data(r), *lookupAppLocalizations(QStringLiteral("en")));
        QCOMPARE(c.rows.size(), 1);
        QCOMPARE(c.rows[0].detail, detail);
        // The fixture has scenarios but no time, so the line about the last run stays empty.
        QCOMPARE(c.lastRunText, QString());
    }

    // --- the controller ---------------------------------------------------------------------------

    void buildFollowsARunThatIsStillRunning_data()
    {
        QTest::addColumn<QString>("last");
        QTest::addColumn<bool>("polls");
        QTest::newRow("finished") << kCompleted << false;
        QTest::newRow("running") << kRunning << true;
        QTest::newRow("never run") << "{}" << false;
    }
    void buildFollowsARunThatIsStillRunning()
    {
        QFETCH(QString, last);
        QFETCH(bool, polls);
        Rig rig;
        // The second answer is taken only if the controller polls; in the other rows it stays in
        // the queue.
        rig.repository->lastRunAnswers = {answer(last), answer(kCompleted)};
        rig.watch();
        QCOMPARE(rig.value(), report(last));
        QCOMPARE(rig.controller()->polling(), polls);
        rig.timers->advance(2000);
        // The first read is one call. Advancing by one interval adds a second only while the check
        // is running.
        QCOMPARE(rig.repository->lastRunCalls, polls ? 2 : 1);
        QCOMPARE(rig.value(), report(polls ? kCompleted : last));
        QVERIFY(!rig.controller()->polling());
        QCOMPARE(rig.timers->activeCount(), 0);
    }

    void aFinishedAnswerToARunStartsNoPolling()
    {
        Rig rig;
        // An earlier failure with a reason, so that the test can see it disappear as soon as a new
        // run starts.
        rig.repository->lastRunAnswers = {answer(QStringLiteral("{'status': 'failed', 'reason': 'old'}"))};
        rig.repository->runAnswers = {answer(kCompleted)};
        rig.watch();
        // Set only after watch(), otherwise the first read would be held and no earlier value
        // would exist.
        rig.repository->hold = true;
        // run() goes on until it waits for the held answer, so the running state is already there
        // when the call returns.
        auto running = rig.controller()->run();
        // At once: a running check, without the earlier failure.
        QCOMPARE(rig.value().status, AssistantCheckStatus::running);
        QVERIFY(!rig.value().failureReason);
        QVERIFY(rig.card().running);
        // Let go before awaiting: the run cannot finish while its answer is held.
        rig.repository->release();
        testing::await(std::move(running));
        QCOMPARE(rig.value(), report(kCompleted));
        QCOMPARE(rig.timers->activeCount(), 0);
        QCOMPARE(rig.repository->runCalls, 1);
    }

    void aRunningAnswerIsPolledEveryTwoSecondsUntilItEnds()
    {
        Rig rig;
        rig.repository->lastRunAnswers = {answer(kCompleted)};
        rig.watch();
        // Also passes 5 seconds on the clock before the run, so the exact steps below show that
        // the interval is counted from the run and not from the start.
        rig.timers->advance(5000);  // nothing runs: no polls
        rig.repository->runAnswers = {answer(kRunning)};
        rig.repository->lastRunAnswers = {answer(kRunning), answer(kRunning), answer(kCompleted)};
        rig.run();
        // Still 1: neither the idle 5 seconds nor the run itself read the last run again.
        const int afterBuild = rig.repository->lastRunCalls;
        QCOMPARE(afterBuild, 1);
        // The answer replaced the value; earlier rows came with the server's answer only.
        QCOMPARE(rig.value(), report(kRunning));
        // Stops one millisecond short of the interval, so that the next step of 1 ms proves the
        // poll comes at 2000 and not before.
        rig.timers->advance(1999);
        QCOMPARE(rig.repository->lastRunCalls, 1);
        rig.timers->advance(1);
        QCOMPARE(rig.repository->lastRunCalls, 2);
        rig.timers->advance(2000);
        QCOMPARE(rig.repository->lastRunCalls, 3);
        QVERIFY(rig.card().running);
        // The third poll gets the completed answer, which makes 4 reads with the first one and
        // ends the polling.
        rig.timers->advance(2000);
        QCOMPARE(rig.repository->lastRunCalls, 4);
        QCOMPARE(rig.value(), report(kCompleted));
        QCOMPARE(rig.timers->activeCount(), 0);
        rig.timers->advance(10000);
        QCOMPARE(rig.repository->lastRunCalls, 4);
        const auto card = rig.card();
        QCOMPARE(card.body, AssistantCheckCardContent::Body::results);
        QVERIFY(!card.busy);
    }

    void givesUpAfterThreeMinutes()
    {
        Rig rig;
        // A running report that has rows, so the test can see them survive the timeout.
        const QString runningWithRows = QString(kCompleted).replace("'completed'", "'running'");
        rig.repository->lastRunAnswers = {answer(runningWithRows)};
        // Answers all the polls alike, since nearly ninety of them follow the one queued answer.
        rig.repository->lastRunDefault = [runningWithRows] { return report(runningWithRows); };
        rig.watch();
        QVERIFY(rig.controller()->polling());
        rig.timers->advance(179999);
        QVERIFY(rig.card().running);
        // Polls fall at 2000, 4000 and so on up to 178000 ms, which is 89 within 179999 ms; the 1
        // is the first read.
        QCOMPARE(rig.repository->lastRunCalls, 1 + 89);
        // Reaches 180000 ms, where a 90th poll would also fall due. The count at the end of the
        // test stays at 1 + 89, so the limit ends the polling without another read.
        rig.timers->advance(1);
        QVERIFY(rig.value().timedOut);
        QCOMPARE(rig.value().status, AssistantCheckStatus::running);
        QCOMPARE(rig.timers->activeCount(), 0);
        const auto card = rig.card();
        QCOMPARE(card.body, AssistantCheckCardContent::Body::timedOut);
        QCOMPARE(card.rows.size(), 2);
        QVERIFY(!card.busy);  // "Run" is enabled again
        rig.timers->advance(60000);
        QCOMPARE(rig.repository->lastRunCalls, 1 + 89);
    }

    void aSlowPollIsNeverJoinedByAnother()
    {
        Rig rig;
        rig.repository->lastRunAnswers = {answer(kRunning)};
        rig.watch();
        // Held from here on, so the first poll stays unanswered while the clock passes further
        // ticks.
        rig.repository->hold = true;
        rig.repository->lastRunAnswers = {answer(kRunning), answer(kCompleted)};
        rig.timers->advance(2000);
        QCOMPARE(rig.repository->inFlight, 1);
        // The clock goes from 2000 to 9000 ms, past the ticks at 4000, 6000 and 8000. Each finds
        // the read still waiting and starts none, nor is one saved up for later.
        rig.timers->advance(7000);  // three ticks pass while the read waits
        QCOMPARE(rig.repository->lastRunCalls, 2);
        rig.repository->release();
        QCOMPARE(rig.repository->inFlight, 0);
        // Brings the clock to 10000 ms, the next regular tick, which reads again and gets the
        // completed answer.
        rig.timers->advance(1000);  // the next tick after the answer reads again
        QCOMPARE(rig.repository->lastRunCalls, 3);
        QCOMPARE(rig.value(), report(kCompleted));
        QCOMPARE(rig.repository->mostInFlight, 1);
    }

    void aFailedPollEndsPollingInTheFailure()
    {
        Rig rig;
        rig.repository->lastRunAnswers = {answer(kCompleted)};
        rig.watch();
        rig.repository->runAnswers = {answer(kRunning)};
        // Replaces the queue after the first read, so the first poll is the call that fails.
        rig.repository->lastRunAnswers = {failure(QStringLiteral("Gateway timeout"))};
        rig.run();
        rig.timers->advance(2000);
        // The run itself was accepted as running; it is the poll that turns the state into an
        // error and stops the timers.
        QVERIFY(rig.state.hasError());
        QCOMPARE(rig.timers->activeCount(), 0);
        const auto card = rig.card();
        QCOMPARE(card.body, AssistantCheckCardContent::Body::error);
        QCOMPARE(card.errorText, QStringLiteral("Gateway timeout"));
        QVERIFY(!card.busy);
        // "Try again" starts a new run, it does not merely read again.
        rig.repository->runAnswers = {answer(kCompleted)};
        rig.run();
        // The second call shows that the run was started anew, and its value replaces the error.
        QCOMPARE(rig.repository->runCalls, 2);
        QCOMPARE(rig.value(), report(kCompleted));
        QVERIFY(!rig.state.hasError());
    }

    void aFailedRunIsTheFailureState()
    {
        Rig rig;
        rig.repository->lastRunAnswers = {answer(kCompleted)};
        rig.watch();
        rig.repository->runAnswers = {failure(QStringLiteral("Assistant is off"))};
        rig.run();
        // The earlier completed report does not hide the failure: the state has an error, and no
        // polling is left behind.
        QVERIFY(rig.state.hasError());
        QCOMPARE(rig.card().errorText, QStringLiteral("Assistant is off"));
        QCOMPARE(rig.timers->activeCount(), 0);
    }

    void aFailedFirstReadIsTheFailureState()
    {
        Rig rig;
        rig.repository->lastRunAnswers = {failure(QStringLiteral("No route"))};
        rig.watch();
        QVERIFY(rig.state.hasError());
        QCOMPARE(rig.card().body, AssistantCheckCardContent::Body::error);
    }

    void leavingStopsAtOnceAndComingBackReadsAgain()
    {
        Rig rig;
        rig.repository->lastRunAnswers = {answer(kRunning)};
        rig.watch();
        rig.repository->hold = true;
        rig.timers->advance(2000);  // a poll waits for its answer
        QCOMPARE(rig.repository->inFlight, 1);
        // Closing the only listener lets the container drop the controller. The test waits for
        // that rather than assuming it happens within the call.
        rig.watching.close();
        QVERIFY(testing::waitFor([&] { return !rig.container->exists(assistantCheckControllerProvider); }));
        // The timers are gone although the poll is still waiting for its answer.
        QCOMPARE(rig.timers->activeCount(), 0);
        // Not for the held poll, which took the default answer when it started. It would be used
        // only if a further read were made, and the count below shows that none was.
        rig.repository->lastRunAnswers = {answer(kCompleted)};
        rig.repository->release();  // the late answer goes nowhere
        rig.timers->advance(10000);
        QCOMPARE(rig.repository->lastRunCalls, 2);

        // Back on the screen: the last run is read again, and followed while it runs.
        rig.state = State::loading();
        rig.repository->lastRunAnswers = {answer(kRunning), answer(kCompleted)};
        rig.watch();
        // The third read is the new controller's first one; the earlier two were the first read
        // and the held poll.
        QCOMPARE(rig.repository->lastRunCalls, 3);
        QCOMPARE(rig.value(), report(kRunning));
        rig.timers->advance(2000);
        QCOMPARE(rig.value(), report(kCompleted));
    }

    void aRunAnsweredAfterLeavingChangesNothing()
    {
        Rig rig;
        rig.repository->lastRunAnswers = {answer(kCompleted)};
        rig.watch();
        rig.repository->hold = true;
        rig.repository->runAnswers = {answer(kRunning)};
        // Held across the closing, so that polling() can still be asked once the container has let
        // the controller go.
        auto controller = rig.controller();
        auto running = controller->run();
        rig.watching.close();
        QVERIFY(testing::waitFor([&] { return !rig.container->exists(assistantCheckControllerProvider); }));
        // The answer says running, which would normally start the polling. Arriving after the
        // controller was dropped, it must start no timer.
        rig.repository->release();
        testing::await(std::move(running));
        QVERIFY(!controller->polling());
        QCOMPARE(rig.timers->activeCount(), 0);
    }

    void realTimersPollOnce()
    {
        // The event loop's timers, with the real first interval (about 2 s) once.
        di::Container container;
        auto repository = std::make_shared<ScriptedCheckRepository>();
        container.overrideWithValue(assistantCheckRepositoryProvider, std::shared_ptr<AssistantCheckRepository>(repository));
        repository->lastRunAnswers = {answer(kRunning), answer(kCompleted)};
        State state = State::loading();
        auto watching = container.listen(
            assistantCheckControllerProvider, [&](const auto&, const State& next) { state = next; }, true);
        QVERIFY(testing::waitFor([&] { return !state.isLoading(); }));
        QElapsedTimer clock;
        // Started only after the first state has arrived, when the interval is already running.
        // The measured time can therefore fall a little short of 2000 ms, and the check below asks
        // for 1900.
        clock.start();
        QVERIFY(testing::waitFor([&] { return repository->lastRunCalls == 2; }, 5000));
        QVERIFY2(clock.elapsed() >= 1900, qPrintable(QString::number(clock.elapsed())));
        // The call count rises when the read starts, so the state needs a wait of its own before
        // it is compared.
        QVERIFY(testing::waitFor([&] { return state.value() && state.value()->status == AssistantCheckStatus::completed; }));
        QVERIFY(!container.notifier(assistantCheckControllerProvider)->polling());
    }

    // --- provider tiles ---------------------------------------------------------------------------

    void tileStatusLine_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("lastTest");  // "", "ok" or "failed": a test made on the tile
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("tone");
        QTest::addColumn<bool>("useDefault");
        QTest::addColumn<bool>("testEnabled");
        // Being configured is looked at first: without it neither the stored ok, nor the passed
        // test, nor the model is shown, and testing is disabled.
        QTest::newRow("not configured, even when tested ok")
            << "{'provider':'a','configured':false,'last_test_ok':true,'model':'m'}" << "ok" << "Not set up" << "muted"
            << false << false;
        QTest::newRow("default but not configured")
            << "{'provider':'a','is_default':true,'model':'m'}" << "" << "Not set up" << "muted" << false << false;
        QTest::newRow("stored outcome ok") << "{'provider':'a','configured':true,'last_test_ok':true,'model':'m'}" << ""
                                           << "Connected" << "success" << true << true;
        // A stored failure alone is not reported as one; the tile shows the model as if it had not
        // been tested. Only a test made on the tile gives "Connection failed".
        QTest::newRow("stored failure alone shows the model")
            << "{'provider':'a','configured':true,'last_test_ok':false,'model':'gpt'}" << "" << "gpt" << "muted" << true
            << true;
        // With neither a test nor a model the label is empty, but the provider can still be
        // tested.
        QTest::newRow("no model, never tested") << "{'provider':'a','configured':true}" << "" << "" << "muted" << true << true;
        QTest::newRow("failed test on the tile beats a stored ok")
            << "{'provider':'a','configured':true,'last_test_ok':true,'model':'m'}" << "failed" << "Connection failed"
            << "danger" << true << true;
        QTest::newRow("passed test on the tile beats a stored failure")
            << "{'provider':'a','configured':true,'last_test_ok':false,'model':'m'}" << "ok" << "Connected" << "success"
            << true << true;
        QTest::newRow("the default has no 'Use by default'")
            << "{'provider':'a','configured':true,'is_default':true}" << "" << "" << "muted" << false << true;
    }
    void tileStatusLine()
    {
        QFETCH(QString, provider);
        QFETCH(QString, lastTest);
        const AiProviderConfig config = AiProviderConfig::fromJson(parsed(provider));
        std::optional<AiConnectionTest> test;
        if (!lastTest.isEmpty())
            test = AiConnectionTest{std::nullopt, lastTest == QLatin1String("ok")};
        const auto l10n = lookupAppLocalizations(QStringLiteral("en"));
        const AiProviderTileContent c = AiProviderTileContent::of(config, test, *l10n);
        // QTEST compares the value with the column of that name in the current row, so these
        // columns need no QFETCH.
        QTEST(c.statusLabel, "label");
        QTEST(c.statusTone, "tone");
        QTEST(c.showsUseDefault, "useDefault");
        QTEST(c.testEnabled, "testEnabled");
        QCOMPARE(c.model, config.model.value_or(QString()));
    }

    void tileCapabilities()
    {
        // The third key has supports_ in its middle: it is taken out there too, giving audio_x.
        // The last value shows that a boolean true is not treated like 'yes' and gets the warning
        // tone.
        const AiProviderConfig config = AiProviderConfig::fromJson(parsed(
            "{'provider':'a','capabilities':{'supports_tools':'yes','vision':'no','audio_supports_x':'partial','stream':true}}"));
        const auto l10n = lookupAppLocalizations(QStringLiteral("en"));
        const AiProviderTileContent c = AiProviderTileContent::of(config, std::nullopt, *l10n);
        using Cap = AiProviderTileContent::Capability;
        QCOMPARE(c.capabilities, (QList<Cap>{{"tools: yes", "success"},
                                             {"vision: no", "muted"},
                                             {"audio_x: partial", "warning"},
                                             {"stream: true", "warning"}}));
    }

    // --- prompt breakdown ---------------------------------------------------------------------------

    void promptBreakdownReading_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("outcome");  // "empty", "failure", or "<total>|<id:label:tokens,...>|<turns>"
        QTest::newRow("no message") << "{}" << "empty";
        // A message of the wrong type is an empty report here, while the provider list fails on
        // it. Wrong types inside the message do fail, as the last rows show.
        QTest::newRow("message not an object") << "{'message':[1]}" << "empty";
        QTest::newRow("data is not read") << "{'data':{'weekly_summary':{'total_turns':3}}}" << "empty";
        QTest::newRow("neither member") << "{'message':{}}" << "empty";
        // The entry 3 is not an object and is skipped. 7.9 is cut to 7, and 5 + 7 gives the total
        // of 12; an item without a label keeps an empty one.
        QTest::newRow("total from the items")
            << "{'message':{'last_prompt':{'items':[{'id':'a','tokens':5},{'key':'b','title':'B','tokens':7.9},3]}}}"
            << "12|a::5,b:B:7|-";
        // The total is not checked against the items: 99.7 is cut to 99 although they add up to 1.
        QTest::newRow("given total wins, cut toward zero")
            << "{'message':{'last_prompt':{'total_tokens':99.7,'items':[{'name':'x','label':'X','tokens':1}]}}}"
            << "99|x:X:1|-";
        // A null label passes on to the title, whose true becomes the text "true"; null tokens
        // count as 0.
        QTest::newRow("ids and labels in their text form")
            << "{'message':{'last_prompt':{'items':[{'id':7,'label':null,'title':true,'tokens':null}]}}}"
            << "0|7:true:0|-";
        QTest::newRow("weekly only") << "{'message':{'weekly_summary':{'total_turns':3,'primary_model_turns':1}}}"
                                     << "-|-|3";
        // Figures past qint64 stop at its limits; no sum wraps around.
        QTest::newRow("a sum past the limit")
            << "{'message':{'last_prompt':{'items':[{'id':'a','tokens':9223372036854775807},{'id':'b','tokens':5}]}}}"
            << "9223372036854775807|a::9223372036854775807,b::5|-";
        QTest::newRow("a sum past the lowest")
            << "{'message':{'last_prompt':{'items':[{'id':'a','tokens':-9223372036854775808},{'id':'b','tokens':-1}]}}}"
            << "-9223372036854775808|a::-9223372036854775808,b::-1|-";
        // This is 2^64 - 1, which fits only an unsigned number. A plain conversion would make it
        // -1; it has to stop at the limit instead.
        QTest::newRow("a count past the limit")
            << "{'message':{'last_prompt':{'items':[{'id':'a','tokens':18446744073709551615}]}}}"
            << "9223372036854775807|a::9223372036854775807|-";
        // Each direction stops at its own limit. The middle part is empty because there is a last
        // prompt but it has no items.
        QTest::newRow("a real past the limit")
            << "{'message':{'last_prompt':{'total_tokens':1e300},'weekly_summary':{'total_turns':-1e300}}}"
            << "9223372036854775807||-9223372036854775808";
        QTest::newRow("tokens as text") << "{'message':{'last_prompt':{'items':[{'id':'a','tokens':'5'}]}}}" << "failure";
        QTest::newRow("items not a list") << "{'message':{'last_prompt':{'items':{}}}}" << "failure";
        QTest::newRow("total as text") << "{'message':{'last_prompt':{'total_tokens':'9'}}}" << "failure";
        QTest::newRow("last prompt not an object") << "{'message':{'last_prompt':[]}}" << "failure";
        QTest::newRow("summary not an object") << "{'message':{'weekly_summary':'x'}}" << "failure";
        QTest::newRow("turns as text") << "{'message':{'weekly_summary':{'total_turns':'3'}}}" << "failure";
        QTest::newRow("average as text") << "{'message':{'weekly_summary':{'avg_duration_seconds':'1'}}}" << "failure";
    }
    void promptBreakdownReading()
    {
        QFETCH(QString, answer);
        QString outcome;
        try {
            const PromptBreakdownReport r = PromptBreakdownReport::fromAnswer(parsed(answer));
            // Both members missing is what the table calls "empty". One alone is enough for a full
            // outcome, with "-" in place of the other.
            if (!r.lastPrompt && !r.weeklySummary) {
                outcome = QStringLiteral("empty");
            } else {
                QStringList items;
                if (r.lastPrompt)
                    for (const auto& item : r.lastPrompt->items)
                        items << QStringLiteral("%1:%2:%3").arg(item.id, item.label).arg(item.tokens);
                outcome = (r.lastPrompt ? QString::number(r.lastPrompt->totalTokens) : QStringLiteral("-")) + u'|'
                          + (r.lastPrompt ? items.join(u',') : QStringLiteral("-")) + u'|'
                          + (r.weeklySummary ? QString::number(r.weeklySummary->totalTurns) : QStringLiteral("-"));
            }
        } catch (const TypeFailure&) {
            outcome = QStringLiteral("failure");
        }
        QTEST(outcome, "outcome");
    }

    void promptBreakdownFigures_data()
    {
        QTest::addColumn<QList<qint64>>("tokens");
        QTest::addColumn<int>("heaviest");  // index, -1 for none
        QTest::newRow("none") << QList<qint64>{} << -1;
        QTest::newRow("single positive") << QList<qint64>{4} << 0;
        QTest::newRow("greatest wins") << QList<qint64>{3, 9, 2} << 1;
        // Two equal leaders mean that no item stands out, so there is no heaviest one. Equal items
        // below the leader do not matter, as in the next row.
        QTest::newRow("tie at the top") << QList<qint64>{9, 3, 9} << -1;
        QTest::newRow("tie below the top") << QList<qint64>{3, 3, 9} << 2;
        QTest::newRow("all zero") << QList<qint64>{0, 0} << -1;
        // Being alone is not enough: the heaviest item must have more than 0 tokens.
        QTest::newRow("single zero") << QList<qint64>{0} << -1;
    }
    void promptBreakdownFigures()
    {
        QFETCH(QList<qint64>, tokens);
        QFETCH(int, heaviest);
        LastPromptBreakdown b;
        // The ids are made from the position, i0, i1 and so on, so the table can name the expected
        // item by its index.
        for (int i = 0; i < tokens.size(); ++i)
            b.items.append({QStringLiteral("i%1").arg(i), QString(), tokens[i]});
        QCOMPARE(b.heaviestItemId(), heaviest < 0 ? std::nullopt : std::optional<QString>(QStringLiteral("i%1").arg(heaviest)));
    }

    void turnRatesAndCounts()
    {
        // The fields are total, primary, reserve and average duration, so this is 1 of 3 turns:
        // 33.3 rounds to 33, and 2 of 3 rounds to 67.
        QCOMPARE((WeeklyUsageSummary{3, 1, 2, 0}.primaryRatePercent()), 33);
        QCOMPARE((WeeklyUsageSummary{3, 1, 2, 0}.reserveRatePercent()), 67);
        QCOMPARE((WeeklyUsageSummary{8, 1, 7, 0}.primaryRatePercent()), 13);  // 12.5 rounds away from zero
        // A week without turns gives 0 instead of a division by zero.
        QCOMPARE((WeeklyUsageSummary{0, 1, 2, 0}.primaryRatePercent()), 0);
        QCOMPARE(formatTokenCount(0), QStringLiteral("0"));
        QCOMPARE(formatTokenCount(999), QStringLiteral("999"));
        QCOMPARE(formatTokenCount(1000), QStringLiteral("1 000"));
        QCOMPARE(formatTokenCount(1234567), QStringLiteral("1 234 567"));
    }

    // Shares and counts at the ends of qint64: a sound figure, never an overflow.
    void turnRatesAndCountsAtTheLimits_data()
    {
        QTest::addColumn<WeeklyUsageSummary>("week");
        QTest::addColumn<qint64>("primary");
        QTest::addColumn<qint64>("reserve");
        constexpr qint64 max = std::numeric_limits<qint64>::max();
        constexpr qint64 min = std::numeric_limits<qint64>::min();
        // The share is 100, though multiplying the part by 100 first in qint64 would already
        // overflow.
        QTest::newRow("all at the limit") << WeeklyUsageSummary{max, max, max, 0} << qint64(100) << qint64(100);
        // Shares are not kept within 0 to 100. With a total of 1 they would be a hundred times the
        // part, so they stop at the limits of qint64.
        QTest::newRow("parts far beyond one turn") << WeeklyUsageSummary{1, max, min, 0} << max << min;
        // A negative total is treated like 0 and gives 0 for both shares.
        QTest::newRow("lowest total") << WeeklyUsageSummary{min, max, 1, 0} << qint64(0) << qint64(0);
    }
    void turnRatesAndCountsAtTheLimits()
    {
        QFETCH(WeeklyUsageSummary, week);
        QTEST(week.primaryRatePercent(), "primary");
        QTEST(week.reserveRatePercent(), "reserve");
    }

    void tokenCountsAtTheLimits()
    {
        QCOMPARE(formatTokenCount(std::numeric_limits<qint64>::max()), QStringLiteral("9 223 372 036 854 775 807"));
        // The lowest value has no positive counterpart in qint64, so a formatter that first
        // negates the number would overflow here.
        QCOMPARE(formatTokenCount(std::numeric_limits<qint64>::min()), QStringLiteral("-9 223 372 036 854 775 808"));
        // The sign is not counted as a digit, so the groups are the same as for 1234.
        QCOMPARE(formatTokenCount(-1234), QStringLiteral("-1 234"));
    }

    void promptItemLabels_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("shown");
        QTest::newRow("own label wins") << "tools" << "Mine" << "Mine";
        // Known ids are found without regard to case, while an unknown one, as three rows below,
        // is shown exactly as it came.
        QTest::newRow("known id in capitals") << "TOOLS" << "" << "Tool schemas";
        QTest::newRow("alias") << "entity_context" << "" << "Order data";
        QTest::newRow("history") << "history" << "" << "Conversation";
        QTest::newRow("unknown as it came") << "Retrieval_X" << "" << "Retrieval_X";
        // With neither a label nor an id there is still a text to show.
        QTest::newRow("nothing") << "" << "" << "Other";
    }
    void promptItemLabels()
    {
        QFETCH(QString, id);
        QFETCH(QString, label);
        const auto l10n = lookupAppLocalizations(QStringLiteral("en"));
        QTEST(PromptBreakdownContent::displayLabel({id, label, 1}, *l10n), "shown");
    }

    void promptBreakdownCard()
    {
        using PState = di::AsyncValue<PromptBreakdownReport>;
        const auto en = lookupAppLocalizations(QStringLiteral("en"));
        const auto ru = lookupAppLocalizations(QStringLiteral("ru"));
        QCOMPARE(PromptBreakdownContent::of(PState::loading(), *en).phase, QStringLiteral("loading"));
        const PromptBreakdownContent failed = PromptBreakdownContent::of(
            PState::error(std::make_exception_ptr(ServerFailure(QStringLiteral("Usage is off")))), *en);
        QCOMPARE(failed.phase, QStringLiteral("error"));
        QCOMPARE(failed.errorText, QStringLiteral("Usage is off"));
        // Empty items and a week without turns are the empty state.
        QCOMPARE(PromptBreakdownContent::of(PState::data(PromptBreakdownReport::fromAnswer(parsed(
                                                "{'message':{'last_prompt':{'items':[]},'weekly_summary':{'total_turns':0}}}"))),
                                            *en).phase,
                 QStringLiteral("empty"));

        const PromptBreakdownReport full = PromptBreakdownReport::fromAnswer(parsed(
            "{'message':{'last_prompt':{'items':[{'id':'tools','tokens':2980},{'id':'x','tokens':1}]},"
            "'weekly_summary':{'total_turns':3,'primary_model_turns':1,'reserve_turns':2,'avg_duration_seconds':3.42}}}"));
        const PromptBreakdownContent c = PromptBreakdownContent::of(PState::data(full), *en);
        QCOMPARE(c.phase, QStringLiteral("content"));
        QVERIFY(c.showsBreakdown && c.showsWeekly);
        QCOMPARE(c.totalText, QStringLiteral("2 981 tokens"));
        using Row = PromptBreakdownContent::Row;
        // The flag marks the heaviest item: 2980 against 1 makes the first row stand out. The
        // total above, 2 981, is their sum, as the answer gives none.
        QCOMPARE(c.rows, (QList<Row>{{"Tool schemas", "2 980", true}, {"x", "1", false}}));
        QCOMPARE(c.totalTurns, QStringLiteral("3"));
        QCOMPARE(c.primaryTurns, QStringLiteral("1 (33%)"));
        QCOMPARE(c.reserveTurns, QStringLiteral("2 (67%)"));
        // 3.42 is shown with one decimal, and the Russian text below uses a comma for the same
        // figure.
        QCOMPARE(c.averageDuration, QStringLiteral("3.4 s"));
        QCOMPARE(PromptBreakdownContent::of(PState::data(full), *ru).averageDuration, QStringLiteral("3,4 с"));

        // A week without a breakdown shows only the week.
        const PromptBreakdownContent weekOnly = PromptBreakdownContent::of(
            PState::data(PromptBreakdownReport::fromAnswer(parsed("{'message':{'weekly_summary':{'total_turns':2}}}"))), *en);
        // The two halves of the card are shown independently, so a missing last prompt does not
        // make the whole card empty.
        QVERIFY(!weekOnly.showsBreakdown && weekOnly.showsWeekly);
    }
};

TAVRIN_TEST_GUILESS_MAIN(AiSettingsTest)

}  // namespace ai_settings_test

#include "ai_settings_test.moc"
