// The Bazis uploads against the stand-in server: what the inspection and the import send (only the
// file, under its name, bytes unchanged; the order trimmed before the file), the answers' shapes,
// what is refused before anything is sent, and the server's refusals as the user reads them.

#include "../api/signed_in_client.h"
#include "core/api/api_providers.h"
#include "core/api/frappe_exception.h"
#include "features/bazis/application/bazis_controller.h"
#include "features/bazis/data/bazis_repository.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QFile>
#include <QTest>

namespace bazis_devserver_test {

namespace {

using testing::str;

// Both paths serve twice: `answer` scripts replies for them and `requestsTo` looks them up in the
// server's log. They must match what the repository posts to. With a wrong path the log lookup
// would come back empty, and the check in `refusedBeforeSending` that nothing was sent would pass
// without proving anything.
const QString kInspect = QStringLiteral("/api/method/tavrin_manufacturing.api.bazis.inspect");
const QString kImport = QStringLiteral("/api/method/tavrin_manufacturing.api.bazis.import_specification");

QByteArray fixture(const char* name)
{
    QFile file(QStringLiteral(TAVRIN_SOURCE_DIR "/tests/fixtures/bazis/") + QString::fromLatin1(name));
    // A missing file throws instead of giving empty bytes, because empty bytes are themselves a
    // tested input, refused as «Пустой файл.».
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing fixture");
    return file.readAll();
}

// Runs the task to its end and turns a `FrappeException` into one line of text, the kind as a
// prefix and then the message, so a table row can state both as a single string. Other exception
// types pass through to the caller. A task that succeeds gives "no failure", which makes a missing
// refusal show up as a readable mismatch.
template <class T>
QString failureOf(QCoro::Task<T> task)
{
    try {
        testing::await(std::move(task));
    } catch (const FrappeException& e) {
        const bool validation = e.kind() == FrappeException::Kind::Validation;
        const bool server = e.kind() == FrappeException::Kind::Server;
        return QString::fromLatin1(validation ? "ValidationFailure: " : server ? "ServerFailure: " : "other: ") + e.message();
    }
    return QStringLiteral("no failure");
}

// The parts of a multipart body, "name" or "name; filename=..." with its content, in order.
QStringList partsOf(const QByteArray& body)
{
    QStringList out;
    // The boundary is not known beforehand, so it is taken from the body itself: the first line,
    // without its line break, is the delimiter that stands before each part.
    const qsizetype lineEnd = body.indexOf("\r\n");
    const QByteArray delimiter = body.left(lineEnd);
    qsizetype at = lineEnd + 2;
    while (at < body.size()) {
        const qsizetype next = body.indexOf(delimiter, at);
        if (next < 0)
            break;
        // The two bytes dropped at the end are the line break before the next delimiter. It
        // belongs to the multipart framing, and keeping it would make file content look two bytes
        // longer than what was sent.
        const QByteArray part = body.mid(at, next - at - 2);
        const qsizetype headEnd = part.indexOf("\r\n\r\n");
        const QByteArray head = part.left(headEnd);
        const qsizetype name = head.indexOf("name=\"");
        // The text after `name="` is kept up to the end of the part's headers and its quotes are
        // removed, so `name="file"; filename="a.txt"` becomes `file; filename=a.txt`. A header
        // following the name would stay in the result and fail an exact comparison.
        out << QString::fromUtf8(head.mid(name + 6).replace("\"", "")) + QStringLiteral(" = ")
                   + QString::fromUtf8(part.mid(headEnd + 4));
        at = next + delimiter.size() + 2;
        // Two dashes right after a delimiter mark the end of the whole body, so no part follows.
        if (body.mid(next + delimiter.size(), 2) == "--")
            break;
    }
    return out;
}

}  // namespace

class BazisDevserverTest : public QObject {
    Q_OBJECT

private slots:
    // One server serves the whole class. Qt Test calls `init` before each data row as well as each
    // plain test, so the log and the drafts start afresh every time, and a row can expect exactly
    // one request.
    void initTestCase() { m_server = std::make_unique<testing::DevServer>(); }
    void init()
    {
        m_server->reset();
        m_container = std::make_unique<di::Container>();
        m_container->overrideWithValue(frappeClientProvider, testing::signedInClient(m_server->url(), "manager@tavrin.kz"));
    }
    void cleanup() { m_container.reset(); }

