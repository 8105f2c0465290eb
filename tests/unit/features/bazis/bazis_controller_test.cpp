// The import screen's state: the five situations, what each step clears and keeps, the sales order
// that survives every start-over, and that only the newest upload's answer is applied (a slow
// inspection overtaken by another file, a start-over during an upload, a screen left meanwhile).
// Then what the screen shows of a state, and how a picked file is read (the size limit).

#include "core/api/frappe_exception.h"
#include "features/bazis/application/bazis_controller.h"
#include "features/bazis/application/export_picker.h"
#include "features/bazis/data/bazis_repository.h"
#include "features/bazis/presentation/bazis_import_view_model.h"
#include "l10n/app_localizations.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <qcoro/qcorotimer.h>

// Lets the enum travel through QVariant as a column of the situations table. The macro specialises
// a Qt template, so it has to stay at global scope, ahead of the test namespace.
Q_DECLARE_METATYPE(BazisSituation)

namespace bazis_controller_test {

using testing::j;

namespace {

// Answers each upload after its scripted delay with its scripted answer or failure (a product
// named after the file when nothing is scripted), and remembers what it was sent.
class ScriptedRepository : public BazisRepository {
public:
    // A default Answer means success at once with the product named after the file. When both
    // failure and json are set, the failure wins, because answerFor checks it first. Tests fill
    // this with designated initialisers, which must follow the order of these fields.
    struct Answer {
        int delayMs = 0;
        QString failure;  // a ServerFailure with this text when not empty
        QString json;     // the answer's payload; a product named after the file when empty
    };
    // One upload as the controller made it. An inspection carries no order, so its salesOrder is
    // empty; an import records exactly what it was given, including an empty order.
    struct Call {
        QString method;
        QByteArray bytes;
        QString fileName;
        std::optional<QString> salesOrder;
    };

    // The base gets a null pointer, which is enough because both uploads below are overridden and
    // answer from the script alone.
    ScriptedRepository() : BazisRepository(nullptr) {}

    // Answers are handed out first in, first out, and inspections and imports share the one queue.
    // A test must therefore script them in the order its uploads start, and let a preparatory
    // upload take its answer before queueing the one under test.
    void next(Answer answer) { m_answers.push_back(std::move(answer)); }
    const QList<Call>& calls() const { return m_calls; }

    // The parameters are taken by value so that the coroutine keeps its own copies across the
    // delay. The call is recorded before the first co_await, so it can be seen while the answer is
    // still on its way.
    QCoro::Task<BazisInspectResult> inspectSpecification(QByteArray bytes, QString fileName) const override
    {
        m_calls.append({QStringLiteral("inspect"), bytes, fileName, std::nullopt});
        const Json payload = co_await answerFor(fileName);
        // The payload goes through the real fromJson, so the controller receives a result built as
        // it would be from a server's JSON.
        co_return BazisInspectResult::fromJson(payload);
    }
    // Works like the inspection but also records the order untouched, which lets a test check what
    // the controller passed on.
    QCoro::Task<BazisImportResult> importSpecification(QByteArray bytes, QString fileName,
                                                       std::optional<QString> salesOrder) const override
    {
        m_calls.append({QStringLiteral("import"), bytes, fileName, salesOrder});
        const Json payload = co_await answerFor(fileName);
        co_return BazisImportResult::fromJson(payload);
    }

private:
    // Takes the next answer, waits, then fails or returns. A failure is thrown only after the
    // delay, so a late failure can be played as well as a late answer.
    QCoro::Task<Json> answerFor(QString fileName) const
    {
        Answer answer;
        // The answer leaves the queue before the wait. Two overlapping uploads thus get their
        // answers by the order they started, not the order they finish: with 300 ms and 10 ms
        // queued, the first upload takes 300 and the second 10.
        if (!m_answers.empty()) {
            answer = m_answers.front();
            m_answers.pop_front();
        }
        // Without a delay nothing here suspends, and the answer is ready before control returns to
        // the event loop. A test that wants to look at the state during an upload has to script a
        // delay.
        if (answer.delayMs > 0)
            co_await QCoro::sleepFor(std::chrono::milliseconds(answer.delayMs));
        if (!answer.failure.isEmpty())
            throw ServerFailure(answer.failure);
        if (!answer.json.isEmpty())
            co_return j(answer.json);
        // One payload serves both kinds of upload: a preview product has its name under 'name', an
        // imported one under 'product'. Using the file's name makes it visible which upload an
        // applied answer belongs to.
        co_return j("{'products':[{'name':'" + fileName + "','product':'" + fileName + "'}],'totals':{'products':1}}");
    }

