// The AI provider settings and the assistant check against the stand-in server: exact requests
// (path, verb, body, order), how the answers read, that a typed key never shows up in a log, and the
// settings screen's view models: tiles kept per provider, the key field, tests, the default, the
// fallback order read once, and the prompt figures.

#include "../api/signed_in_client.h"
#include "core/api/api_providers.h"
#include "core/api/frappe_exception.h"
#include "core/json/type_failure.h"
#include "features/ai_settings/application/assistant_check_controller.h"
#include "features/ai_settings/data/ai_settings_repository.h"
#include "features/ai_settings/data/assistant_check_repository.h"
#include "features/ai_settings/presentation/ai_settings_view_model.h"
#include "features/ai_settings/presentation/prompt_breakdown_view_model.h"
#include "l10n/app_localizations.h"
#include "support/manual_timers.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QSignalSpy>
#include <QTest>

namespace ai_settings_devserver_test {

namespace {

// The request log has paths with this prefix and the repositories' path constants are without it.
// It is put in front when a request is looked up or scripted and cut off when calls are listed.
const QString kMethod = QStringLiteral("/api/method/");

// Fixtures are written with ' for " (moc skips files whose raw strings hold JSON quotes).
QString quoted(QString text) { return text.replace(u'\'', u'"'); }

using testing::str;

// The method requests of the log, as "VERB path body".
QStringList methodCalls(const Json& log)
{
    // Keeps only the paths under "tavrin_ai.", so other traffic does not disturb the exact lists
    // compared below. A request without a body still gets the second space, which is why the
    // expected GET lines end with one. Query parameters are not part of the line.
    QStringList calls;
    for (const Json& r : log) {
        const QString path = str(r["path"]);
        if (path.startsWith(kMethod + QStringLiteral("tavrin_ai.")))
            calls << str(r["method"]) + u' ' + path.mid(kMethod.size()) + u' ' + str(r["body"]);
    }
    return calls;
}

}  // namespace

// The tests share one server and, unlike a class that resets before each test, run in the order
// declared on data that earlier ones may have changed. A test that needs the seed calls reset and
// then signs in again. The seeded list is therefore read first, before the saves change it.
class AiSettingsDevServerTest : public QObject {
    Q_OBJECT

    testing::DevServer* server = nullptr;
    // A repository keeps the client it was built with. After a new sign-in the test has to rebuild
    // the repositories it uses, or they would go on with the earlier session.
    std::shared_ptr<FrappeClient> client;
    std::shared_ptr<AiSettingsRepository> settings;
    std::shared_ptr<AssistantCheckRepository> check;

private Q_SLOTS:
    void initTestCase()
    {
        server = new testing::DevServer();
        client = testing::signedInClient(server->url(), QStringLiteral("owner@tavrin.kz"));
        settings = std::make_shared<AiSettingsRepository>(client);
        check = std::make_shared<AssistantCheckRepository>(client);
    }
    void cleanupTestCase() { delete server; }
    // Drops scripted answers left by the test before, such as the wrongly typed list, which is
    // scripted without a number of times. The data and the log stay.
    void init() { server->clearScripts(); }
    // Puts the check's length back to 6000 ms and its outcome to "completed", because the tests
    // below set them to 0 and "failed" and later tests would otherwise inherit that.
    void cleanup()
    {
        // The session survives a reset of the log only: data goes back to the seed per test.
        server->control("POST", "/__test/ai", Json{{"checkDurationMs", 6000}, {"checkOutcome", "completed"}});
    }

    void readsTheSeededProviders()
    {
        const AiProviderList list = testing::await(settings->list());
        QCOMPARE(list.defaultProvider, QStringLiteral("gemini"));
        QStringList names;
        for (const auto& p : list.providers)
            names << p.provider;
        // The order matters as well as the names: this test and later ones pick providers by
        // position, with openai at 1 and ollama at 3.
        QCOMPARE(names, (QStringList{"gemini", "openai", "anthropic", "ollama"}));
        const AiProviderConfig& local = list.providers[3];
        // A provider that runs without a key asks for an address instead, and its masked key is
        // absent rather than empty.
        QVERIFY(!local.needsKey && local.needsBaseUrl && !local.hasKey && !local.maskedKey);
        QCOMPARE(list.providers[0].maskedKey, std::optional<QString>(QStringLiteral("••••7f3c")));
        QVERIFY(!list.providers[2].configured);
        const Json r = server->lastRequest(kMethod + AiSettingsRepository::listPath);
        QCOMPARE(str(r["method"]), QStringLiteral("GET"));
        // The list is asked for without any parameter.
        QCOMPARE(str(r["rawQuery"]), QString());

        const auto cascade = testing::await(settings->cascade());
        QCOMPARE(cascade.size(), 3);
        // Positions count from one, so the entry at index 1 has position 2. It stands for a step
        // that failed: not ok, with an error text, and not a free one.
        QCOMPARE(cascade[1].position, qint64(2));
        QVERIFY(!cascade[1].lastOk && !cascade[1].lastError.isEmpty() && !cascade[1].free);
    }