    void theInspectionSendsOnlyTheFileUnderItsName_data();
    void theInspectionSendsOnlyTheFileUnderItsName();
    void theImportSendsTheOrderTrimmedBeforeTheFile_data();
    void theImportSendsTheOrderTrimmedBeforeTheFile();
    void importingAgainUpdatesTheDraft();
    void answersAreReadFromMessageElseData_data();
    void answersAreReadFromMessageElseData();
    void refusedBeforeSending_data();
    void refusedBeforeSending();
    void aServerRefusalNamesItsLine();
    void theFlowSendsThePreviewedBytesForTheOrder();

private:
    std::shared_ptr<BazisRepository> repository() { return m_container->read(bazisRepositoryProvider); }
    // Scripts one reply for the next POST to the route. Bodies are written with single quotes for
    // legibility and turned into JSON here, so a body cannot contain an apostrophe of its own. The
    // replacement works in place, hence the copy of the const argument.
    void answer(const QString& route, int status, const QString& body)
    {
        QString text = body;
        m_server->script(Json{{"route", (QStringLiteral("POST ") + route).toStdString()}, {"status", status},
                              {"body", text.replace(QLatin1Char('\''), QLatin1Char('"')).toStdString()}, {"times", 1}});
    }
    // Lists the inspections first and then the imports, whatever order they arrived in, so it
    // suits counting and emptiness checks but not checks of sequence.
    QList<Json> uploads()
    {
        QList<Json> out = m_server->requestsTo(kInspect);
        out += m_server->requestsTo(kImport);
        return out;
    }

    std::unique_ptr<testing::DevServer> m_server;
    std::unique_ptr<di::Container> m_container;
};

void BazisDevserverTest::theInspectionSendsOnlyTheFileUnderItsName_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("sentName");  // as the form writes it: a quote as %22
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("products");
    QTest::newRow("xml with a Cyrillic name") << "Кухня «Прима».xml" << "Кухня «Прима».xml" << fixture("kitchen.xml")
                                              << QStringList{"Кухня «Прима»", "Шкаф-купе 1800"};
    // `partsOf` strips quotes, yet a quote sent unescaped would still be caught: the name would
    // read `Шкаф ШП.txt` and not `Шкаф %22ШП%22.txt`.
    QTest::newRow("txt with a quote") << "Шкаф \"ШП\".txt" << "Шкаф %22ШП%22.txt" << fixture("wardrobe.txt")
                                      << QStringList{"Шкаф в прихожую"};
}

void BazisDevserverTest::theInspectionSendsOnlyTheFileUnderItsName()
{
    QFETCH(QString, fileName);
    QFETCH(QString, sentName);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, products);
    const BazisInspectResult result = testing::await(repository()->inspectSpecification(bytes, fileName));
    QStringList names;
    for (const BazisProduct& product : result.products)
        names << product.name;
    QCOMPARE(names, products);

    const QList<Json> log = m_server->requestsTo(kInspect, QStringLiteral("POST"));
    QCOMPARE(log.size(), 1);
    const QStringList parts = partsOf(QByteArray::fromStdString(log.first()["body"].get<std::string>()));
    // Comparing the whole list, not searching it, is what shows that no other field went along
    // with the file.
    QCOMPARE(parts, QStringList{"file; filename=" + sentName + " = " + QString::fromUtf8(bytes)});
}

void BazisDevserverTest::theImportSendsTheOrderTrimmedBeforeTheFile_data()
{
    QTest::addColumn<std::optional<QString>>("salesOrder");
    QTest::addColumn<QStringList>("fields");  // the parts before the file
    QTest::addColumn<QString>("recorded");    // the order the answer ties the products to
    // No order, an empty one and a blank one must all leave the field out entirely; a
    // `sales_order` part with an empty value would add an entry to the list and fail the row.
    QTest::newRow("none") << std::optional<QString>() << QStringList{} << "";
    QTest::newRow("empty") << std::optional<QString>("") << QStringList{} << "";
    QTest::newRow("blank") << std::optional<QString>("   ") << QStringList{} << "";
    QTest::newRow("trimmed") << std::optional<QString>(" SO-2026-00028 ") << QStringList{"sales_order = SO-2026-00028"}
                             << "SO-2026-00028";
}

