// The assistant's memory against the stand-in server: every answer shape of the list as the server
// gives it, the bodies of confirm, update and delete as the server receives them, the controller
// applying each answer in place without reading the list again, the notices of each change, and the
// screen's view model: its sections, its states, and a card busy while its change is on its way.

#include "../api/signed_in_client.h"
#include "core/api/api_providers.h"
#include "core/api/frappe_exception.h"
#include "core/config/config_providers.h"
#include "core/json/type_failure.h"
#include "features/memory/application/memory_actions.h"
#include "features/memory/application/memory_controller.h"
#include "features/memory/presentation/memory_view_model.h"
#include "l10n/app_localizations.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QSignalSpy>
#include <QTest>

namespace memory_devserver_test {

namespace {

using testing::str;

// Bodies are written with ' for " (moc skips files whose raw strings hold JSON quotes).
QString q(const char* text) { return QString::fromUtf8(text).replace(QLatin1Char('\''), QLatin1Char('"')); }

// The account decides what the list holds: MEM-0008 is this user's own fact, while MEM-0005 is
// another user's and is answered as not found.
const QString kSales = QStringLiteral("sales@tavrin.kz");  // English interface
// A prefix, not a whole route: the method name (list, confirm, update, delete) is appended for
// scripting and cut off again in sent().
const QString kApi = QStringLiteral("/api/method/tavrin_ai.tavrin_ai.memory_api.");

using Facts = QList<MemoryFact>;
using MemoryValue = di::AsyncValue<Facts>;

// Gives entries such as "MEM-0008:user" in the list's own order, so one comparison checks names,
// scopes and order together.
QStringList namesOf(const Facts& facts)
{
    QStringList out;
    for (const MemoryFact& f : facts)
        out << f.name + ":" + f.scope.wire();
    return out;
}

// What the sink was told, one line each: "done: text" or "failure: text".
struct Recorder {
    // The sink captures this, so a recorder has to outlive the actions that were given its sink.
    QStringList lines;
    MemoryNoticeSink sink()
    {
        return [this](const MemoryNotice& n) {
            // A notice carries an error exactly when it is marked as failed. If the two disagree,
            // the check also returns before the line is added.
            QVERIFY(n.failed == bool(n.error));
            lines << (n.failed ? "failure: " : "done: ") + n.text;
        };
    }
};

}  // namespace

// The tests climb through the layers: the repository on the bare client, the controller in its
// container, the actions that report to a sink, and at last the view model. At each level sent()
// shows what reached the server, which is how a change applied in place is told apart from one
// followed by a new read.
class MemoryIntegrationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_server = std::make_unique<testing::DevServer>(); }
    // The container gets the retry policy, so the request counts in the tests also show that
    // refused changes and failed refreshes are not repeated. The client is kept as well, for the
    // tests that use a repository without the container.
    void init()
    {
        m_server->reset();
        m_client = testing::signedInClient(m_server->url(), kSales);
        m_container = std::make_unique<di::Container>(retryPolicy);
        testing::readThrough(*m_container, m_client);
    }
    // The subscription is closed before the container it watches goes away.
    void cleanup()
    {
        m_watching.close();
        m_container.reset();
    }

    void readsEveryShapeTheServerAnswers_data();
    void readsEveryShapeTheServerAnswers();
    void changesAreSentAsTheServerReadsThem();
    void answersAreAppliedInPlaceWithoutReadingTheListAgain();
    void aRefusedChangeLeavesTheListAsItWas();
    void anAnswerThatIsNotAFactIsAServerFailure_data();
    void anAnswerThatIsNotAFactIsAServerFailure();
    void refreshKeepsTheListBehindLoadingAndFailure();
    void actionsTellTheirOutcome();
    void savingAnUnchangedTextSendsNothing();
    void viewModelShowsSectionsAndChanges();