    // Mutable because the overridden uploads are const, yet they have to consume the script and
    // add to the record.
    mutable std::deque<Answer> m_answers;
    mutable QList<Call> m_calls;
};

// A container with the scripted repository and a listener on the controller. The listener's
// callback holds this, so a Fixture must stay where it was built. Members are destroyed in reverse
// order, which ends the subscription before its container goes.
struct Fixture {
    Fixture()
    {
        // The override comes before the listen below, so that whatever the listening builds
        // already finds the scripted repository. The members have been initialised by now,
        // although repository is declared after container.
        container.overrideWithValue(bazisRepositoryProvider, std::static_pointer_cast<BazisRepository>(repository));
        // The screen's watch: the controller lives while someone listens.
        watch.emplace(container.listen(bazisControllerProvider,
                                       [this](const auto&, const BazisScreenState&) { ++changes; }));
    }
    std::shared_ptr<BazisController> controller() { return container.notifier(bazisControllerProvider); }
    // Returns a copy of the state at this moment; after a further step a test has to call it again
    // to see the change.
    BazisScreenState state() { return container.read(bazisControllerProvider); }

    di::Container container;
    std::shared_ptr<ScriptedRepository> repository = std::make_shared<ScriptedRepository>();
    // Optional so that a test can end the watch early with reset(), as when the screen is left.
    std::optional<di::Subscription> watch;
    // Counts the notifications, not the differences in value, so a test can prove that a call did
    // not even announce a state.
    int changes = 0;
};

// Names the upload whose answer is in the preview, given the repository's default payload. No
// result and a result without products both give "none", so the comparison fails readably instead
// of reading an empty list.
QString firstProductOf(const BazisScreenState& state)
{
    if (!state.inspectResult || state.inspectResult->products.isEmpty())
        return QStringLiteral("none");
    return state.inspectResult->products.first().name;
}

}  // namespace

// Qt Test runs the private slots; one ending in _data is not a test itself but fills the rows for
// the slot it is named after, so the two names must change together. The tests share no state:
// those that need a controller build their own Fixture.
class BazisControllerTest : public QObject {
    Q_OBJECT

private slots:
    void situations_data();
    void situations();
    void copyWithClearsWinOverValues();
    void aLoadedFileIsInspectedAndPreviewed();
    void aFailedInspectionKeepsTheFile();
    void anImportSendsThePreviewedFileForTheOrder();
    void aFailedImportKeepsThePreviewAndTheNextAttemptClearsTheError();
    void noImportWithoutAFile();
    void theSalesOrderIsSetOnceAndSurvivesStartingOver();
    void aSlowInspectionOvertakenByAnotherFileIsDropped();
    void answersAfterAStartOverAreDropped_data();
    void answersAfterAStartOverAreDropped();
    void anAnswerAfterTheScreenWasLeftIsDropped();
    void screenContent_data();
    void screenContent();
    void unreportedProducts_data();
    void unreportedProducts();
    void aFileOverTheLimitIsNotRead_data();
    void aFileOverTheLimitIsNotRead();
    void pickFailureTexts_data();
    void pickFailureTexts();
};

void BazisControllerTest::situations_data()
{
    QTest::addColumn<bool>("inspecting");
    QTest::addColumn<bool>("inspected");
    QTest::addColumn<bool>("importing");
    QTest::addColumn<bool>("imported");
    QTest::addColumn<BazisSituation>("situation");
    QTest::newRow("choosing") << false << false << false << false << BazisSituation::choosing;
    QTest::newRow("inspecting") << true << false << false << false << BazisSituation::inspecting;
    QTest::newRow("preview") << false << true << false << false << BazisSituation::preview;
    // The preview's result is still there during an import, so the importing flag has to count for
    // more than the result.
    QTest::newRow("importing") << false << true << true << false << BazisSituation::importing;
    QTest::newRow("imported") << false << true << false << true << BazisSituation::imported;
    // Both busy flags are set here and there is no preview, a mix chosen only to show the
    // precedence: an import result decides the situation whatever else is set.
    QTest::newRow("an import result wins") << true << false << true << true << BazisSituation::imported;
}

void BazisControllerTest::situations()
{
    QFETCH(bool, inspecting);
    QFETCH(bool, inspected);
    QFETCH(bool, importing);
    QFETCH(bool, imported);
    QFETCH(BazisSituation, situation);
    BazisScreenState state;
    state.isInspecting = inspecting;
    state.isImporting = importing;
    // Only the presence of a result matters to the situation, so an empty one will do.
    if (inspected)
        state.inspectResult = BazisInspectResult{};
    if (imported)
        state.importResult = BazisImportResult{};
    QCOMPARE(situationOf(state), situation);
}

void BazisControllerTest::copyWithClearsWinOverValues()
{
    BazisScreenState state;
    state.salesOrder = QStringLiteral("SO-1");
    state.inspectError = QStringLiteral("old");
    // Two fields get a value and a clear flag in the same call. The expected outcome is that the
    // flag wins: the new inspectResult is dropped, and clearErrors removes both the old
    // inspectError and the "new" importError passed alongside it.
    const BazisScreenState next = state.copyWith({.filename = QStringLiteral("a.xml"),
                                                  .inspectResult = BazisInspectResult{},
                                                  .importError = QStringLiteral("new"),
                                                  .clearInspectResult = true,
                                                  .clearErrors = true});
    // The filename has no clear flag set against it, so its value is taken over, while the order,
    // which is not mentioned at all, carries over from the old state.
    QCOMPARE(next.filename, std::optional<QString>("a.xml"));
    QVERIFY(!next.inspectResult);
    QVERIFY(!next.inspectError && !next.importError);
    QCOMPARE(next.salesOrder, std::optional<QString>("SO-1"));
    // None leaves a field as it is.
    QCOMPARE(next.copyWith({}), next);
}

// Follows one upload from start to preview, beginning with a state that still holds the leftovers
// of an earlier import.
void BazisControllerTest::aLoadedFileIsInspectedAndPreviewed()
{
    Fixture f;
    auto controller = f.controller();
    BazisScreenState before;
    before.importResult = BazisImportResult{};
    before.importError = QStringLiteral("earlier import failed");
    before.inspectError = QStringLiteral("earlier inspection failed");
    controller->setState(before);

    // The delay keeps the inspection in flight long enough for the checks between the call and the
    // await.
    f.repository->next({.delayMs = 50});
    // A QCoro task starts running when it is called and returns at its first real suspension. By
    // the next line loadFile has therefore done everything that precedes the wait for the
    // repository.
    QCoro::Task<void> load = controller->loadFile("<a/>", QStringLiteral("Шкаф.xml"));
    // Cleared at once, before the server answers.
    QCOMPARE(situationOf(f.state()), BazisSituation::inspecting);
    QVERIFY(!f.state().importResult && !f.state().importError && !f.state().inspectError);
    // The bytes are in the state from the start, not only after a good answer; a later import
    // takes them from there.
    QCOMPARE(f.state().fileBytes, std::optional<QByteArray>("<a/>"));
    // The task can only be moved, and awaiting it to the end makes sure the answer has been
    // applied before the checks below.
    testing::await(std::move(load));

    QCOMPARE(situationOf(f.state()), BazisSituation::preview);
    QCOMPARE(firstProductOf(f.state()), QString("Шкаф.xml"));
    // One load makes exactly one upload, and the bytes reach the repository unaltered.
    QCOMPARE(f.repository->calls().size(), 1);
    QCOMPARE(f.repository->calls().first().bytes, QByteArray("<a/>"));
}

// The refusal ends up as a text in the state. The situation falls back to choosing although the
// file is still held, so choosing does not imply that there is no file.
void BazisControllerTest::aFailedInspectionKeepsTheFile()
{
    Fixture f;
    f.repository->next({.failure = QStringLiteral("Строка 3: нет изделий")});
    testing::await(f.controller()->loadFile("x", QStringLiteral("a.txt")));
    const BazisScreenState state = f.state();
    QCOMPARE(situationOf(state), BazisSituation::choosing);
    QCOMPARE(state.inspectError, std::optional<QString>("Строка 3: нет изделий"));
    QVERIFY(state.hasFile());
    QVERIFY(!state.isInspecting && !state.inspectResult);
}

void BazisControllerTest::anImportSendsThePreviewedFileForTheOrder()
{
    Fixture f;
    auto controller = f.controller();
    controller->setSalesOrder(QStringLiteral(" SO-2026-00007 "));
    // Nothing is scripted yet, so this inspection gets the default answer. Queueing the delayed
    // answer first would give it to the inspection, and the import would finish before it could be
    // observed.
    testing::await(controller->loadFile("bytes", QStringLiteral("b.xml")));
    f.repository->next({.delayMs = 30});
    QCoro::Task<void> import = controller->importSpecification();
    QCOMPARE(situationOf(f.state()), BazisSituation::importing);
    // The preview stays during the import and, as checked again below, after it.
    QVERIFY(f.state().inspectResult);
    testing::await(std::move(import));

    QCOMPARE(situationOf(f.state()), BazisSituation::imported);
    QVERIFY(f.state().inspectResult);
    // The last call is the import, the first one having been the inspection. Its bytes and file
    // name were not passed to importSpecification, so they must have come from the state.
    const auto call = f.repository->calls().last();
    QCOMPARE(call.method, QString("import"));
    QCOMPARE(call.bytes, QByteArray("bytes"));
    QCOMPARE(call.fileName, QString("b.xml"));
    // Trimming is the repository's: the controller hands the order on as it holds it.
    QCOMPARE(call.salesOrder, std::optional<QString>(" SO-2026-00007 "));
}

void BazisControllerTest::aFailedImportKeepsThePreviewAndTheNextAttemptClearsTheError()
{
    Fixture f;
    auto controller = f.controller();
    testing::await(controller->loadFile("bytes", QStringLiteral("b.xml")));
    // Queued after the load has finished, so the import is the upload that fails. The preview
    // survives it, which is what makes a second attempt possible without picking the file again.
    f.repository->next({.failure = QStringLiteral("Заказ SO-9 не найден")});
    testing::await(controller->importSpecification());
    QCOMPARE(situationOf(f.state()), BazisSituation::preview);
    QCOMPARE(f.state().importError, std::optional<QString>("Заказ SO-9 не найден"));

    f.repository->next({.delayMs = 30});
    QCoro::Task<void> again = controller->importSpecification();
    // Checked while the second import is still waiting: the old error goes when the attempt
    // starts, not when it succeeds.
    QVERIFY(!f.state().importError);
    testing::await(std::move(again));
    QCOMPARE(situationOf(f.state()), BazisSituation::imported);
}

// Without a file the import does nothing at all: the state is equal, no listener was notified and
// the repository was not called. The state alone would not show a needless notification.
void BazisControllerTest::noImportWithoutAFile()
{
    Fixture f;
    const BazisScreenState before = f.state();
    const int changes = f.changes;
    testing::await(f.controller()->importSpecification());
    QCOMPARE(f.state(), before);
    QCOMPARE(f.changes, changes);
    QVERIFY(f.repository->calls().isEmpty());
}

void BazisControllerTest::theSalesOrderIsSetOnceAndSurvivesStartingOver()
{
    Fixture f;
    auto controller = f.controller();
    controller->setSalesOrder(QStringLiteral("SO-1"));
    const int changes = f.changes;
    // Setting the same order again must not notify, and an empty order must not erase the one
    // already set. One count taken before both calls covers the two cases.
    controller->setSalesOrder(QStringLiteral("SO-1"));
    controller->setSalesOrder(std::nullopt);
    QCOMPARE(f.changes, changes);
    QCOMPARE(f.state().salesOrder, std::optional<QString>("SO-1"));

    testing::await(controller->loadFile("bytes", QStringLiteral("b.xml")));
    testing::await(controller->importSpecification());
    controller->reset();
    // Comparing with a fresh state that has only the order set checks every field that takes part
    // in the comparison, so a file, result or error left behind by reset() would show up.
    BazisScreenState expected;
    expected.salesOrder = QStringLiteral("SO-1");
    QCOMPARE(f.state(), expected);
}

void BazisControllerTest::aSlowInspectionOvertakenByAnotherFileIsDropped()
{
    Fixture f;
    auto controller = f.controller();
    // The first load gets 300 ms and the second 10 ms, so the answers arrive in the reverse order
    // of the uploads.
    f.repository->next({.delayMs = 300});
    f.repository->next({.delayMs = 10});
    QCoro::Task<void> slow = controller->loadFile("first", QStringLiteral("first.xml"));
    QCoro::Task<void> fast = controller->loadFile("second", QStringLiteral("second.xml"));
    // The fast load is awaited first, while the slow one has most of its 300 ms left. Awaiting the
    // slow one afterwards guarantees that its answer really came in before the preview is checked
    // again.
    testing::await(std::move(fast));
    QCOMPARE(firstProductOf(f.state()), QString("second.xml"));
    testing::await(std::move(slow));
    // The first file's answer came last and was dropped: the preview is the bytes an import sends.
    QCOMPARE(firstProductOf(f.state()), QString("second.xml"));
    QCOMPARE(f.state().fileBytes, std::optional<QByteArray>("second"));
    QCOMPARE(situationOf(f.state()), BazisSituation::preview);

    // So is a failure of an overtaken file.
    f.repository->next({.delayMs = 200, .failure = QStringLiteral("late")});
    // An explicit default answer: the fourth file succeeds at once while the third still has its
    // 200 ms to go before failing.
    f.repository->next({});
    QCoro::Task<void> failing = controller->loadFile("third", QStringLiteral("third.xml"));
    testing::await(controller->loadFile("fourth", QStringLiteral("fourth.xml")));
    testing::await(std::move(failing));
    // The late failure must leave no error either, or the fourth file's preview would stand beside
    // the third file's message.
    QVERIFY(!f.state().inspectError);
    QCOMPARE(firstProductOf(f.state()), QString("fourth.xml"));
}

void BazisControllerTest::answersAfterAStartOverAreDropped_data()
{
    QTest::addColumn<bool>("duringImport");
    QTest::addColumn<bool>("failing");
    QTest::newRow("inspection answer") << false << false;
    QTest::newRow("inspection failure") << false << true;
    QTest::newRow("import answer") << true << false;
    QTest::newRow("import failure") << true << true;
}

void BazisControllerTest::answersAfterAStartOverAreDropped()
{
    QFETCH(bool, duringImport);
    QFETCH(bool, failing);
    Fixture f;
    auto controller = f.controller();
    controller->setSalesOrder(QStringLiteral("SO-1"));
    // This first load runs to its end before the delayed answer is queued, so that answer is left
    // for the upload under test in all four rows.
    if (duringImport)
        testing::await(controller->loadFile("bytes", QStringLiteral("b.xml")));
    // An empty failure text means success, so one line scripts both the answers and the failures.
    f.repository->next({.delayMs = 100, .failure = failing ? QStringLiteral("late") : QString()});
    QCoro::Task<void> upload =
        duringImport ? controller->importSpecification() : controller->loadFile("bytes", QStringLiteral("b.xml"));
    // The start-over falls between the upload's start and its answer 100 ms later. Awaiting the
    // task then lets that answer arrive at a state that has already been cleared.
    controller->reset();
    testing::await(std::move(upload));
    // A late answer would leave a result, a late failure an error text; comparing the whole state
    // catches both, and also a busy flag that was not taken back.
    BazisScreenState expected;
    expected.salesOrder = QStringLiteral("SO-1");
    QCOMPARE(f.state(), expected);
}

void BazisControllerTest::anAnswerAfterTheScreenWasLeftIsDropped()
{
    Fixture f;
    f.repository->next({.delayMs = 100});
    QCoro::Task<void> load = f.controller()->loadFile("bytes", QStringLiteral("b.xml"));
    // The screen goes: nothing watches the controller, and it is released.
    f.watch.reset();
    // Runs the event loop for 20 of the 100 ms, so that the controller's release can happen while
    // the answer is still pending. The task must then still finish without its controller being
    // watched.
    testing::spin(20);
    testing::await(std::move(load));
    // Opened again, the screen starts afresh.
    QCOMPARE(f.state(), BazisScreenState{});
}

// The rows describe the state as text, which keeps them short. In these rows starting over is
// offered as soon as a file is held, and the header's pick only in a preview, including one whose
// import was refused.
void BazisControllerTest::screenContent_data()
{
    // A state as "file|inspecting|preview|importing|imported|inspectError|importError" ("-" = none).
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("situation");
    QTest::addColumn<bool>("canStartOver");
    QTest::addColumn<bool>("headerPicks");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("alert");  // the inspection's or the import's, whichever shows
    QTest::newRow("opened") << "-|0|0|0|0|-|-" << "en" << "choosing" << false << false << "" << "";
    QTest::newRow("reading") << "a.xml|1|0|0|0|-|-" << "en" << "inspecting" << true << false << "" << "";
    QTest::newRow("inspection refused") << "a.xml|0|0|0|0|Строка 2: нет изделия|-" << "en" << "choosing" << true << false
                                        << "" << "Строка 2: нет изделия";
    // The error here is a single space, not "-", so it is present but blank; the alert then falls
    // back to the general text in the chosen language.
    QTest::newRow("refusal without words") << "a.xml|0|0|0|0| |-" << "ru" << "choosing" << true << false << ""
                                           << "Что-то пошло не так.";
    // Operations are 0 because the payload's totals leave them out. Parts appear as 1205, without
    // a grouping mark.
    QTest::newRow("preview") << "a.xml|0|1|0|0|-|-" << "en" << "preview" << true << true
                             << "Products: 2 · Parts: 1205 · Materials: 3 · Operations: 0" << "";
    QTest::newRow("preview in Kazakh") << "a.xml|0|1|0|0|-|-" << "kk" << "preview" << true << true
                                       << "Бұйымдар: 2 · Бөлшектер: 1205 · Материалдар: 3 · Операциялар: 0" << "";
    QTest::newRow("import refused") << "a.xml|0|1|0|0|-|Заказ не найден" << "ru" << "preview" << true << true
                                    << "Изделий: 2 · Деталей: 1205 · Материалов: 3 · Операций: 0" << "Заказ не найден";
    QTest::newRow("importing: no header pick") << "a.xml|0|1|1|0|-|-" << "en" << "importing" << true << false
                                               << "Products: 2 · Parts: 1205 · Materials: 3 · Operations: 0" << "";
    QTest::newRow("imported") << "a.xml|0|1|0|1|-|-" << "en" << "imported" << true << false
                              << "Products: 2 · Parts: 1205 · Materials: 3 · Operations: 0" << "";
}

void BazisControllerTest::screenContent()
{
    QFETCH(QString, state);
    QFETCH(QString, language);
    QFETCH(QString, situation);
    QFETCH(bool, canStartOver);
    QFETCH(bool, headerPicks);
    QFETCH(QString, summary);
    QFETCH(QString, alert);
    const QStringList f = state.split('|');
    // Only "-" stands for no value; an empty or blank field would be kept as an error that is
    // present.
    const auto value = [](const QString& field) { return field == "-" ? std::nullopt : std::optional<QString>(field); };
    BazisScreenState s;
    if (f[0] != "-") {
        s.filename = f[0];
        s.fileBytes = QByteArray("x");
    }
    s.isInspecting = f[1] == "1";
    // The materials total is given as the text '3' on purpose, so the summary also shows that a
    // number written as text is read.
    if (f[2] == "1")
        s.inspectResult = BazisInspectResult::fromJson(
            j("{'products':[{'name':'A'},{'name':'B'}],'totals':{'products':2,'parts':1205,'materials':'3'}}"));
    s.isImporting = f[3] == "1";
    // The server reports only A of the previewed A and B, so B has to turn up among the unreported
    // products below.
    if (f[4] == "1")
        s.importResult = BazisImportResult::fromJson(j("{'products':[{'product':'A'}]}"));
    s.inspectError = value(f[5]);
    s.importError = value(f[6]);

    const BazisImportContent content = BazisImportContent::of(s, *lookupAppLocalizations(language));
    QCOMPARE(content.situation, situation);
    QCOMPARE(content.canStartOver, canStartOver);
    QCOMPARE(content.headerPicks, headerPicks);
    QCOMPARE(content.summary, summary);
    // The table has one column for both errors: the inspection's is compared if there is one, the
    // import's otherwise.
    QCOMPARE(content.inspectError.isEmpty() ? content.importError : content.inspectError, alert);
    QCOMPARE(content.fileName, f[0] == "-" ? QString() : f[0]);
    if (f[2] == "1")
        QCOMPARE(content.previewProducts, (QStringList{"A", "B"}));
    if (f[4] == "1") {
        QCOMPARE(content.importedProducts, QStringList{"A"});
        QCOMPARE(content.unreportedProducts, QStringList{"B"});
    }
}

void BazisControllerTest::unreportedProducts_data()
{
    QTest::addColumn<QStringList>("previewed");
    QTest::addColumn<QStringList>("reported");
    QTest::addColumn<QStringList>("unreported");
    QTest::newRow("all reported, in another order") << QStringList{"A", "B"} << QStringList{"B", "A"} << QStringList{};
    QTest::newRow("one of two missing") << QStringList{"Кухня", "Шкаф"} << QStringList{"Кухня"} << QStringList{"Шкаф"};
    // Names are matched one for one, not as a set. The reported A pairs with one of the two
    // previewed, B with B, and the second A remains.
    QTest::newRow("a name twice needs two reports") << QStringList{"A", "A", "B"} << QStringList{"A", "B"}
                                                    << QStringList{"A"};
    // A product without a name is still listed, as a dash, so that it is not lost from the
    // warning.
    QTest::newRow("nothing reported") << QStringList{"A", ""} << QStringList{} << QStringList{"A", "—"};
    // C was not in the preview and is ignored: the comparison goes from the preview to the report
    // only.
    QTest::newRow("more reported than previewed") << QStringList{"A"} << QStringList{"A", "C"} << QStringList{};
}

void BazisControllerTest::unreportedProducts()
{
    QFETCH(QStringList, previewed);
    QFETCH(QStringList, reported);
    QFETCH(QStringList, unreported);
    BazisInspectResult preview;
    for (const QString& name : previewed)
        preview.products.append(BazisProduct{name});
    BazisImportResult made;
    for (const QString& name : reported) {
        BazisImportedProduct product;
        product.product = name;
        made.products.append(product);
    }
    QCOMPARE(bazisUnreportedProducts(preview, made), unreported);
}

void BazisControllerTest::aFileOverTheLimitIsNotRead_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("tooLarge");
    // The limit itself is still allowed: with a limit of 8, a file of 8 bytes is read and one of 9
    // is refused.
    QTest::newRow("at the limit") << 8 << false;
    QTest::newRow("one byte over") << 9 << true;
}