void BazisDevserverTest::theImportSendsTheOrderTrimmedBeforeTheFile()
{
    QFETCH(std::optional<QString>, salesOrder);
    QFETCH(QStringList, fields);
    QFETCH(QString, recorded);
    const QByteArray bytes = fixture("wardrobe.txt");
    const BazisImportResult made =
        testing::await(repository()->importSpecification(bytes, QStringLiteral("wardrobe.txt"), salesOrder));
    QCOMPARE(made.products.size(), 1);
    // An absent order and an empty one both count as "" here, so the first three rows accept
    // either form in the answer.
    QCOMPARE(made.products.first().salesOrder.value_or(QString()), recorded);
    QCOMPARE(made.products.first().bomStatus, QString("created"));
    QCOMPARE(made.products.first().operations, (QStringList{"Раскрой", "Присадка"}));

    const QList<Json> log = m_server->requestsTo(kImport, QStringLiteral("POST"));
    QCOMPARE(log.size(), 1);
    // The expected list starts with the order field, if there is one, and the file is appended
    // last, so the comparison checks the sequence of the parts too.
    QStringList expected = fields;
    expected << "file; filename=wardrobe.txt = " + QString::fromUtf8(bytes);
    QCOMPARE(partsOf(QByteArray::fromStdString(log.first()["body"].get<std::string>())), expected);
}

void BazisDevserverTest::importingAgainUpdatesTheDraft()
{
    const QByteArray bytes = fixture("kitchen.xml");
    testing::await(repository()->importSpecification(bytes, QStringLiteral("kitchen.xml"), std::nullopt));
    // The server is not reset between the two imports, so the second finds the draft left by the
    // first. The same bytes then give an update where a first import reports "created".
    const BazisImportResult again =
        testing::await(repository()->importSpecification(bytes, QStringLiteral("kitchen.xml"), std::nullopt));
    QCOMPARE(again.products.size(), 2);
    QVERIFY(again.products.first().isUpdated());
    QCOMPARE(again.products.first().materialsWithoutQuantity, QStringList{"Петля Blum Clip top"});
    QCOMPARE(again.products.first().operationsAwaitingWorkstation, QStringList{"Фрезеровка ручек"});
}

void BazisDevserverTest::answersAreReadFromMessageElseData_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("outcome");  // the first product's name, or the failure
    // `%1` stands for the action, filled in with "inspect" or "import" when the outcome is
    // compared, so one row covers both calls.
    const QString unexpected = "ServerFailure: Failed to %1 Bazis specification: unexpected response from server.";
    // Each product carries its label under both keys because the inspection is checked by `name`
    // and the import by `product`.
    QTest::newRow("message") << "{'message':{'products':[{'name':'M','product':'M'}]}}" << "M";
    QTest::newRow("data without message") << "{'data':{'products':[{'name':'D','product':'D'}]}}" << "D";
    QTest::newRow("null message falls to data") << "{'message':null,'data':{'products':[{'name':'D','product':'D'}]}}"
                                                << "D";
    QTest::newRow("doubly wrapped") << "{'message':{'message':{'products':[{'name':'W','product':'W'}]}}}" << "W";
    QTest::newRow("never the body") << "{'products':[{'name':'B','product':'B'}]}" << unexpected;
    // Only an absent or null message gives way to data. A message of the wrong type is an error,
    // even with a usable product list beside it.
    QTest::newRow("a text message beside data") << "{'message':'ok','data':{'products':[{'name':'D'}]}}" << unexpected;
    QTest::newRow("an empty message") << "{'message':{}}" << unexpected;
    QTest::newRow("a list message") << "{'message':[{'name':'L'}]}" << unexpected;
}

void BazisDevserverTest::answersAreReadFromMessageElseData()
{
    QFETCH(QString, body);
    QFETCH(QString, outcome);
    answer(kInspect, 200, body);
    answer(kImport, 200, body);
    const QByteArray bytes = fixture("wardrobe.txt");
    QString inspected;
    QString imported;
    try {
        // `value(0)` gives a default product when the list is empty, so an answer read as having
        // no products ends in a failed comparison and not in an out-of-range access.
        inspected = testing::await(repository()->inspectSpecification(bytes, "a.txt")).products.value(0).name;
    } catch (const FrappeException& e) {
        inspected = QStringLiteral("ServerFailure: ") + e.message();
    }
    try {
        imported = testing::await(repository()->importSpecification(bytes, "a.txt", std::nullopt)).products.value(0).product;
    } catch (const FrappeException& e) {
        imported = QStringLiteral("ServerFailure: ") + e.message();
    }
    // `replace` changes the string in place, so each comparison works on its own copy; otherwise
    // `%1` would be gone before the import's turn.
    QCOMPARE(inspected, QString(outcome).replace("%1", "inspect"));
    QCOMPARE(imported, QString(outcome).replace("%1", "import"));
}