private:
    // Starts watching the controller and waits for its first list.
    Facts loaded()
    {
        // Held in a member so that the watch lasts beyond this helper, until cleanup().
        m_watching = m_container->listen(memoryControllerProvider, [](const auto&, const auto&) {});
        // The lambda gives QVERIFY a void function to return from, since loaded() itself returns a
        // list.
        [&] { QVERIFY(testing::waitFor([&] { return state().state() == MemoryValue::State::Data; })); }();
        return list();
    }
    MemoryValue state() { return m_container->read(memoryControllerProvider); }
    // Also gives the list kept behind a loading or failed state; it is empty only when there is no
    // value or the list itself has no facts.
    Facts list() { return state().value().value_or(Facts()); }
    std::shared_ptr<MemoryController> controller() { return m_container->notifier(memoryControllerProvider); }
    // Returns a copy, which does not follow later changes, so call it again after each one. An
    // unknown name aborts the whole run, so ask only for facts that must be in the list.
    MemoryFact factNamed(const QString& name)
    {
        for (const MemoryFact& f : list())
            if (f.name == name)
                return f;
        qFatal("no fact %s", qPrintable(name));
    }
    // "METHOD path body" of every memory request, in order.
    QStringList sent()
    {
        // Requests outside the memory routes are left out. A read has no body, so its line ends in
        // a blank: "GET list ".
        QStringList out;
        for (const Json& entry : m_server->requests())
            if (str(entry["path"]).startsWith(kApi))
                out << str(entry["method"]) + " " + str(entry["path"]).mid(kApi.size()) + " " + str(entry["body"]);
        return out;
    }
    void shape(const char* name) { m_server->control("POST", QStringLiteral("/__test/memory"), Json{{"shape", name}}); }
    // Scripts the answer to the next POST of one method, once; the call after that reaches the
    // server's ordinary handling again. It has to be set before the change it is meant for.
    void answer(const char* method, int status, const QString& body)
    {
        m_server->script(Json{{"route", ("POST " + kApi + method).toStdString()}, {"status", status},
                              {"body", body.toStdString()}, {"times", 1}});
    }

    // Declared so that the subscription is destroyed first and the server last.
    std::unique_ptr<testing::DevServer> m_server;
    std::shared_ptr<FrappeClient> m_client;
    std::unique_ptr<di::Container> m_container;
    di::Subscription m_watching;
};

void MemoryIntegrationTest::readsEveryShapeTheServerAnswers_data()
{
    QTest::addColumn<QString>("shape");
    QTest::newRow("grouped, without scopes") << "grouped";
    QTest::newRow("a plain list") << "list";
    QTest::newRow("items with their scopes") << "items";
}

// The three shapes must give the same five facts: four of the company, then the user's own. For
// the grouped shape the items have no scope, so it has to come from the group they stand in.
void MemoryIntegrationTest::readsEveryShapeTheServerAnswers()
{
    QFETCH(QString, shape);
    // The fetched column hides the member function of the same name, hence this->.
    this->shape(shape.toLatin1().constData());
    const Facts facts = testing::await(MemoryRepository(m_client).fetchAll());
    QCOMPARE(namesOf(facts), (QStringList{"MEM-0001:company", "MEM-0002:company", "MEM-0003:company",
                                          "MEM-0004:company", "MEM-0008:user"}));
    const MemoryFact& first = facts.first();
    QCOMPARE(first.text, QStringLiteral("The workshop works from 8:00 to 17:00, Monday to Saturday."));
    QVERIFY(first.confirmed);
    QVERIFY(first.confirmedAt && first.createdAt && *first.confirmedAt > *first.createdAt);
    // Index 3 is MEM-0004, which is also the unconfirmed one.
    QCOMPARE(facts[3].sourceLabel, MemoryFact::noSource);  // the server gives no source
    QVERIFY(!facts[3].confirmed);
    QCOMPARE(sent(), QStringList{"GET list "});
}