// One body covers both rows. Reading without an exception is accepted only when the file fits, and
// the exception only when it does not, so neither path can pass by accident.
void BazisControllerTest::aFileOverTheLimitIsNotRead()
{
    QFETCH(int, size);
    QFETCH(bool, tooLarge);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Кухня.xml"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(size, 'x'));
    // Closing writes out what QFile has buffered; without it the size on disk could still be short
    // when the file is read.
    file.close();
    try {
        // The limit is a parameter, so a few bytes are enough here and no file near
        // ExportPicker::maxBytes is needed.
        const PickedExport picked = readExportFile(path, 8);
        QVERIFY(!tooLarge);
        // The result carries the bare file name, not the path in the temporary directory.
        QCOMPARE(picked, (PickedExport{QStringLiteral("Кухня.xml"), QByteArray(size, 'x')}));
    } catch (const ExportFileTooLarge& e) {
        QVERIFY(tooLarge);
        QCOMPARE(e.fileName(), QString("Кухня.xml"));
        QCOMPARE(e.limitBytes(), qint64(8));
    }
    // A file that is not there is a different failure from one that is too large, and the user is
    // told something different for it.
    QVERIFY_THROWS_EXCEPTION(PlatformPickerFailure, readExportFile(dir.filePath(QStringLiteral("gone.xml")), 8));
}