    void aWronglyTypedListFailsAsATypeFailure()
    {
        // The entry has the number 1 in is_default and no provider name. Leaving out is_default
        // alone is no failure: the two entries scripted in settingsScreenTiles lack it and are
        // read.
        server->script(Json{{"route", ("GET " + kMethod + AiSettingsRepository::listPath).toStdString()},
                            {"body", Json{{"message", Json{{"providers", Json::array({Json{{"is_default", 1}}})}}}}}});
        QVERIFY_THROWS_EXCEPTION(TypeFailure, testing::await(settings->list()));
    }

    // The rows build on each other, because nothing resets the server between them. The row that
    // stores a new key has to stay last, since the two before it expect the seeded key's mask to
    // be unchanged.
    void saveSendsExactlyTheFormsFields_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("baseUrl");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("body");
        QTest::newRow("no key") << "gpt-4o" << "" << ""
                                << quoted("{'provider':'openai','enabled':true,'model':'gpt-4o','base_url':''}");
        // A key of spaces and a tab counts as no key, so the body has no api_key field at all.
        QTest::newRow("blank key is not sent") << "" << "" << " \t "
                                               << quoted("{'provider':'openai','enabled':true,'model':'','base_url':''}");
        // The key begins with a space on purpose. The log shows "[redacted]" in its place, so the
        // body proves that a key was sent but not which one; the mask read back afterwards shows
        // its last four characters.
        QTest::newRow("key as typed") << "gpt-4o" << "https://proxy.local/v1" << " sk-new-key-9931"
                                      << quoted("{'provider':'openai','enabled':true,'model':'gpt-4o','base_url':'https://proxy.local/v1','api_key':'[redacted]'}");
    }
    void saveSendsExactlyTheFormsFields()
    {
        QFETCH(QString, model);
        QFETCH(QString, baseUrl);
        QFETCH(QString, key);
        QFETCH(QString, body);
        // The log holds earlier requests too, so the save is counted as a difference.
        const int before = int(server->requests().size());
        testing::await(settings->save(QStringLiteral("openai"), model, baseUrl, key));
        const Json log = server->requests();
        // One more entry than before: the repository's save sends its request and does not read
        // the list again. That is left to the view model.
        QCOMPARE(int(log.size()), before + 1);
        const Json& r = log.back();
        QCOMPARE(str(r["method"]), QStringLiteral("POST"));
        QCOMPARE(str(r["path"]), kMethod + AiSettingsRepository::savePath);
        // Compared as text, so the order of the fields is fixed along with their values.
        QCOMPARE(str(r["body"]), body);
        QCOMPARE(str(r["headers"]["content-type"]), QStringLiteral("application/json"));

        const AiProviderList list = testing::await(settings->list());
        const AiProviderConfig& openai = list.providers[1];
        // An absent model and an empty one compare as equal here, so the row that clears the model
        // does not depend on which of the two the server returns.
        QCOMPARE(openai.model.value_or(QString()), model);
        // Uses the same rule as the save: a key that is blank after trimming was not sent.
        if (!key.trimmed().isEmpty()) {
            // The server holds the key as typed; no log line of the stand-in does.
            QCOMPARE(openai.maskedKey, std::optional<QString>(QStringLiteral("••••9931")));
            // Searches the text of the whole log, headers and queries included, and not just the
            // body of the save.
            QVERIFY(!json::dumpText(server->requests()).contains(QStringLiteral("sk-new-key")));
        } else {
            // A save without a key leaves the stored one in place, so the mask is still that of
            // the seeded key.
            QCOMPARE(openai.maskedKey, std::optional<QString>(QStringLiteral("••••a1b2")));
        }
    }