void MemoryIntegrationTest::changesAreSentAsTheServerReadsThem()
{
    // Used directly, without the controller, so each answer is checked as the repository returns
    // it.
    MemoryRepository repository(m_client);
    const MemoryFact confirmed = testing::await(repository.confirmFact(QStringLiteral("MEM-0002")));
    QVERIFY(confirmed.confirmed);
    QVERIFY(confirmed.confirmedAt);
    QCOMPARE(confirmed.scope, MemoryScope::company);
    const MemoryFact updated = testing::await(repository.updateFact(QStringLiteral("MEM-0008"), QStringLiteral("Writes in Kazakh")));
    QCOMPARE(updated.text, QStringLiteral("Writes in Kazakh"));
    QCOMPARE(updated.name, QStringLiteral("MEM-0008"));
    testing::await(repository.deleteFact(QStringLiteral("MEM-0004")));
    // Bodies are compared as text, so the order of the keys counts too. An update sends the new
    // text twice, as value and as text.
    QCOMPARE(sent(), (QStringList{q("POST confirm {'name':'MEM-0002'}"),
                                  q("POST update {'name':'MEM-0008','value':'Writes in Kazakh','text':'Writes in Kazakh'}"),
                                  q("POST delete {'name':'MEM-0004'}")}));
    for (const Json& entry : m_server->requests())
        if (str(entry["method"]) == QLatin1String("POST"))
            QCOMPARE(str(entry["headers"]["content-type"]), QStringLiteral("application/json"));

    // The server holds the changes.
    const Facts now = testing::await(repository.fetchAll());
    // This list was read again from the server, so it proves that the changes were stored and not
    // merely echoed in the answers.
    QVERIFY(!namesOf(now).contains(QStringLiteral("MEM-0004:company")));
    QCOMPARE(now.last().text, QStringLiteral("Writes in Kazakh"));
}

// Three changes of three kinds, with a single list read before them. Five facts less MEM-0003
// leave four, in their old order: a confirmed or edited fact keeps its place.
void MemoryIntegrationTest::answersAreAppliedInPlaceWithoutReadingTheListAgain()
{
    const Facts before = loaded();
    QCOMPARE(before.size(), 5);

    testing::await(controller()->confirmFact(QStringLiteral("MEM-0002")));
    QVERIFY(factNamed(QStringLiteral("MEM-0002")).confirmed);
    // An empty text is a valid edit for the controller.
    testing::await(controller()->updateFact(QStringLiteral("MEM-0008"), QString()));
    QCOMPARE(factNamed(QStringLiteral("MEM-0008")).text, QString());  // an emptied text is sent as it is
    testing::await(controller()->deleteFact(QStringLiteral("MEM-0003")));

    QCOMPARE(namesOf(list()), (QStringList{"MEM-0001:company", "MEM-0002:company", "MEM-0004:company", "MEM-0008:user"}));
    QCOMPARE(state().state(), MemoryValue::State::Data);
    QCOMPARE(sent(), (QStringList{"GET list ", q("POST confirm {'name':'MEM-0002'}"),
                                  q("POST update {'name':'MEM-0008','value':'','text':''}"),
                                  q("POST delete {'name':'MEM-0003'}")}));
}

// Refusals surface as exceptions from the controller, typed by the answer: a scripted validation
// error first, then the server's own not-found. The lists are compared as whole facts, not only by
// name, so a half-applied change would show.
void MemoryIntegrationTest::aRefusedChangeLeavesTheListAsItWas()
{
    const Facts before = loaded();
    answer("delete", 417, q("{'exc_type':'ValidationError','_server_messages':'[]','exception':'frappe.exceptions.ValidationError: Fact is in use'}"));
    QVERIFY_THROWS_EXCEPTION(ValidationFailure, testing::await(controller()->deleteFact(QStringLiteral("MEM-0001"))));
    QCOMPARE(list(), before);
    QCOMPARE(state().state(), MemoryValue::State::Data);

    // A fact of another user is not found, and nothing changes either.
    QVERIFY_THROWS_EXCEPTION(NotFoundFailure, testing::await(controller()->confirmFact(QStringLiteral("MEM-0005"))));
    QCOMPARE(list(), before);
    // The list, the delete and the confirm: neither refusal was retried or followed by a new read.
    QCOMPARE(sent().size(), 3);
}