void BazisDevserverTest::refusedBeforeSending_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("failure");
    QTest::newRow("empty file") << QByteArray() << "a.xml" << "ValidationFailure: Пустой файл.";
    // The third line is two spaces and `</Part>`, which closes `Product` wrongly. Counted from 1,
    // column 9 is its final `>`, where the mismatch is reported.
    QTest::newRow("xml broken at line 3") << QByteArray("<Project>\n  <Product name=\"A\">\n  </Part>\n</Project>")
                                          << "kitchen.xml"
                                          << "ValidationFailure: kitchen.xml is not well-formed XML: line 3, column 9: "
                                             "Opening and ending tag mismatch.";
}

void BazisDevserverTest::refusedBeforeSending()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, fileName);
    QFETCH(QString, failure);
    QCOMPARE(failureOf(repository()->inspectSpecification(bytes, fileName)), failure);
    // The import is tried with the empty file alone; the broken XML row checks the inspection.
    if (bytes.isEmpty())
        QCOMPARE(failureOf(repository()->importSpecification(bytes, fileName, QStringLiteral("SO-2026-00028"))), failure);
    QVERIFY(uploads().isEmpty());
}

void BazisDevserverTest::aServerRefusalNamesItsLine()
{
    // The same broken text as a .txt goes to the server, whose refusal is what the user reads.
    const QByteArray bytes = "PRODUCT;Шкаф\nPANEL;Бок\n";
    QCOMPARE(failureOf(repository()->inspectSpecification(bytes, QStringLiteral("a.txt"))),
             QString("ValidationFailure: Строка 2: неизвестная запись «PANEL»."));
    // The prefix is "other" because a missing order arrives as a kind that is neither validation
    // nor server failure.
    QCOMPARE(failureOf(repository()->importSpecification(fixture("wardrobe.txt"), QStringLiteral("a.txt"),
                                                         QStringLiteral("SO-404"))),
             QString("other: Sales Order SO-404 not found"));
}

void BazisDevserverTest::theFlowSendsThePreviewedBytesForTheOrder()
{
    auto watch = m_container->listen(bazisControllerProvider, [](const auto&, const auto&) {});
    auto controller = m_container->notifier(bazisControllerProvider);
    controller->setSalesOrder(QStringLiteral("SO-2026-00028"));
    // A slow first file overtaken by the second: the preview and the import are the second's.
    m_server->script(Json{{"route", ("POST " + kInspect).toStdString()}, {"delayMs", 600}, {"times", 1}});
    // Started but not awaited, so the second file can be loaded while this answer is still held
    // back by the delay.
    QCoro::Task<void> slow = controller->loadFile(fixture("wardrobe.txt"), QStringLiteral("wardrobe.txt"));
    testing::await(controller->loadFile(fixture("kitchen.xml"), QStringLiteral("kitchen.xml")));
    // The late answer has to arrive before the state is checked, or the test would not show that
    // it is ignored. Two products mean `kitchen.xml` is still previewed, since `wardrobe.txt` has
    // one.
    testing::await(std::move(slow));
    QCOMPARE(m_container->read(bazisControllerProvider).inspectResult->products.size(), 2);

    // The call takes no arguments: the file and the order come from what the controller holds.
    testing::await(controller->importSpecification());
    const BazisScreenState state = m_container->read(bazisControllerProvider);
    QVERIFY(state.importResult);
    QCOMPARE(state.importResult->products.first().salesOrder, std::optional<QString>("SO-2026-00028"));
    const QList<Json> imports = m_server->requestsTo(kImport);
    QCOMPARE(imports.size(), 1);
    QVERIFY(str(imports.first()["body"]).contains(QString::fromUtf8(fixture("kitchen.xml"))));

    controller->reset();
    // Starting over clears the file's progress but must keep the order set at the beginning.
    QCOMPARE(m_container->read(bazisControllerProvider).salesOrder, std::optional<QString>("SO-2026-00028"));
}

TAVRIN_TEST_GUILESS_MAIN(BazisDevserverTest)

}  // namespace bazis_devserver_test

#include "bazis_devserver_test.moc"