    void testAndDefaultSendTheirFields()
    {
        // Undoes the saves of the test before and empties the log, so the calls below are the
        // first four in it. The reset ends the session too, hence the new client.
        server->reset();
        client = testing::signedInClient(server->url(), QStringLiteral("owner@tavrin.kz"));
        settings = std::make_shared<AiSettingsRepository>(client);
        check = std::make_shared<AssistantCheckRepository>(client);

        // A connection test that fails is an answer and not an exception: a provider that is not
        // set up gives the code "not_configured" with false.
        QCOMPARE(testing::await(settings->test(QStringLiteral("ollama"))), (AiConnectionTest{QStringLiteral("ok"), true}));
        QCOMPARE(testing::await(settings->test(QStringLiteral("anthropic"))),
                 (AiConnectionTest{QStringLiteral("not_configured"), false}));
        testing::await(settings->setDefault(QStringLiteral("ollama"), QString()));
        // Only a ValidationFailure is accepted here. Another exception passes on and fails the
        // test, and a call that succeeds reaches the QFAIL.
        try {
            testing::await(settings->setDefault(QStringLiteral("anthropic"), QStringLiteral("claude")));
            QFAIL("a provider that is not set up became the default");
        } catch (const ValidationFailure&) {
        }
        // The refused default is in the log as the fourth call, so the refusal came from the
        // server.
        QCOMPARE(methodCalls(server->requests()).mid(0, 4),
                 (QStringList{
                     "POST tavrin_ai.tavrin_ai.settings_api.test_provider {\"provider\":\"ollama\"}",
                     "POST tavrin_ai.tavrin_ai.settings_api.test_provider {\"provider\":\"anthropic\"}",
                     "POST tavrin_ai.tavrin_ai.settings_api.set_default_provider {\"provider\":\"ollama\",\"model\":\"\"}",
                     "POST tavrin_ai.tavrin_ai.settings_api.set_default_provider {\"provider\":\"anthropic\",\"model\":\"claude\"}",
                 }));
        const AiProviderList list = testing::await(settings->list());
        // The refused attempt came after ollama had been made the default and must not have moved
        // it.
        QCOMPARE(list.defaultProvider, QStringLiteral("ollama"));
        QVERIFY(list.providers[3].isDefault && !list.providers[0].isDefault);
    }

    // Runs as the sales user, whereas the other tests sign in as the owner.
    void checkRunsAndReports()
    {
        server->reset();
        client = testing::signedInClient(server->url(), QStringLiteral("sales@tavrin.kz"));
        check = std::make_shared<AssistantCheckRepository>(client);
        QCOMPARE(testing::await(check->getLastRun()).status, AssistantCheckStatus::notRun);
        // With a length of 0 the run is over by the time runCheck answers, so the test gets the
        // finished report without polling.
        server->control("POST", "/__test/ai", Json{{"checkDurationMs", 0}});
        const AssistantCheckReport done = testing::await(check->runCheck());
        QCOMPARE(done.status, AssistantCheckStatus::completed);
        // Five of six scenarios passed and the run still counts as "completed": one failed
        // scenario does not make the run fail. The reason belongs to the scenario at index 4, the
        // fifth.
        QCOMPARE(done.totalCount(), 6);
        QCOMPARE(done.passedCount(), 5);
        // Allows a minute either way, since the time comes from the server and is compared with
        // the clock of the test.
        QVERIFY(done.lastRunAt && qAbs(done.lastRunAt->secsTo(QDateTime::currentDateTime())) < 60);
        QCOMPARE(done.scenarios[4].failureReason, std::optional<QString>(QStringLiteral("Proposed a Sunday slot")));
        QCOMPARE(testing::await(check->getLastRun()), done);

        // Here the run itself fails, so the reason stands on the report and not on a scenario.
        server->control("POST", "/__test/ai", Json{{"checkDurationMs", 0}, {"checkOutcome", "failed"}});
        const AssistantCheckReport failed = testing::await(check->runCheck());
        QCOMPARE(failed.status, AssistantCheckStatus::failed);
        QVERIFY(failed.failureReason && !failed.failureReason->isEmpty());

        const Json run = server->lastRequest(kMethod + AssistantCheckRepository::runPath);
        QCOMPARE(str(run["method"]), QStringLiteral("POST"));
        QCOMPARE(str(run["body"]), QString());
    }