// Each row answers with status 200 but without a fact object as its message. A list that holds a
// fact does not count as one either, and the error text names the method that was called.
void MemoryIntegrationTest::anAnswerThatIsNotAFactIsAServerFailure_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("text");
    const QString confirmText = QStringLiteral("Invalid response from memory confirm.");
    const QString updateText = QStringLiteral("Invalid response from memory update.");
    QTest::newRow("confirm: a text") << "confirm" << q("{'message':'ok'}") << confirmText;
    QTest::newRow("confirm: a list") << "confirm" << q("{'message':[{'name':'MEM-0002'}]}") << confirmText;
    QTest::newRow("confirm: no message") << "confirm" << q("{}") << confirmText;
    QTest::newRow("update: null") << "update" << q("{'message':null}") << updateText;
    QTest::newRow("update: a number") << "update" << q("{'message':1}") << updateText;
}

void MemoryIntegrationTest::anAnswerThatIsNotAFactIsAServerFailure()
{
    QFETCH(QString, method);
    QFETCH(QString, body);
    QFETCH(QString, text);
    const Facts before = loaded();
    answer(method.toLatin1().constData(), 200, body);
    const QString name = QStringLiteral("MEM-0008");
    // A try block, because the message is checked as well as the type; an exception of another
    // type is not caught here and fails the test.
    try {
        if (method == QLatin1String("confirm"))
            testing::await(controller()->confirmFact(name));
        else
            testing::await(controller()->updateFact(name, QStringLiteral("x")));
        QFAIL("an answer without a fact was taken");
    } catch (const ServerFailure& e) {
        QCOMPARE(e.message(), text);
    }
    // The faulty answer must not have been applied to the list.
    QCOMPARE(list(), before);
}

void MemoryIntegrationTest::refreshKeepsTheListBehindLoadingAndFailure()
{
    const Facts first = loaded();
    QList<MemoryValue> seen;
    // Declared after the list it fills, so it is closed before that list is destroyed. Subscribing
    // does not report the current state, so what is seen begins with the refresh.
    auto watch = m_container->listen(memoryControllerProvider, [&](const auto&, const MemoryValue& next) { seen << next; });

    // A scope of the wrong type fails the whole read, not as a server failure.
    m_server->script(Json{{"route", ("GET " + kApi + "list").toStdString()}, {"status", 200},
                          {"body", q("{'message':[{'name':'A','text':'a'},{'name':'B','scope':5}]}").toStdString()},
                          {"times", 1}});
    // The second item has a number where a scope's text belongs. The first item is sound, yet it
    // is not taken alone: the read fails as a whole.
    testing::await(controller()->refresh());  // completes, does not throw
    // Exactly two states, loading and then error, and both still carry the first list.
    QCOMPARE(seen.size(), 2);
    QVERIFY(seen[0].isLoading());
    QCOMPARE(seen[0].value(), std::optional(first));
    QVERIFY(seen[1].hasError());
    QCOMPARE(seen[1].value(), std::optional(first));
    // The error is held as an exception pointer, so it is thrown again to learn its type.
    try {
        std::rethrow_exception(seen[1].error());
    } catch (const TypeFailure&) {
    } catch (...) {
        QFAIL("not a type failure");
    }

    // A change answered while the failure shows applies to the list behind it, which shows again.
    testing::await(controller()->confirmFact(QStringLiteral("MEM-0004")));
    QCOMPARE(state().state(), MemoryValue::State::Data);
    QVERIFY(factNamed(QStringLiteral("MEM-0004")).confirmed);

    testing::await(controller()->refresh());
    QCOMPARE(state().state(), MemoryValue::State::Data);
    // Only names and scopes are compared, because MEM-0004 has been confirmed since the first list
    // was taken.
    QCOMPARE(namesOf(list()), namesOf(first));
    // The first list, the failed refresh, the confirm and the second refresh make four.
    QCOMPARE(sent().size(), 4);  // a refresh is not retried
}