void BazisControllerTest::pickFailureTexts_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("failure");  // 0 too large, 1 the platform's, 2 a server's
    QTest::addColumn<QString>("text");
    QTest::newRow("too large, en") << "en" << 0 << "The file Кухня.xml is larger than 50 MB.";
    QTest::newRow("too large, ru") << "ru" << 0 << "Файл Кухня.xml больше 50 МБ.";
    QTest::newRow("too large, kk") << "kk" << 0 << "Кухня.xml файлы 50 МБ-тан үлкен.";
    // The platform's own message is not shown; the user gets the general text instead. A server's
    // words, in the row below, are shown as they came, whatever the language.
    QTest::newRow("the platform's, ru") << "ru" << 1 << "Что-то пошло не так.";
    QTest::newRow("a server's own words") << "en" << 2 << "Диск недоступен";
}

void BazisControllerTest::pickFailureTexts()
{
    QFETCH(QString, language);
    QFETCH(int, failure);
    QFETCH(QString, text);
    // The failures are wrapped without being thrown, which gives bazisPickFailureText the same
    // kind of pointer a catch block would hand it.
    std::exception_ptr error;
    if (failure == 0)
        error = std::make_exception_ptr(ExportFileTooLarge(QStringLiteral("Кухня.xml"), ExportPicker::maxBytes));
    else if (failure == 1)
        error = std::make_exception_ptr(PlatformPickerFailure(QStringLiteral("no_file_picker"), QStringLiteral("No file dialog is open.")));
    else
        error = std::make_exception_ptr(ValidationFailure(QStringLiteral("Диск недоступен")));
    QCOMPARE(bazisPickFailureText(error, *lookupAppLocalizations(language)), text);
}

TAVRIN_TEST_GUILESS_MAIN(BazisControllerTest)

}  // namespace bazis_controller_test

#include "bazis_controller_test.moc"