    void controllerFollowsTheStandInsRun()
    {
        server->reset();
        // Time moves only when the test advances it, so a poll comes exactly when the test asks
        // for one. The run's length is kept by the server and does not follow these timers.
        auto timers = std::make_shared<testing::ManualTimers>();
        di::Container container;
        container.overrideWithValue(frappeClientProvider, testing::signedInClient(server->url(), QStringLiteral("owner@tavrin.kz")));
        container.overrideWithValue(timerSourceProvider, std::shared_ptr<TimerSource>(timers));
        // Declared before the subscription whose callback writes to it, so it is destroyed after
        // it.
        di::AsyncValue<AssistantCheckReport> state = di::AsyncValue<AssistantCheckReport>::loading();
        auto watching = container.listen(
            assistantCheckControllerProvider, [&](const auto&, const auto& next) { state = next; }, true);
        QVERIFY(testing::waitFor([&] { return !state.isLoading(); }));
        QCOMPARE(state.value()->status, AssistantCheckStatus::notRun);

        // The run is still going when run returns, because the server was not told to end it at
        // once; the zero length comes further down.
        testing::await(container.notifier(assistantCheckControllerProvider)->run());
        QCOMPARE(state.value()->status, AssistantCheckStatus::running);
        // Two seconds are enough for one poll. That makes three calls: the read on opening, the
        // start and this poll.
        timers->advance(2000);
        QVERIFY(testing::waitFor([&] { return methodCalls(server->requests()).size() == 3; }));
        QCOMPARE(state.value()->status, AssistantCheckStatus::running);
        // The run ends on the server; a later poll sees it and polling stops. Ticks that come while
        // the first poll's answer is still on its way pass without a read.
        server->control("POST", "/__test/ai", Json{{"checkDurationMs", 0}});
        // Advances the timers again on each turn of the wait, because a single tick could fall
        // while the earlier read is unanswered and would then be lost.
        QVERIFY(testing::waitFor([&] {
            timers->advance(2000);
            return state.value()->status == AssistantCheckStatus::completed;
        }));
        // Polling has to stop with the run; a timer left active would go on asking the server.
        QCOMPARE(timers->activeCount(), 0);
        // The list is exact, so the many ticks of the wait above came to one more read and not to
        // one each.
        QCOMPARE(methodCalls(server->requests()),
                 (QStringList{"GET tavrin_ai.tavrin_ai.assistant_check_api.get_last_run ",
                              "POST tavrin_ai.tavrin_ai.assistant_check_api.run_check ",
                              "GET tavrin_ai.tavrin_ai.assistant_check_api.get_last_run ",
                              "GET tavrin_ai.tavrin_ai.assistant_check_api.get_last_run "}));
    }