// Unlike the controller, the actions do not throw on a refused change: awaiting them completes,
// and the outcome goes to the sink as a notice.
void MemoryIntegrationTest::actionsTellTheirOutcome()
{
    loaded();
    const QPointer<di::Container> container(m_container.get());
    Recorder recorder;
    testing::await(MemoryActions::confirm(container, factNamed(QStringLiteral("MEM-0002")), recorder.sink()));
    QVERIFY(factNamed(QStringLiteral("MEM-0002")).confirmed);
    // Blanks at both ends are trimmed before sending, so the body below holds the bare text.
    testing::await(MemoryActions::update(container, factNamed(QStringLiteral("MEM-0008")), QStringLiteral("  Writes in Kazakh "),
                                         recorder.sink()));
    QCOMPARE(factNamed(QStringLiteral("MEM-0008")).text, QStringLiteral("Writes in Kazakh"));
    testing::await(MemoryActions::remove(container, factNamed(QStringLiteral("MEM-0001")), recorder.sink()));
    // Scripted only now, after the confirm of MEM-0002, so that it meets the confirm of MEM-0004.
    answer("confirm", 417, q("{'exc_type':'ValidationError','exception':'frappe.exceptions.ValidationError: Already reviewed'}"));
    testing::await(MemoryActions::confirm(container, factNamed(QStringLiteral("MEM-0004")), recorder.sink()));
    QCOMPARE(recorder.lines.mid(0, 3), (QStringList{"done: Fact confirmed", "done: Fact updated", "done: Fact deleted"}));
    QCOMPARE(recorder.lines.size(), 4);
    // The wording of the refusal is left open; only its kind is checked.
    QVERIFY(recorder.lines[3].startsWith(QLatin1String("failure: ")));
    QVERIFY(!factNamed(QStringLiteral("MEM-0004")).confirmed);
    QCOMPARE(sent(), (QStringList{"GET list ", q("POST confirm {'name':'MEM-0002'}"),
                                  q("POST update {'name':'MEM-0008','value':'Writes in Kazakh','text':'Writes in Kazakh'}"),
                                  q("POST delete {'name':'MEM-0001'}"), q("POST confirm {'name':'MEM-0004'}")}));
}

// The text is compared after trimming, so extra blanks or a line break at the ends still count as
// unchanged. Then there is neither a request nor a notice, since nothing was done.
void MemoryIntegrationTest::savingAnUnchangedTextSendsNothing()
{
    loaded();
    const MemoryFact fact = factNamed(QStringLiteral("MEM-0008"));
    Recorder recorder;
    testing::await(MemoryActions::update(m_container.get(), fact, fact.text, recorder.sink()));
    testing::await(MemoryActions::update(m_container.get(), fact, "  " + fact.text + "\n", recorder.sink()));
    QVERIFY(recorder.lines.isEmpty());
    QCOMPARE(sent(), QStringList{"GET list "});
}