    void settingsScreenTiles()
    {
        server->reset();
        client = testing::signedInClient(server->url(), QStringLiteral("owner@tavrin.kz"));
        di::Container container;
        testing::readThrough(container, client);
        AiSettingsViewModel ai;
        // Stands for the key field on the screen, which has to be emptied when the view model says
        // so.
        QSignalSpy cleared(&ai, &AiSettingsViewModel::keyCleared);
        ai.attach(&container);
        RowListModel* tiles = ai.tiles();
        // The providers and the fallback order are separate reads, so both have to be there before
        // the checks start.
        QVERIFY(testing::waitFor([&] { return tiles->count() == 4 && ai.cascade()->count() == 3; }));
        // Looks the row up by provider at each call, because the list is read again and reordered
        // during the test. A missing provider gives an empty map, whose values read as false or as
        // empty text.
        const auto row = [&](const QString& provider) {
            for (const QVariantMap& r : tiles->rows())
                if (r.value(QStringLiteral("provider")).toString() == provider)
                    return r;
            return QVariantMap();
        };
        // Counts requests by the middle word of "VERB path body", so the path is given without the
        // prefix and the verb makes no difference.
        const auto calls = [&](const QString& path) {
            int n = 0;
            for (const QString& call : methodCalls(server->requests()))
                n += call.section(u' ', 1, 1) == path ? 1 : 0;
            return n;
        };
        // Filled from the server once; the key never.
        QCOMPARE(ai.field(QStringLiteral("openai"), QStringLiteral("model")), QStringLiteral("gpt-4o-mini"));
        // The field stays empty although a key is stored. The screen learns of the stored key only
        // through the mask checked next.
        QCOMPARE(ai.field(QStringLiteral("openai"), QStringLiteral("key")), QString());
        QCOMPARE(row(QStringLiteral("openai")).value(QStringLiteral("maskedKey")).toString(), QStringLiteral("••••a1b2"));
        QCOMPARE(row(QStringLiteral("openai")).value(QStringLiteral("statusLabel")).toString(), QStringLiteral("gpt-4o-mini"));
        QCOMPARE(row(QStringLiteral("anthropic")).value(QStringLiteral("statusLabel")).toString(), QStringLiteral("Not set up"));

        // A failed save keeps the typed key; a successful one empties it and reads the list again.
        ai.toggle(QStringLiteral("openai"));
        // The spaces around the model are typed on purpose: the field keeps them while the request
        // further down carries "gpt-4o" without them.
        ai.setField(QStringLiteral("openai"), QStringLiteral("model"), QStringLiteral(" gpt-4o "));
        ai.setField(QStringLiteral("openai"), QStringLiteral("key"), QStringLiteral(" sk-typed-5678"));
        server->script(Json{{"route", ("POST " + kMethod + AiSettingsRepository::savePath).toStdString()},
                            {"status", 500}, {"times", 1}});
        ai.save(QStringLiteral("openai"));
        // Checked without a wait: the tile is busy as soon as save returns, so the wait below
        // can't end before the save has begun.
        QVERIFY(row(QStringLiteral("openai")).value(QStringLiteral("busy")).toBool());
        QVERIFY(testing::waitFor([&] { return !row(QStringLiteral("openai")).value(QStringLiteral("busy")).toBool(); }));
        // One scripted 500 was enough to fail the save. A silent second try would have reached the
        // real answer and emptied the field.
        QCOMPARE(ai.field(QStringLiteral("openai"), QStringLiteral("key")), QStringLiteral(" sk-typed-5678"));
        QCOMPARE(cleared.size(), 0);
        // Still only the read on opening, since a failed save gives no reason to read the list
        // again.
        QCOMPARE(calls(AiSettingsRepository::listPath), 1);

        ai.save(QStringLiteral("openai"));
        QVERIFY(testing::waitFor([&] { return cleared.size() == 1; }));
        QCOMPARE(ai.field(QStringLiteral("openai"), QStringLiteral("key")), QString());
        QCOMPARE(ai.field(QStringLiteral("openai"), QStringLiteral("model")), QStringLiteral(" gpt-4o "));
        QCOMPARE(str(server->lastRequest(kMethod + AiSettingsRepository::savePath)["body"]),
                 quoted("{'provider':'openai','enabled':true,'model':'gpt-4o','base_url':'','api_key':'[redacted]'}"));
        // The new mask comes with the list that is read after the save, so it has to be waited
        // for.
        QVERIFY(testing::waitFor([&] { return row(QStringLiteral("openai")).value(QStringLiteral("maskedKey")).toString()
                                              == QStringLiteral("••••5678"); }));
        QVERIFY(row(QStringLiteral("openai")).value(QStringLiteral("expanded")).toBool());

        // The tile shows the outcome of its own test, whatever the list says afterwards.
        server->script(Json{{"route", ("POST " + kMethod + AiSettingsRepository::testPath).toStdString()},
                            {"body", Json{{"message", Json{{"ok", false}, {"code", "timeout"}}}}}, {"times", 1}});
        ai.test(QStringLiteral("gemini"));
        QVERIFY(testing::waitFor([&] { return row(QStringLiteral("gemini")).value(QStringLiteral("statusLabel")).toString()
                                              == QStringLiteral("Connection failed"); }));
        // The third read of the list: on opening, after the successful save and after this test.
        QVERIFY(testing::waitFor([&] { return calls(AiSettingsRepository::listPath) == 3; }));
        // The count goes up when the request reaches the server, which can be before its answer is
        // applied. The short pause lets the answer arrive, so the label is checked after it.
        testing::spin(50);
        QCOMPARE(row(QStringLiteral("gemini")).value(QStringLiteral("statusLabel")).toString(), QStringLiteral("Connection failed"));

        // Use by default sends the model as typed and moves the default mark.
        ai.makeDefault(QStringLiteral("ollama"));
        // The mark is moved by the server's answer, hence the wait.
        QVERIFY(testing::waitFor([&] { return row(QStringLiteral("ollama")).value(QStringLiteral("isDefault")).toBool(); }));
        QCOMPARE(str(server->lastRequest(kMethod + AiSettingsRepository::setDefaultPath)["body"]),
                 quoted("{'provider':'ollama','model':'qwen2.5:7b'}"));
        QVERIFY(!row(QStringLiteral("gemini")).value(QStringLiteral("isDefault")).toBool());
        QVERIFY(row(QStringLiteral("gemini")).value(QStringLiteral("showsUseDefault")).toBool());

        // A reload in another order keeps each tile's state with its provider.
        server->script(Json{{"route", ("GET " + kMethod + AiSettingsRepository::listPath).toStdString()},
                            {"body", Json{{"message", Json{{"providers", Json::array({Json{{"provider", "openai"}, {"configured", true}},
                                                                                   Json{{"provider", "gemini"}, {"configured", true}, {"last_test_ok", true}}})}}}}},
                            {"times", 1}});
        // Makes the container read the list again, which now gets the scripted answer: two
        // providers, with openai ahead of gemini.
        container.invalidate(aiProvidersProvider);
        QVERIFY(testing::waitFor([&] { return tiles->count() == 2; }));
        QCOMPARE(tiles->row(0).value(QStringLiteral("provider")).toString(), QStringLiteral("openai"));
        // openai was at index 1 when it was opened and is now at 0. State kept by position would
        // show the wrong tile open.
        QVERIFY(tiles->row(0).value(QStringLiteral("expanded")).toBool());
        QVERIFY(!tiles->row(1).value(QStringLiteral("expanded")).toBool());
        // The scripted list says that gemini's last test went well, yet the tile keeps the failure
        // of the test made on this screen.
        QCOMPARE(tiles->row(1).value(QStringLiteral("statusLabel")).toString(), QStringLiteral("Connection failed"));
        // The scripted entry has no model at all, and the text already in the field is not
        // overwritten by that.
        QCOMPARE(ai.field(QStringLiteral("openai"), QStringLiteral("model")), QStringLiteral(" gpt-4o "));

        // The fallback order was read once for all of it.
        QCOMPARE(calls(AiSettingsRepository::cascadePath), 1);
    }