void MemoryIntegrationTest::viewModelShowsSectionsAndChanges()
{
    MemoryViewModel view;
    // Each signal carries the text and whether it failed. Taking the entry out after each step
    // empties the spy, so the next step can again wait for a size of one.
    QSignalSpy told(&view, &MemoryViewModel::told);
    view.attach(m_container.get());
    QCOMPARE(view.phase(), QStringLiteral("loading"));
    QVERIFY(testing::waitFor([&] { return view.phase() == QLatin1String("content"); }));
    const auto names = [](RowListModel* rows) {
        QStringList out;
        for (const QVariantMap& row : rows->rows())
            out << row.value(QStringLiteral("name")).toString();
        return out;
    };
    QCOMPARE(names(view.company()), (QStringList{"MEM-0001", "MEM-0002", "MEM-0003", "MEM-0004"}));
    QCOMPARE(names(view.user()), QStringList{"MEM-0008"});
    // Row 3 is MEM-0004, the fact without a source, which shows as a dash.
    QCOMPARE(view.company()->row(3).value(QStringLiteral("sourceLabel")).toString(), QStringLiteral("\u2014"));

    view.confirm(QStringLiteral("MEM-0008"));
    // The card is busy as soon as the call returns, before the server has answered, and free again
    // by the time the outcome is told.
    QCOMPARE(view.busyNames(), QStringList{"MEM-0008"});
    QVERIFY(testing::waitFor([&] { return told.size() == 1; }));
    QCOMPARE(told.takeFirst(), (QVariantList{QStringLiteral("Fact confirmed"), false}));
    QVERIFY(view.busyNames().isEmpty());
    QVERIFY(view.user()->row(0).value(QStringLiteral("confirmed")).toBool());

    // Unchanged (but for blanks at its ends) sends nothing and leaves the card usable.
    view.update(QStringLiteral("MEM-0002"), QStringLiteral("  ") + factNamed(QStringLiteral("MEM-0002")).text + QStringLiteral(" "));
    // Checked without waiting: an update that sends nothing never leaves the card busy. The
    // request list further down has no update in it either.
    QVERIFY(view.busyNames().isEmpty());
    view.remove(QStringLiteral("MEM-0004"));
    QVERIFY(testing::waitFor([&] { return told.size() == 1; }));
    QCOMPARE(told.takeFirst(), (QVariantList{QStringLiteral("Fact deleted"), false}));
    QCOMPARE(names(view.company()), (QStringList{"MEM-0001", "MEM-0002", "MEM-0003"}));
    // One list read for the whole run so far, so the sections followed the changes without reading
    // again.
    QCOMPARE(sent(), (QStringList{"GET list ", "POST confirm {\"name\":\"MEM-0008\"}", "POST delete {\"name\":\"MEM-0004\"}"}));

    // A refused change is told in the server's words and changes nothing.
    answer("delete", 417, q("{'exc_type':'ValidationError','_server_messages':'[]','exception':'frappe.exceptions.ValidationError: Fact is in use'}"));
    view.remove(QStringLiteral("MEM-0001"));
    QVERIFY(testing::waitFor([&] { return told.size() == 1; }));
    const QVariantList refusal = told.takeFirst();
    // The second value marks the notice as a failure; the first must hold some text to show.
    QVERIFY(refusal.value(1).toBool());
    QVERIFY(!refusal.value(0).toString().isEmpty());
    // MEM-0004 is gone from the earlier step, so three company facts remain, and the refused
    // delete has not taken another.
    QCOMPARE(view.company()->count(), 3);

    // A refresh shows the loading state, not the list behind it, until the list is back.
    view.refresh();
    // The controller keeps the old list while it refreshes, so the view model has to put loading
    // ahead of a value that is still there.
    QVERIFY(testing::waitFor([&] { return view.phase() == QLatin1String("loading"); }));
    QVERIFY(testing::waitFor([&] { return view.phase() == QLatin1String("content"); }));

    // Nothing at all: the empty state, not two empty sections.
    for (const char* name : {"MEM-0001", "MEM-0002", "MEM-0003", "MEM-0008"})
        testing::await(controller()->deleteFact(QString::fromLatin1(name)));
    // These four were all that was left after MEM-0004. They are deleted through the controller,
    // not the view model, so the phase must follow the shared state, whoever changes it.
    QCOMPARE(view.phase(), QStringLiteral("empty"));
}

// No window is opened in these tests; the view model is driven directly.
TAVRIN_TEST_GUILESS_MAIN(MemoryIntegrationTest)

}  // namespace memory_devserver_test

#include "memory_devserver_test.moc"