    void promptFiguresAreReadOnce()
    {
        server->reset();
        client = testing::signedInClient(server->url(), QStringLiteral("owner@tavrin.kz"));
        di::Container container;
        testing::readThrough(container, client);
        const QString path = kMethod + AiSettingsRepository::promptBreakdownPath;
        // The token count is the text "7" where a number belongs, so the first read fails on its
        // type. It is scripted once, and the retry gets the server's own figures.
        server->script(Json{{"route", ("GET " + path).toStdString()},
                            {"body", Json{{"message", Json{{"last_prompt", Json{{"items", Json::array({Json{{"id", "a"}, {"tokens", "7"}}})}}}}}}},
                            {"times", 1}});
        {
            // The inner block destroys this view model while the container lives on, as when the
            // user leaves the screen.
            PromptBreakdownViewModel usage;
            usage.attach(&container);
            QVERIFY(testing::waitFor([&] { return usage.phase() == QLatin1String("error"); }));
            usage.retry();
            QVERIFY(testing::waitFor([&] { return usage.phase() == QLatin1String("content"); }));
            QCOMPARE(usage.totalText(), QStringLiteral("6 840 tokens"));
            QCOMPARE(usage.rows()->row(1).value(QStringLiteral("label")).toString(), QStringLiteral("Tool schemas"));
            QVERIFY(usage.rows()->row(1).value(QStringLiteral("heaviest")).toBool());
            QCOMPARE(usage.primaryTurns(), QStringLiteral("187 (87%)"));
        }
        // Leaving and coming back shows the figures read before.
        PromptBreakdownViewModel again;
        again.attach(&container);
        // Checked right after attach, without a wait: the figures come from the container and not
        // from a new request.
        QCOMPARE(again.phase(), QStringLiteral("content"));
        const Json r = server->lastRequest(path);
        QCOMPARE(str(r["method"]), QStringLiteral("GET"));
        int reads = 0;
        for (const QString& call : methodCalls(server->requests()))
            reads += call.contains(QLatin1String("get_prompt_breakdown")) ? 1 : 0;
        // The failed read and its retry make two; the second opening adds none.
        QCOMPARE(reads, 2);
    }
};

TAVRIN_TEST_GUILESS_MAIN(AiSettingsDevServerTest)

}  // namespace ai_settings_devserver_test

#include "ai_settings_devserver_test.moc"
