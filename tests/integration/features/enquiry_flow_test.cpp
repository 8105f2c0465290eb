// The enquiry flow against the stand-in server: what each read and write sends, the conversion's
// refusals, the step a pipeline reaches, the photo uploads before the record, and one capture
// carried all the way to a sales order.
#include "core/api/api_providers.h"
#include "core/format/formatting.h"
#include "core/api/frappe_exception.h"
#include "core/auth/credential_store.h"
#include "core/auth/session_controller.h"
#include "core/config/app_config.h"
#include "core/config/config_providers.h"
#include "core/platform/desktop_platform.h"
#include "core/settings/preferences.h"
#include "features/enquiry_zuri/application/enquiry_pipeline.h"
#include "features/enquiry_zuri/application/enquiry_zuri_actions_controller.h"
#include "features/enquiry_zuri/data/enquiry_zuri_repository.h"
#include "features/enquiry_zuri/presentation/enquiry_pipeline_view_model.h"
#include "features/enquiry_zuri/presentation/enquiry_step_view_model.h"
#include "features/enquiry_zuri/presentation/enquiry_zuri_view_model.h"
#include "features/enquiry_zuri/presentation/measurement_step_view_model.h"
#include "features/enquiry_zuri/presentation/proposal_order_view_models.h"
#include "features/orders/application/orders_controller.h"
#include "features/enquiry_zuri/application/camera_shots.h"
#include "features/enquiry_zuri/application/desktop_image_picker.h"
#include "core/di/qml_bridge.h"
#include "support/fake_image_picker.h"
#include "features/team/application/team_providers.h"
#include "integration/api/signed_in_client.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>

#include <QTest>

namespace enquiry_flow_test {

namespace {

// start() signs in as this account, and the full flow also names it as the measurer. The refusal
// texts expected from the server are in Russian because of this account, so another user here
// could change the banners that several tests compare word for word.
const QString kUser = QStringLiteral("manager@tavrin.kz");
const QString kMethod = QStringLiteral("/api/method/");
const QString kConvert = QStringLiteral("/api/method/tavrin_manufacturing.api.enquiry.convert");
const QString kAttach = QStringLiteral("/api/method/tavrin_manufacturing.api.measurement.attach_photo");
// measurementRequests() compares this path and the upload path with whole lines built by line(),
// so both must stay in decoded form and without a query.
const QString kRecord = QStringLiteral("/api/method/tavrin_manufacturing.api.measurement.record");

// Fixtures are written with ' for " (moc skips files whose raw strings hold JSON quotes).
QString q(const QString& text) { return QString(text).replace(QLatin1Char('\''), QLatin1Char('"')); }
using testing::j;
using testing::str;

// A request of the log as "METHOD path", the path percent-decoded.
QString line(const Json& request)
{
    // Decoding lets tests write "Sales Order Item" where the log holds "Sales%20Order%20Item".
    // Scripted routes are a different matter: pipelineSteps_data gives that path in its encoded
    // form. The query is not part of the line; it stays under its own key of the request.
    return str(request["method"]) + QLatin1Char(' ') + QUrl::fromPercentEncoding(str(request["path"]).toUtf8());
}

}  // namespace

// One server lasts for the whole run, while start() resets its data and builds a new container, so
// a test does not depend on what an earlier one wrote. Qt Test runs each private slot as a test,
// once per row where a slot of the same name ending in _data fills a table. A test that skips
// start() must not touch the container or the log.
class EnquiryFlowTest : public QObject {
    Q_OBJECT

    testing::DevServer* server = nullptr;
    // Null until the first start(). Everything the tests read, from repositories to view models,
    // goes through this container, so an override must be in place before the object that uses it
    // is read or attached.
    std::unique_ptr<di::Container> container;
    // Index of the first log entry that no test has taken yet. start() and taken() both move it,
    // and nothing moves it back.
    size_t mark = 0;

    // Fresh demo data and a container signed in as the manager; the log counts from here.
    void start()
    {
        server->reset();
        // Dropped before the next one is built. The assignment alone would construct the new
        // container first and destroy the old one after it, so for a moment two would exist beside
        // each other.
        container.reset();
        container = std::make_unique<di::Container>(retryPolicy);
        testing::sessionAt(*container, server->url());
        container->overrideWithValue(sharedPreferencesProvider, Preferences::open(Preferences::defaultPath()));
        // Fixes the language of the client's own texts, which tests compare literally, such as
        // "Specify delivery date to create order". Without it the result would depend on the
        // machine's locale.
        container->overrideWithValue(deviceLocaleProvider, QStringLiteral("en_US"));
        testing::signInAs(*container, server->url(), kUser);
        // Taken last, after the sign-in, so the requests of signing in never count. Tests that
        // expect an exact number, such as the six of readsSendThePartsParameters, rely on this.
        mark = server->requests().size();
    }

    // The requests since start(), or since the last call of this.
    QList<Json> taken()
    {
        // One snapshot serves both the loop and the new mark. If the size were asked of the server
        // again at the end, a request arriving in between would be skipped and no later call would
        // return it.
        const Json log = server->requests();
        QList<Json> out;
        for (size_t i = mark; i < log.size(); ++i)
            out.append(log[i]);
        mark = log.size();
        return out;
    }
    // Takes from the same log as taken(), so a request returned here will not show up in a later
    // taken() or measurementRequests().
    QStringList takenLines()
    {
        QStringList out;
        for (const Json& r : taken())
            out << line(r);
        return out;
    }

    std::shared_ptr<EnquiryZuriRepository> repository() { return container->read(enquiryZuriRepositoryProvider); }
    std::shared_ptr<EnquiryZuriActionsController> actions() { return container->read(enquiryZuriActionsProvider); }
    // Loads through the provider and not past it, so the requests of a load land in the log too. A
    // test that counts or compares requests has to empty the log with taken() at the right moment
    // around this call.
    EnquiryZuriPipelineData pipeline(const QString& capture)
    {
        return testing::await(container->future(enquiryPipelineProvider(capture)));
    }

    // The measurement card of the quoted-free demo enquiry, with a scripted picker.
    std::shared_ptr<testing::FakePlatformImagePicker> picker;
    // Shared by all tests of the run and removed with the test object. Names such as a.jpg are
    // therefore written again by later tests, which photo() allows for.
    QTemporaryDir photoDir;

    // Needs start() first, since it works on the current container. The picker stays in the field
    // so that a test can queue its answers with next() before it presses a button on the card.
    std::unique_ptr<MeasurementStepViewModel> measurementCard()
    {
        picker = std::make_shared<testing::FakePlatformImagePicker>();
        // The override goes in before attach(), so the card finds the scripted picker from the
        // start. The cast turns the pointer into one to the base class, the type in which the
        // provider hands out its picker.
        container->overrideWithValue(platformImagePickerProvider, std::static_pointer_cast<PlatformImagePicker>(picker));
        auto card = std::make_unique<MeasurementStepViewModel>();
        card->attach(container.get());
        // This capture and this enquiry belong together in the demo data and have no measurement
        // yet. A successful record() therefore moves the pipeline on to the proposal step.
        card->setCapture(QStringLiteral("CAP-2026-00009"));
        card->setEnquiry(QStringLiteral("CRM-OPP-2026-00014"));
        return card;
    }
    // A photo file of `size` bytes.
    PickedImage photo(const QString& name, qint64 size = 16)
    {
        // Opening for writing truncates, so a second call with the same name replaces the file and
        // can change its size. measurementSizeCap uses this to let a photo grow after it was
        // picked.
        QFile file(photoDir.filePath(name));
        // QVERIFY cannot be used here, because on failure it returns without a value and this
        // method has to return one. A disk problem therefore ends the run at once instead of
        // failing one test.
        if (!file.open(QIODevice::WriteOnly) || !file.resize(size))
            qFatal("cannot write %s", qPrintable(file.fileName()));
        return PickedImage(file.fileName());
    }
    // Only the file names, in list order, since the temporary folder has another path on each run.
    static QStringList paths(const MeasurementStepViewModel& card)
    {
        QStringList out;
        for (const PickedImage& image : card.images())
            out << QFileInfo(image.path()).fileName();
        return out;
    }
    // The upload file names and the record call, in order, since the last call of taken().
    QStringList measurementRequests()
    {
        // Requests other than uploads and records are passed over but still taken from the log.
        // The pipeline's own reads can then fall between the writes without disturbing the
        // comparison.
        QStringList out;
        for (const Json& r : taken()) {
            if (line(r) == QStringLiteral("POST ") + kAttach) {
                const QString body = str(r["body"]);
                // The text filename=" is 10 characters long, so the name begins at at + 10 and
                // runs to the next quote. With at = 100 and the name a.jpg, the closing quote is
                // at 115 and the length is 115 - 10 - 100 = 5.
                const qsizetype at = body.indexOf(QLatin1String("filename=\""));
                out << QStringLiteral("upload ") + body.mid(at + 10, body.indexOf(QLatin1Char('"'), at + 10) - at - 10);
            } else if (line(r) == QStringLiteral("POST ") + kRecord) {
                // The body joins the entry, so one list comparison proves both that the record
                // came after the uploads and what it carried.
                out << QStringLiteral("record ") + str(r["body"]);
            }
        }
        return out;
    }

private Q_SLOTS:
    // Runs once before the first test, and cleanupTestCase once after the last. The server is
    // started only here, which keeps each start() down to a reset.
    void initTestCase() { server = new testing::DevServer(); }
    void cleanupTestCase()
    {
        // The container goes first, because its clients still point at the server's address and
        // could otherwise call a server that is already gone.
        container.reset();
        delete server;
    }

    // Calls each read once and then compares the log as a whole. Adding a read to the sequence
    // means adding its path and its query at the same position in both lists below.
    void readsSendThePartsParameters()
    {
        start();
        auto repo = repository();
        const auto captures = testing::await(repo->fetchRecentCaptures());
        QCOMPARE(captures.size(), 9);
        QCOMPARE(captures.first().name, QStringLiteral("CAP-2026-00012"));   // newest first
        testing::await(repo->fetchCapture(QStringLiteral("CAP-2026-00012")));
        const Json opportunity = testing::await(repo->fetchEnquiry(QStringLiteral("CRM-OPP-2026-00014")));
        QCOMPARE(str(opportunity["party_name"]), QStringLiteral("Кофейня «Жибек Жолы»"));
        // A measurement has no record type of its own among these reads: it is looked for in the
        // enquiry's Info comments. None of this enquiry's comments counts as one, so the answer is
        // empty and not a failure.
        QVERIFY(!testing::await(repo->fetchMeasurementForEnquiry(QStringLiteral("CRM-OPP-2026-00014"))));
        QVERIFY(testing::await(repo->fetchQuotationForEnquiry(QStringLiteral("CRM-OPP-2026-00012"))));
        const auto item = testing::await(repo->fetchOrderForQuotation(QStringLiteral("SAL-QTN-2026-00019")));
        QVERIFY(item);
        // The row found is a line of a sales order, and its parent is the order itself. That is
        // how an order is reached from a quotation.
        QCOMPARE(str((*item)["parent"]), QStringLiteral("SO-2026-00028"));

        const QList<Json> log = taken();
        // Six calls give exactly six requests, so no read sends a second one behind the caller's
        // back.
        QCOMPARE(log.size(), 6);
        const QStringList paths{
            "/api/resource/Capture", "/api/resource/Capture/CAP-2026-00012",
            "/api/resource/Opportunity/CRM-OPP-2026-00014", "/api/resource/Comment", "/api/resource/Quotation",
            "/api/resource/Sales Order Item"};
        // Fields and filters travel as JSON text inside a query value, hence the escaped quotes
        // within the strings. The comparison is on text, so the order of the keys matters as well.
        // The quotation read asks for the newest one only, by creation descending with a page
        // length of 1.
        const QList<QString> queries{
            "{'fields':'[\\'name\\',\\'spoken_text\\',\\'customer_hint\\',\\'product_hint\\',\\'due_hint\\',"
            "\\'status\\',\\'enquiry\\',\\'task\\',\\'creation\\']','order_by':'creation desc','limit_start':'0',"
            "'limit_page_length':'20'}",
            "{}",
            "{}",
            "{'fields':'[\\'name\\',\\'content\\',\\'creation\\']','filters':'[[\\'reference_doctype\\',\\'=\\',"
            "\\'Opportunity\\'],[\\'reference_name\\',\\'=\\',\\'CRM-OPP-2026-00014\\'],[\\'comment_type\\',\\'=\\',"
            "\\'Info\\']]','order_by':'creation desc','limit_start':'0','limit_page_length':'20'}",
            "{'fields':'[\\'name\\',\\'status\\',\\'docstatus\\',\\'valid_till\\',\\'net_total\\',\\'grand_total\\',"
            "\\'creation\\']','filters':'[[\\'opportunity\\',\\'=\\',\\'CRM-OPP-2026-00012\\']]','order_by':"
            "'creation desc','limit_start':'0','limit_page_length':'1'}",
            "{'fields':'[\\'parent\\',\\'delivery_date\\']','filters':'[[\\'prevdoc_docname\\',\\'=\\',"
            "\\'SAL-QTN-2026-00019\\'],[\\'parenttype\\',\\'=\\',\\'Sales Order\\']]','limit_start':'0',"
            "'limit_page_length':'1'}"};
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(line(log[i]), QStringLiteral("GET ") + paths[i]);
            QCOMPARE(QString::fromUtf8(json::dump(log[i]["query"])), q(queries[i]));
        }
    }

    void conversionBodyAndEmptyAnswer()
    {
        start();
        // The server's answer is scripted empty: a 2xx without a body reads as {}.
        server->answer(QStringLiteral("POST ") + kConvert, 200, "", 2);
        // Neither a missing customer nor an empty name may reach the body as null or as an empty
        // text. The first body compared below holds the capture alone.
        const ConvertResult empty = testing::await(
            repository()->convertCapture(QStringLiteral("CAP-2026-00010"), std::nullopt, QString(), std::nullopt));
        // With nothing to read, the result has to equal a default one. An answer without a body
        // must not surface as a parse failure after a conversion that the server reported as done.
        QCOMPARE(empty, ConvertResult());
        testing::await(repository()->convertCapture(QStringLiteral("CAP-2026-00011"), QStringLiteral("Айдар Касенов - 1"),
                                                    QStringLiteral("Айдар Касенов"), QStringLiteral("worker@tavrin.kz")));
        const QList<Json> log = taken();
        QCOMPARE(log.size(), 2);
        QCOMPARE(line(log[0]), QStringLiteral("POST ") + kConvert);
        QCOMPARE(str(log[0]["body"]), q("{'capture':'CAP-2026-00010'}"));
        QCOMPARE(str(log[1]["body"]), q("{'capture':'CAP-2026-00011','customer':'Айдар Касенов - 1','customer_name':"
                                        "'Айдар Касенов','assign_measurer':'worker@tavrin.kz'}"));
        // On the session's client: its credentials and JSON.
        QVERIFY(str(log[0]["headers"]["cookie"]).startsWith(QLatin1String("sid=")));
        QCOMPARE(str(log[0]["headers"]["content-type"]), QStringLiteral("application/json"));
    }

    // Covers what decides whether a 409 means a choice between customers. Either the status word
    // or a list of candidates is enough, and the second row has candidates but no status.
    void conflictAnswers_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("ambiguous");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("candidates");
        // No text comes with this answer, so the exception has to supply its own, and the list of
        // candidates is empty.
        QTest::newRow("status alone") << "{'status':'ambiguous_customer'}" << true << "Ambiguous customer" << QStringList();
        QTest::newRow("inside a message object")
            << "{'message':{'message':'Two customers','candidates':[{'name':'C-1','customer_name':'Айдар',"
               "'mobile_no':'+7 701'},{'name':'C-2'}]}}"
            << true << "Two customers" << QStringList{"C-1", "C-2"};
        // A conflict of another kind, which must arrive as the plain ConflictFailure. The message
        // and candidates columns are not looked at for such rows.
        QTest::newRow("neither key") << "{'message':'Duplicate entry'}" << false << "" << QStringList();
        // The body is a bare JSON string, so looking up keys in it must not throw something else
        // in place of the conflict.
        QTest::newRow("not an object") << "'busy'" << false << "" << QStringList();
    }
    void conflictAnswers()
    {
        QFETCH(QString, body);
        QFETCH(bool, ambiguous);
        QFETCH(QString, message);
        QFETCH(QStringList, candidates);
        start();
        server->answer(QStringLiteral("POST ") + kConvert, 409, j(body));
        try {
            testing::await(repository()->convertCapture(QStringLiteral("CAP-2026-00012"), std::nullopt,
                                                        QStringLiteral("Айгуль"), std::nullopt));
            // Reached only when the await returns normally. Without it a conversion that went
            // through would pass the test, since all the other checks on the answer sit in the
            // handlers.
            QFAIL("the conversion did not fail");
        } catch (const AmbiguousCustomerException& e) {
            QVERIFY(ambiguous);
            QCOMPARE(e.message(), message);
            QStringList names;
            for (const auto& c : e.candidates())
                names << c.name;
            QCOMPARE(names, candidates);
        } catch (const ConflictFailure&) {
            // Passes only for rows that expect a plain conflict. An ambiguity that lost its own
            // type on the way would end here and fail.
            QVERIFY(!ambiguous);
        }
        // A conflict is an answer about the data and must leave the user signed in, unlike the 401
        // in refusedSessionSignsOut.
        QVERIFY(container->read(sessionProvider).value()->signedIn());
    }

    void standInAmbiguityAndChoice()
    {
        start();
        const QString capture = QStringLiteral("CAP-2026-00011");
        // Two customers carry the hint's name (in other letter case and blanks too), and the answer
        // repeats: the server remembers nothing.
        for (const QString& typed : {QStringLiteral("Айдар Касенов"), QStringLiteral("  айдар КАСЕНОВ ")}) {
            // The second spelling differs from the customer's name in letter case and in the
            // blanks around it, and still has to find the same two candidates.
            try {
                testing::await(actions()->convert(capture, std::nullopt, typed, std::nullopt));
                QFAIL("no ambiguity");
            } catch (const AmbiguousCustomerException& e) {
                QCOMPARE(e.candidates().size(), 2);
                QCOMPARE(e.candidates()[0], (CustomerCandidate{QStringLiteral("Айдар Касенов"), QStringLiteral("Айдар Касенов"),
                                                               QStringLiteral("+7 701 402 33 18")}));
                QCOMPARE(e.candidates()[1].name, QStringLiteral("Айдар Касенов - 1"));
                // The second customer has no number on record. It must come through as absent and
                // not as an empty text, because enquiryCardAmbiguityNeverLoops builds on a missing
                // second line.
                QCOMPARE(e.candidates()[1].mobileNo, std::nullopt);
            }
        }
        // Two refused conversions leave the capture at its first step, so a refusal creates no
        // enquiry.
        QCOMPARE(pipeline(capture).step, EnquiryZuriStep::enquiry);
        const ConvertResult result = testing::await(
            actions()->convert(capture, QStringLiteral("Айдар Касенов - 1"), QStringLiteral("Айдар Касенов"), std::nullopt));
        QCOMPARE(result.customer, QStringLiteral("Айдар Касенов - 1"));
        // With the customer named outright the server links the existing record. The typed name
        // goes along but does not lead to a new customer.
        QVERIFY(!result.customerCreated);
        const auto after = pipeline(capture);
        QCOMPARE(after.step, EnquiryZuriStep::measurement);
        QCOMPARE(after.enquiry, std::optional<QString>(result.enquiry));
        // Once an enquiry exists the name shown is that of the chosen customer, suffix included,
        // and no longer the hint of the capture.
        QCOMPARE(after.customerName, std::optional<QString>(QStringLiteral("Айдар Касенов - 1")));
    }

    void refusedSessionSignsOut()
    {
        start();
        Json body = Json::object();
        body["exc_type"] = "AuthenticationError";
        server->answer(QStringLiteral("POST ") + kConvert, 401, body);
        // Two effects are checked apart: the caller gets the failure as an exception, and the
        // session ends as well. The second is waited for, since it need not have happened by the
        // time the exception arrives.
        QVERIFY_THROWS_EXCEPTION(AuthFailure, testing::await(actions()->convert(QStringLiteral("CAP-2026-00012"), std::nullopt,
                                                                                QString(), std::nullopt)));
        QVERIFY(testing::waitFor([&] {
            const auto session = container->read(sessionProvider).value();
            return session && !session->signedIn();
        }));
    }

    // Each row gives the data or one scripted answer, then the step, the customer name, the parts
    // found and the number of requests. The reads run in the order capture, opportunity, comment,
    // quotation, order item, so the count tells how far the chain got.
    void pipelineSteps_data()
    {
        QTest::addColumn<QString>("capture");
        QTest::addColumn<QString>("route");          // scripted answer, "" for the demo data as it is
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<EnquiryZuriStep>("step");
        QTest::addColumn<QString>("customer");       // "none" for no customer name
        QTest::addColumn<QString>("found");          // what the pipeline holds: m(easurement), p(roposal), o(rder)
        QTest::addColumn<int>("requests");
        using S = EnquiryZuriStep;
        const QString comments = QStringLiteral("GET /api/resource/Comment");
        // A capture without an enquiry has nothing to follow, so its own read is the only request.
        // The customer name is then the capture's hint, or none, as in the next row.
        QTest::newRow("no enquiry") << "CAP-2026-00012" << "" << 0 << "" << S::enquiry << "Айгуль Сарсенова" << "" << 1;
        QTest::newRow("no enquiry, no hint") << "CAP-2026-00010" << "" << 0 << "" << S::enquiry << "none" << "" << 1;
        // Four requests: capture, opportunity, comments and quotation. No quotation is found, so
        // the fifth read, for the order item, is not sent.
        QTest::newRow("enquiry only") << "CAP-2026-00009" << "" << 0 << "" << S::measurement << "Кофейня «Жибек Жолы»"
                                      << "" << 4;
        QTest::newRow("marker comment") << "CAP-2026-00008" << "" << 0 << "" << S::proposal << "Динара Мухамеджанова"
                                        << "m" << 4;
        // The marker may stand anywhere in the comment. Together with the next row this fixes the
        // match: position is free, letter case is not, and a comment whose content is null is
        // passed over.
        QTest::newRow("marker after other words")
            << "CAP-2026-00009" << comments << 200
            << "{'data':[{'name':'c1','content':'Клиент на месте. TAVRIN: замер 3200x600','creation':'2026-03-05 10:00:00'}]}"
            << S::proposal << "Кофейня «Жибек Жолы»" << "m" << 4;
        QTest::newRow("marker in other letter case")
            << "CAP-2026-00009" << comments << 200
            << "{'data':[{'name':'c1','content':'tavrin: ЗАМЕР 3200x600'},{'name':'c2','content':null}]}"
            << S::measurement << "Кофейня «Жибек Жолы»" << "" << 4;
        // The quotation alone decides the step here. The pipeline stands at the order step
        // although no measurement is found, so found holds p without m.
        QTest::newRow("quotation without comment") << "CAP-2026-00007" << comments << 200 << "{'data':[]}" << S::order
                                                   << "Ким Мария" << "p" << 5;
        QTest::newRow("quotation with comment") << "CAP-2026-00007" << "" << 0 << "" << S::order << "Ким Мария" << "mp" << 5;
        QTest::newRow("sales order item") << "CAP-2026-00006" << "" << 0 << "" << S::order << "ИП Ахметова" << "mpo" << 5;
        // The failure is not passed on: the pipeline stops after two requests, keeps the name it
        // has from the capture and stays at the measurement step.
        QTest::newRow("opportunity read fails") << "CAP-2026-00008" << "GET /api/resource/Opportunity/*" << 404
                                                << "{'exc_type':'DoesNotExistError'}" << S::measurement
                                                << "Динара Мухамеджанова" << "" << 2;
        // The read succeeds but names no customer, so the name again comes from the capture.
        // Unlike in the row above, the chain goes on to comments and quotation.
        QTest::newRow("opportunity without party") << "CAP-2026-00009" << "GET /api/resource/Opportunity/*" << 200
                                                   << "{'data':{'name':'CRM-OPP-2026-00014','party_name':null}}"
                                                   << S::measurement << "Кофейня «Жибек Жолы»" << "" << 4;
        // A failed comment read ends the chain at three requests. The quotation that this capture
        // has in the demo data is therefore not found, and the step falls back to measurement.
        QTest::newRow("comment read fails") << "CAP-2026-00007" << comments << 500 << "{}" << S::measurement << "Ким Мария"
                                            << "" << 3;
        // valid_till is a number where a text is expected, so the row cannot be read. What was
        // found before it is kept: the measurement stays and the step is proposal, with no request
        // for an order.
        QTest::newRow("quotation unreadable") << "CAP-2026-00007" << "GET /api/resource/Quotation" << 200
                                              << "{'data':[{'name':'Q-1','valid_till':20260301}]}" << S::proposal
                                              << "Ким Мария" << "m" << 4;
        // The last read fails, which costs only the order itself. Step, measurement and quotation
        // are the same as without an order.
        QTest::newRow("order read fails") << "CAP-2026-00006" << "GET /api/resource/Sales%20Order%20Item" << 500 << "{}"
                                          << S::order << "ИП Ахметова" << "mp" << 5;
    }
    void pipelineSteps()
    {
        QFETCH(QString, capture);
        QFETCH(QString, route);
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(EnquiryZuriStep, step);
        QFETCH(QString, customer);
        QFETCH(QString, found);
        QFETCH(int, requests);
        // Scripting has to follow start(), which resets the server. An empty route leaves the demo
        // data as it is, and the status and body columns of that row are then unused.
        start();
        if (!route.isEmpty())
            server->answer(route, status, j(body));
        const EnquiryZuriPipelineData data = pipeline(capture);
        QCOMPARE(data.capture.name, capture);
        QCOMPARE(data.step, step);
        // The word none stands for an absent name, so an empty but present name would fail the
        // comparison.
        QCOMPARE(data.customerName.value_or(QStringLiteral("none")), customer);
        QCOMPARE(data.measurement.has_value(), found.contains(QLatin1Char('m')));
        QCOMPARE(data.proposal.has_value(), found.contains(QLatin1Char('p')));
        QCOMPARE(data.order.has_value(), found.contains(QLatin1Char('o')));
        QCOMPARE(taken().size(), requests);
        // The whole comment becomes the dimensions, including the words before the marker. Nothing
        // cuts it down to the 3200x600.
        if (QTest::currentDataTag() == QByteArray("marker after other words"))
            QCOMPARE(data.measurement->dimensions,
                     std::optional<QString>(QStringLiteral("Клиент на месте. TAVRIN: замер 3200x600")));
        if (QTest::currentDataTag() == QByteArray("sales order item")) {
            QCOMPARE(data.order->salesOrder, QStringLiteral("SO-2026-00028"));
            // The order item read asks only for the parent and the delivery date, and no sixth
            // request reads the order itself. The total therefore has to come from one of the
            // earlier reads.
            QCOMPARE(data.order->total, std::optional<double>(870000));
            QCOMPARE(data.proposal->quotation, QStringLiteral("SAL-QTN-2026-00019"));
        }
    }

    void photosGoOneByOneBeforeTheRecord()
    {
        start();
        const QString capture = QStringLiteral("CAP-2026-00009");
        const QString enquiry = QStringLiteral("CRM-OPP-2026-00014");
        // A screen watching the pipeline: it is read again after a success only.
        auto watching = container->listen(enquiryPipelineProvider(capture), [](const auto&, const auto&) {});
        // The first load must finish before the builds are counted and the log is emptied.
        // Otherwise its requests and its build would be taken for effects of the recording.
        testing::await(container->future(enquiryPipelineProvider(capture)));
        const int builds = container->buildCount(enquiryPipelineProvider(capture));
        taken();

        // The second path ends in a slash and so has no file name. The upload needs one, and the
        // expected lists below show the fallback, замер.jpg. The third name is Cyrillic with a
        // blank, to see that it survives the multipart header.
        const QList<PickedImage> photos{
            PickedImage(QStringLiteral("/tmp/pictures/IMG_0042.jpg"), "first"),
            PickedImage(QStringLiteral("/tmp/pictures/"), "second"),
            PickedImage(QStringLiteral("/home/a/Кухня угол.jpg"), "third")};

        // The second upload fails: the first stays on the server, nothing else is sent.
        Json failing = testing::scriptedAnswer(QStringLiteral("POST ") + kAttach, 500, j("{'exc_type':'Exception'}"));
        // Lets one matching upload through and fails the next, so the failure hits the second
        // photo of three.
        failing["skip"] = 1;
        server->script(failing);
        QVERIFY_THROWS_EXCEPTION(ServerFailure, testing::await(actions()->recordMeasurement(
                                                    capture, enquiry, QStringLiteral("3200x600"), std::nullopt,
                                                    QString(), QString(), photos)));
        // Two uploads and nothing more: the third photo is not tried after the failure, and no
        // record is written for an incomplete set.
        QCOMPARE(takenLines(), (QStringList{"POST " + kAttach, "POST " + kAttach}));
        // Nothing is expected to happen, so there is no condition to wait for. The pause gives a
        // wrongly triggered reload the time to show in the build count.
        testing::spin(50);
        QCOMPARE(container->buildCount(enquiryPipelineProvider(capture)), builds);

        // Again, all three go, one after the other, then the record (which names no photo).
        const MeasurementResult result = testing::await(actions()->recordMeasurement(
            capture, enquiry, QStringLiteral(" 3200x600 "), QStringLiteral("МДФ"), QStringLiteral("ул. Абая 45"),
            QStringLiteral("Алматы"), photos));
        QCOMPARE(result.photos, (QStringList{"IMG_0042.jpg", "замер.jpg", "Кухня угол.jpg"}));
        // The dimensions went in with blanks around them and come back trimmed. The address is put
        // together from the two separate fields, street first, joined by a comma and a blank.
        QCOMPARE(result.dimensions, std::optional<QString>(QStringLiteral("3200x600")));
        QCOMPARE(result.enquiry, enquiry);
        QCOMPARE(result.address, std::optional<QString>(QStringLiteral("ул. Абая 45, Алматы")));
        // The writes; the reads after them are the watched pipeline loading again.
        QList<Json> log;
        for (const Json& r : taken()) {
            if (str(r["method"]) == QLatin1String("POST"))
                log.append(r);
        }
        // Three uploads and one record, in that order. The loop checks entries 0 to 2 and the line
        // after it entry 3.
        QCOMPARE(log.size(), 4);
        const QList<QByteArray> names{"IMG_0042.jpg", "замер.jpg", "Кухня угол.jpg"};
        const QList<QByteArray> bytes{"first", "second", "third"};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(line(log[i]), QStringLiteral("POST ") + kAttach);
            // Compared as bytes, so the UTF-8 file names are checked exactly as they were sent.
            const QByteArray multipart = QByteArray::fromStdString(log[i]["body"].get<std::string>());
            // Finds the whole enquiry field, with its blank line and its value. The check below
            // also requires it to stand before the file part.
            const qsizetype field = multipart.indexOf("name=\"enquiry\"\r\n\r\n" + enquiry.toUtf8() + "\r\n");
            const qsizetype file = multipart.indexOf("name=\"file\"; filename=\"" + names[i] + "\"");
            QVERIFY2(field > 0 && file > field, multipart.constData());
            // The file part names no content type: its header ends with the file name.
            QVERIFY2(multipart.contains("; filename=\"" + names[i] + "\"\r\n\r\n" + bytes[i] + "\r\n"),
                     multipart.constData());
            QVERIFY2(!multipart.contains("Content-Type"), multipart.constData());
        }
        QCOMPARE(line(log[3]), QStringLiteral("POST ") + kRecord);
        QCOMPARE(str(log[3]["body"]), q("{'enquiry':'CRM-OPP-2026-00014','dimensions':'3200x600','notes':'МДФ',"
                                        "'address_line':'ул. Абая 45','city':'Алматы'}"));
        // Exactly one build more than before both attempts: the failed one added none and the
        // successful one added one.
        QVERIFY(testing::waitFor([&] { return container->buildCount(enquiryPipelineProvider(capture)) == builds + 1; }));

        // The stand-in kept base names, the Cyrillic one intact, and four photos in all.
        const auto files = testing::await(container->read(frappeClientProvider)
                                              ->getList(QStringLiteral("File"),
                                                        FrappeQuery{{QStringLiteral("file_name")},
                                                                    {FrappeFilter(QStringLiteral("attached_to_name"),
                                                                                  QStringLiteral("="), enquiry.toStdString())},
                                                                    QStringLiteral("creation asc"), 0, 0}));
        QStringList stored;
        for (const Json& f : files)
            stored << str(f["file_name"]);
        // IMG_0042.jpg is there twice because the failed attempt had already stored it and the
        // repeat sent all three photos again. That makes 1 + 3 = 4 files.
        QCOMPARE(stored, (QStringList{"IMG_0042.jpg", "IMG_0042.jpg", "замер.jpg", "Кухня угол.jpg"}));
        const auto after = testing::await(container->future(enquiryPipelineProvider(capture)));
        QCOMPARE(after.step, EnquiryZuriStep::proposal);
    }

    void noPhotoIsOneRequest()
    {
        start();
        testing::await(actions()->recordMeasurement(QStringLiteral("CAP-2026-00009"), QStringLiteral("CRM-OPP-2026-00014"),
                                                    std::nullopt, QStringLiteral("Только примечания"), QString(),
                                                    QString(), {}));
        // An empty photo list must not lead to an empty upload. Nothing listens to the pipeline in
        // this test, so no read follows the record either and the list holds a single line.
        QCOMPARE(takenLines(), QStringList{"POST " + kRecord});
    }

    void actionOutlivesItsContainer()
    {
        start();
        Json slow = Json::object();
        slow["route"] = "POST /api/method/tavrin_manufacturing.api.proposal.draft";
        // Long enough for the container to be dropped while the request is still under way. With
        // an immediate answer the test would not reach the case it is about.
        slow["delayMs"] = 300;
        server->script(slow);
        // The controller is held only for this statement, so the pending action has to keep alive
        // by itself whatever it needs to finish.
        auto pending = actions()->draftProposal(QStringLiteral("CAP-2026-00009"), QStringLiteral("CRM-OPP-2026-00014"),
                                                {ProposalItem{QStringLiteral("Барная стойка"), 1, 450000, QString()}});
        // The screen and its container go while the server works; the answer still arrives and
        // there is nothing left to reload.
        container.reset();
        const ProposalResult drafted = testing::await(std::move(pending));
        QVERIFY(drafted.quotation.startsWith(QLatin1String("SAL-QTN-")));
    }

    void captureGoesAllTheWayToAnOrder()
    {
        start();
        const QString capture = QStringLiteral("CAP-2026-00012");
        // The two subscriptions keep the list and the pipeline in use, so they load again after
        // each action. The waits below only read the current value and would otherwise have no
        // reload to wait for.
        auto watchingCaptures = container->listen(recentCapturesProvider, [](const auto&, const auto&) {});
        auto watchingPipeline = container->listen(enquiryPipelineProvider(capture), [](const auto&, const auto&) {});
        QCOMPARE(testing::await(container->future(recentCapturesProvider)).first().status, QStringLiteral("Recorded"));
        QCOMPARE(pipeline(capture).step, EnquiryZuriStep::enquiry);

        const ConvertResult converted = testing::await(
            actions()->convert(capture, std::nullopt, QStringLiteral("Айгуль Сарсенова"), kUser));
        QVERIFY(converted.customerCreated);
        // Naming a measurer is what brings a task into the result. The measurement further down
        // has to close this same task.
        QVERIFY(converted.task);
        // The action's answer does not wait for the list to load again, so the new status is
        // polled and not compared at once.
        QVERIFY(testing::waitFor([&] {
            const auto captures = container->read(recentCapturesProvider).value();
            return captures && captures->first().status == QLatin1String("Converted");
        }));
        auto data = pipeline(capture);
        QCOMPARE(data.step, EnquiryZuriStep::measurement);
        QCOMPARE(data.customerName, std::optional<QString>(QStringLiteral("Айгуль Сарсенова")));
        const QString enquiry = *data.enquiry;

        const MeasurementResult measured = testing::await(actions()->recordMeasurement(
            capture, enquiry, QStringLiteral("2400×600"), std::nullopt, QString(), QString(),
            {PickedImage(QStringLiteral("/tmp/прихожая.jpg"), "jpeg")}));
        QCOMPARE(measured.taskClosed, converted.task);
        QVERIFY(testing::waitFor([&] {
            const auto v = container->read(enquiryPipelineProvider(capture)).value();
            return v && v->step == EnquiryZuriStep::proposal;
        }));
        QVERIFY(container->read(enquiryPipelineProvider(capture)).value()->measurement->dimensions->contains(
            QStringLiteral("2400×600")));

        // Empties the log so that first() below is the draft itself and not a read left over from
        // the steps before.
        taken();
        const ProposalResult drafted = testing::await(actions()->draftProposal(
            capture, enquiry, {ProposalItem{QStringLiteral(" Kitchen set "), 2, 900, QStringLiteral(" ")}}));
        // The item name is trimmed, the blank description is left out, and the numbers are written
        // as 2.0 and 900.0. The items are JSON text inside the JSON body, and 14 days of validity
        // are sent although the call does not give any.
        QCOMPARE(str(taken().first()["body"]),
                 q("{'enquiry':'") + enquiry + q("','items':'[{\\'item_code\\':\\'Kitchen set\\',\\'qty\\':2.0,\\'rate\\':900.0}]',"
                                                 "'valid_days':14}"));
        QCOMPARE(drafted.status, QStringLiteral("drafted"));
        QVERIFY(drafted.validTill);
        // A drafted proposal already puts the pipeline at the order step. That step alone does not
        // tell whether an order exists, so the order is checked separately here and after the
        // acceptance.
        QVERIFY(testing::waitFor([&] {
            const auto v = container->read(enquiryPipelineProvider(capture)).value();
            return v && v->step == EnquiryZuriStep::order && v->proposal && !v->order;
        }));

        // The orders list, kept from an earlier visit, takes the new order in.
        const di::Subscription ordersShown = container->listen(ordersControllerProvider, [](const auto&, const auto&) {});
        // The list has to be loaded once before its reads are counted, or its first load could
        // pass for the reload that the acceptance should cause.
        QVERIFY(testing::waitFor([&] { return container->read(ordersControllerProvider).hasValue(); }));
        const auto ordersReads = [&] {
            return server->requestsTo(QStringLiteral("/api/method/tavrin_manufacturing.api.queries.sales_orders"), QStringLiteral("GET")).size();
        };
        const auto ordersBefore = ordersReads();
        taken();
        const QString deliverOn = QDate::currentDate().addDays(30).toString(Qt::ISODate);
        // The date goes in with a blank in front, and the body compared below carries it trimmed.
        const OrderAcceptResult order =
            testing::await(actions()->acceptOrder(capture, QLatin1Char(' ') + deliverOn, drafted.quotation));
        QCOMPARE(str(taken().first()["body"]), q("{'quotation':'") + drafted.quotation + q("','deliver_on':'") + deliverOn + q("'}"));
        QCOMPARE(order.deliverOn, deliverOn);
        // The proposal had 2 pieces at 900, so the order comes to 1800.
        QCOMPARE(order.total, std::optional<double>(1800));
        QVERIFY(testing::waitFor([&] {
            const auto v = container->read(enquiryPipelineProvider(capture)).value();
            return v && v->order && v->order->salesOrder == order.salesOrder;
        }));
        QCOMPARE(container->read(enquiryPipelineProvider(capture)).value()->step, EnquiryZuriStep::order);
        // Accepting an order also reaches beyond this flow: the orders list is read once more,
        // though no step of the enquiry uses it.
        QVERIFY(testing::waitFor([&] { return ordersReads() == ordersBefore + 1; }));
    }

    // --- the screen's view models against the stand-in ---------------------------------------

    void screenListsCapturesAndKeepsTheChoice()
    {
        // Checks which capture the screen shows before a choice, after one and across a reload.
        // The list is newest first, so index 0 is the newest capture.
        start();
        EnquiryZuriViewModel flow;
        flow.attach(container.get());
        QVERIFY(testing::waitFor([&] { return flow.captures()->count() == 9; }));
        QVERIFY(flow.selectable());
        QVERIFY(!flow.empty());
        QCOMPARE(flow.shownCapture(), QStringLiteral("CAP-2026-00012"));   // the newest until one is picked
        QCOMPARE(flow.captures()->row(0).value("label").toString(), QStringLiteral("Айгуль Сарсенова (Recorded)"));
        // Without a hint: the spoken text.
        QCOMPARE(flow.captures()->row(2).value("label").toString(),
                 QStringLiteral("Need built-in wardrobes for a two-bedroom flat, oak finish. (Recorded)"));
        flow.select(QStringLiteral("CAP-2026-00011"));
        flow.select(QString());
        QCOMPARE(flow.shownCapture(), QStringLiteral("CAP-2026-00011"));
        // The empty selection before this was ignored. A control that reports no value while its
        // list is replaced therefore cannot wipe the user's choice.
        QCOMPARE(flow.shownIndex(), 1);
        // A conversion reloads the list; the choice stays.
        testing::await(actions()->convert(QStringLiteral("CAP-2026-00012"), std::nullopt, QStringLiteral("Айгуль Сарсенова"),
                                          std::nullopt));
        const bool reloaded = testing::waitFor([&] {
            return flow.captures()->row(0).value("label").toString() == QStringLiteral("Айгуль Сарсенова (Converted)");
        });
        // The wait's result is kept in a variable so that a failure can print the label that was
        // actually there.
        QVERIFY2(reloaded, qPrintable(flow.captures()->row(0).value("label").toString()));
        QCOMPARE(flow.shownCapture(), QStringLiteral("CAP-2026-00011"));
    }

    void screenCaptureCounts_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<bool>("selectable");
        QTest::addColumn<QString>("shown");
        // No captures at all is the empty state. A single capture is neither empty nor worth a
        // choice, so it is shown while selectable stays false; several captures are covered by the
        // test above.
        QTest::newRow("none") << "{'data':[]}" << true << false << "";
        QTest::newRow("one") << "{'data':[{'name':'CAP-1','spoken_text':'Шкаф'}]}" << false << false << "CAP-1";
    }
    void screenCaptureCounts()
    {
        QFETCH(QString, answer);
        QFETCH(bool, empty);
        QFETCH(bool, selectable);
        QFETCH(QString, shown);
        start();
        server->answer(QStringLiteral("GET /api/resource/Capture"), 200, j(answer));
        EnquiryZuriViewModel flow;
        flow.attach(container.get());
        QVERIFY(testing::waitFor([&] { return flow.state()->hasValue(); }));
        QCOMPARE(flow.empty(), empty);
        QCOMPARE(flow.selectable(), selectable);
        QCOMPARE(flow.shownCapture(), shown);
    }

    void screenFailureAndRetry()
    {
        start();
        // The last argument is 0 here, and the failure lasts until clearScripts(). A limited
        // number of failing answers could run out while the provider is still trying again on its
        // own.
        Json failing = testing::scriptedAnswer(QStringLiteral("GET /api/resource/Capture"), 500, j("{'exc_type':'Exception'}"), 0);
        server->script(failing);
        EnquiryZuriViewModel flow;
        flow.attach(container.get());
        // A load that failed may be tried again, so an error counts only once nothing is loading.
        // The longer limit of 20 seconds leaves room for those attempts.
        QVERIFY(testing::waitFor([&] { return flow.state()->hasError() && !flow.state()->loading(); }, 20000));
        // A failed read must not look like a list without captures: the screen would then say
        // there is nothing, when in fact nothing is known.
        QVERIFY(!flow.empty());
        QCOMPARE(flow.shownCapture(), QString());
        server->clearScripts();
        flow.retry();
        QVERIFY(testing::waitFor([&] { return flow.captures()->count() == 9; }));
        QVERIFY(!flow.state()->hasError());
    }

    // A conversion succeeds but the reads after it fail: the screen says so in place of the captures
    // and of the steps read before (which would offer the conversion again), and a retry brings them.
    void screenShowsAFailedReloadAfterAnAction()
    {
        start();
        const QString capture = QStringLiteral("CAP-2026-00012");
        EnquiryZuriViewModel flow;
        flow.attach(container.get());
        QCOMPARE(flow.phase(), QStringLiteral("loading"));
        QVERIFY(testing::waitFor([&] { return flow.phase() == QStringLiteral("content"); }));
        QCOMPARE(flow.shownCapture(), capture);
        EnquiryPipelineViewModel pipeline;
        pipeline.attach(container.get());
        pipeline.setCapture(capture);
        QVERIFY(testing::waitFor([&] { return pipeline.loaded(); }));
        // The state to be replaced: the steps are loaded and no enquiry exists, so the card offers
        // the conversion.
        QVERIFY(!pipeline.enquiryCreated());

        // The star makes the script cover the single capture as well as the list, so both view
        // models fail to reload. The conversion is a POST to another path and still succeeds.
        server->answer(QStringLiteral("GET /api/resource/Capture*"), 500, j("{'exc_type':'Exception'}"), 0);
        testing::await(actions()->convert(capture, std::nullopt, QStringLiteral("Айгуль Сарсенова"), kUser));
        QVERIFY(testing::waitFor([&] { return flow.phase() == QStringLiteral("error"); }, 20000));
        // Both parts matter: an error beside steps that still count as loaded would leave the old
        // conversion card on the screen.
        QVERIFY(testing::waitFor([&] { return !pipeline.loaded() && pipeline.state()->hasError(); }, 20000));
        QVERIFY(!flow.state()->error().isEmpty());

        server->clearScripts();
        // Each view model has its own retry, and both are needed, as the list and the pipeline are
        // separate reads.
        flow.retry();
        pipeline.retry();
        QVERIFY(testing::waitFor([&] { return flow.phase() == QStringLiteral("content") && pipeline.loaded(); }));
        QVERIFY(testing::waitFor([&] { return pipeline.enquiryCreated(); }));
        QCOMPARE(flow.shownCapture(), capture);
    }

    void pipelineViewModelFollowsItsCapture()
    {
        start();
        EnquiryPipelineViewModel pipeline;
        pipeline.attach(container.get());
        pipeline.setCapture(QStringLiteral("CAP-2026-00007"));
        QVERIFY(testing::waitFor([&] { return pipeline.loaded(); }));
        // Steps count from 1 here: enquiry is 1, measurement 2, proposal 3 and order 4.
        QCOMPARE(pipeline.step(), 4);
        QVERIFY(pipeline.enquiryCreated());
        QCOMPARE(pipeline.customerName(), QStringLiteral("Ким Мария"));
        QVERIFY(pipeline.measurementDone());
        QCOMPARE(pipeline.quotation(), QStringLiteral("SAL-QTN-2026-00021"));
        QVERIFY(!pipeline.hasOrder());
        QStringList badges;
        for (const QVariantMap& row : pipeline.steps()->rows())
            badges << row.value("badge").toString();
        // One badge per step in order. All steps before the current one are done, so step 4 of 4
        // gives three done and one current.
        QCOMPARE(badges, (QStringList{"done", "done", "done", "current"}));
        // Another capture: its own pipeline, from loading on.
        pipeline.setCapture(QStringLiteral("CAP-2026-00010"));
        // Checked right after the change, before the event loop runs again. The previous capture's
        // steps must not stay visible under the new one, not even until its data arrives.
        QVERIFY(!pipeline.loaded());
        QVERIFY(testing::waitFor([&] { return pipeline.loaded(); }));
        QCOMPARE(pipeline.step(), 1);
        QVERIFY(!pipeline.enquiryCreated());
        QCOMPARE(pipeline.customerHint(), QString());
        // A capture that cannot be read is the pipeline's failure.
        pipeline.setCapture(QStringLiteral("CAP-404"));
        QVERIFY(testing::waitFor([&] { return pipeline.state()->hasError() && !pipeline.state()->loading(); }, 20000));
        QVERIFY(!pipeline.loaded());
    }

    void enquiryCardAmbiguityNeverLoops()
    {
        start();
        const QString capture = QStringLiteral("CAP-2026-00011");
        EnquiryStepViewModel step;
        step.attach(container.get());
        step.setCapture(capture);
        step.setCustomerName(QStringLiteral(" Айдар Касенов "));
        step.createEnquiry();
        // The card is busy as soon as the call returns, before anything is answered. This is what
        // lets a second press be ignored while the first one runs.
        QVERIFY(step.busy());
        QVERIFY(testing::waitFor([&] { return !step.busy(); }));
        QCOMPARE(step.candidates()->count(), 2);
        QCOMPARE(step.candidates()->row(0).value("subtitle").toString(), QStringLiteral("+7 701 402 33 18"));
        QCOMPARE(step.candidates()->row(1).value("subtitle").toString(), QString());   // no second line
        QCOMPARE(step.error(), QString());                                            // no banner
        QVERIFY(!step.newCustomerBlocked());
        // The blanks around the typed name are gone from the body. last() is the conversion,
        // because a refused one brings no reload after it.
        QCOMPARE(str(taken().last()["body"]), q("{'capture':'CAP-2026-00011','customer_name':'Айдар Касенов'}"));

        // "Create as new customer" sends the same and meets the same answer: it goes, the candidates stay.
        step.createAsNew();
        QVERIFY(testing::waitFor([&] { return !step.busy(); }));
        QCOMPARE(str(taken().last()["body"]), q("{'capture':'CAP-2026-00011','customer_name':'Айдар Касенов'}"));
        // The second refusal blocks only the way that cannot succeed with this name. The
        // candidates stay, so the user still has a way on, and the block lasts until the name is
        // edited.
        QVERIFY(step.newCustomerBlocked());
        QCOMPARE(step.candidates()->count(), 2);
        // Editing the name brings it back.
        step.setCustomerName(QStringLiteral("Айдар Касенов!"));
        QVERIFY(!step.newCustomerBlocked());
        step.setCustomerName(QStringLiteral("Айдар Касенов"));

        // A tile: that customer together with the typed name; then the enquiry exists.
        step.chooseCandidate(QStringLiteral("Айдар Касенов - 1"));
        QVERIFY(testing::waitFor([&] { return !step.busy(); }));
        // first() this time, since a conversion that succeeds may be followed by reads, and last()
        // could return one of those.
        QCOMPARE(str(taken().first()["body"]),
                 q("{'capture':'CAP-2026-00011','customer':'Айдар Касенов - 1','customer_name':'Айдар Касенов'}"));
        QCOMPARE(step.candidates()->count(), 0);
        QCOMPARE(step.error(), QString());
        QCOMPARE(pipeline(capture).customerName, std::optional<QString>(QStringLiteral("Айдар Касенов - 1")));
    }

    void enquiryCardFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("banner");
        QTest::newRow("refusal: the server's message") << 417
            << "{'exc_type':'ValidationError','_server_messages':'[\\'Клиент заблокирован\\']'}"
            << "Клиент заблокирован";
        // The status is 200 but the task is a number, so reading the result fails. The card shows
        // the text of that failure instead of treating the conversion as done.
        QTest::newRow("unreadable answer: its text") << 200 << "{'message':{'task':5}}" << "\"task\" is not a text";
    }
    // Whatever the reason, the card ends up idle with a banner and without candidates, which are
    // kept for the ambiguity alone.
    void enquiryCardFailures()
    {
        QFETCH(int, status);
        QFETCH(QString, answer);
        QFETCH(QString, banner);
        start();
        server->answer(QStringLiteral("POST ") + kConvert, status, j(answer));
        EnquiryStepViewModel step;
        step.attach(container.get());
        step.setCapture(QStringLiteral("CAP-2026-00012"));
        step.setCustomerName(QStringLiteral("Айгуль Сарсенова"));
        step.createEnquiry();
        QVERIFY(testing::waitFor([&] { return !step.busy(); }));
        QCOMPARE(step.error(), banner);
        QVERIFY(!step.hasCandidates());
    }

    void enquiryCardSendsOnceAndOnlyTheCapture()
    {
        start();
        EnquiryStepViewModel step;
        step.attach(container.get());
        step.setCapture(QStringLiteral("CAP-2026-00010"));
        step.setCustomerName(QStringLiteral("   "));
        step.createEnquiry();
        step.createEnquiry();   // a second press while the first runs
        QVERIFY(testing::waitFor([&] { return !step.busy(); }));
        QList<Json> posts;
        for (const Json& r : taken())
            if (line(r) == QStringLiteral("POST ") + kConvert)
                posts << r;
        // Only conversions are counted, so other reads of the card do not matter. The second press
        // has to be dropped and not queued, and the blank name is missing from the body.
        QCOMPARE(posts.size(), 1);
        QCOMPARE(str(posts.first()["body"]), q("{'capture':'CAP-2026-00010'}"));
        // The stand-in wants a name for a capture without a hint; its words reach the banner.
        QCOMPARE(step.error(), QStringLiteral("Укажите имя клиента."));   // the manager works in Russian
    }

    void enquiryCardMeasurers()
    {
        start();
        EnquiryStepViewModel step;
        step.attach(container.get());
        QVERIFY(testing::waitFor([&] { return step.measurersShown(); }));
        QVERIFY(step.measurers()->count() > 0);
        const QVariantMap first = step.measurers()->row(0);
        QVERIFY2(first.value("label").toString().endsWith(QLatin1Char(')')), qPrintable(first.value("label").toString()));
        QVERIFY(first.value("value").toString().contains(QLatin1Char('@')));
        step.setCapture(QStringLiteral("CAP-2026-00012"));
        step.setMeasurer(first.value("value").toString());
        // The choice is set by value, and the index follows from the position of that value in the
        // list.
        QCOMPARE(step.measurerIndex(), 0);
        step.createEnquiry();
        QVERIFY(testing::waitFor([&] { return !step.busy(); }));
        // j() expects single quotes and turns them into double ones, so the logged body is turned
        // back first. This works as long as no value holds a quote of either kind.
        const Json body = j(str(taken().last()["body"]).replace(QLatin1Char('"'), QLatin1Char('\'')));
        QCOMPARE(str(body["assign_measurer"]), first.value("value").toString());

        // A failing staff list hides the choice and shows nothing.
        start();
        server->answer(QStringLiteral("/api/method/tavrin_manufacturing.api.staff.members"), 500,
                       j("{'exc_type':'Exception'}"), 0);
        EnquiryStepViewModel without;
        without.attach(container.get());
        QTest::qWait(300);
        // The provider itself is asked whether it has failed, since the card shows nothing of it.
        // Without this wait the two checks below could pass merely because the list was still
        // loading.
        QVERIFY(testing::waitFor([&] { return container->read(teamMembersProvider).hasError(); }, 20000));
        QVERIFY(!without.measurersShown());
        QCOMPARE(without.error(), QString());
    }

    // --- the measurement card ----------------------------------------------------------------

    void measurementNeedsSomethingToRecord()
    {
        start();
        auto card = measurementCard();
        card->setDimensions(QStringLiteral("   "));
        card->record();
        // Blanks alone count as no dimensions, and with no notes or photos either the card names
        // the missing field. It does so without becoming busy, so nothing is sent.
        QCOMPARE(card->error(), QStringLiteral("Dimensions"));
        QVERIFY(!card->busy());
        // Leaves time for a request that should not exist to reach the log before the log is
        // compared.
        QTest::qWait(100);
        QCOMPARE(measurementRequests(), QStringList());
    }

    void measurementUploadsInPickOrderThenRecords()
    {
        start();
        auto card = measurementCard();
        const PickedImage a = photo(QStringLiteral("a.jpg")), b = photo(QStringLiteral("b.jpg")),
                          c = photo(QStringLiteral("c.jpg")), empty = photo(QStringLiteral("empty.jpg"), 0);
        // Answers are queued before the button is pressed, and each pick uses up one of them.
        picker->next(QList<PickedImage>{a, b, c});
        card->pickFromGallery();
        QVERIFY(testing::waitFor([&] { return card->photoCount() == 3; }));
        card->removePhoto(1);   // the second of three
        QCOMPARE(paths(*card), (QStringList{"a.jpg", "c.jpg"}));
        picker->next(QList<PickedImage>{a, empty});   // the same file again, and an empty one
        card->pickFromGallery();
        QVERIFY(testing::waitFor([&] { return card->photoCount() == 4; }));
        // New picks are added at the end, and a file already in the list is added again. Removal
        // therefore goes by position and not by path.
        QCOMPARE(paths(*card), (QStringList{"a.jpg", "c.jpg", "a.jpg", "empty.jpg"}));
        QVERIFY(card->photos()->row(0).value("hasBytes").toBool());
        QVERIFY(!card->photos()->row(3).value("hasBytes").toBool());   // the placeholder shows
        // Index 3 is the empty file. It is taken off here, and so it does not appear among the
        // uploads below.
        card->removePhoto(3);
        picker->next(QList<PickedImage>{});   // cancelled: nothing changes
        card->pickFromGallery();
        QTest::qWait(50);
        QCOMPARE(card->photoCount(), 3);
        QCOMPARE(picker->calls().first().imageQuality, 85);

        // Photos alone: recorded without dimensions and notes, after the uploads.
        card->record();
        QVERIFY(card->busy());
        QVERIFY(testing::waitFor([&] { return !card->busy(); }));
        QCOMPARE(card->error(), QString());
        // Uploads follow the list as shown, the repeated file included. The record names only the
        // enquiry, because photos alone are enough and the empty fields are left out.
        QCOMPARE(measurementRequests(),
                 (QStringList{"upload a.jpg", "upload c.jpg", "upload a.jpg", "record " + q("{'enquiry':'CRM-OPP-2026-00014'}")}));
        QCOMPARE(card->photoCount(), 3);   // kept: the done view replaces the form after the reload
        QVERIFY(testing::waitFor([&] { return pipeline(QStringLiteral("CAP-2026-00009")).step == EnquiryZuriStep::proposal; }));
    }

    // A failure counts as denied access either by its code or by the word permission in its text.
    // Any other failure shows its own words. The camera column selects the button that is pressed.
    void measurementPickerFailures_data()
    {
        QTest::addColumn<bool>("camera");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("banner");
        const QString denied = QStringLiteral("Camera or gallery access was denied. Grant permission in device settings to "
                                              "attach measurement photos.");
        QTest::newRow("gallery refused") << false << "photo_access_denied" << "" << denied;
        QTest::newRow("camera refused") << true << "camera_access_denied" << "" << denied;
        // The code says nothing here, so the message alone has to lead to the hint about the
        // device settings.
        QTest::newRow("permission in the text") << true << "x" << "Permission to use the camera was revoked" << denied;
        QTest::newRow("gallery failure: its own text") << false << "io" << "The pictures folder is gone." << "The pictures folder is gone.";
        QTest::newRow("camera failure: its own text") << true << "camera_error" << "Camera is busy" << "Camera is busy";
    }
    void measurementPickerFailures()
    {
        QFETCH(bool, camera);
        QFETCH(QString, code);
        QFETCH(QString, message);
        QFETCH(QString, banner);
        start();
        auto card = measurementCard();
        picker->next(PlatformPickerFailure(code, message));
        camera ? card->takePhoto() : card->pickFromGallery();
        QVERIFY(testing::waitFor([&] { return !card->photoError().isEmpty(); }));
        QCOMPARE(card->photoError(), banner);
        // A failed pick adds nothing and does not block the card: the record below goes through
        // with the notes alone, and it also clears the photo banner.
        QCOMPARE(card->photoCount(), 0);
        // Recording still works.
        card->setNotes(QStringLiteral(" ЛДСП белый "));
        card->record();
        QVERIFY(testing::waitFor([&] { return !card->busy(); }));
        QCOMPARE(card->error(), QString());
        QCOMPARE(card->photoError(), QString());
        QCOMPARE(measurementRequests(), QStringList{"record " + q("{'enquiry':'CRM-OPP-2026-00014','notes':'ЛДСП белый'}")});
    }

    void measurementCameraShotAndNoCamera()
    {
        start();
        auto card = measurementCard();
        QVERIFY(card->cameraAvailable());
        picker->next(QList<PickedImage>{photo(QStringLiteral("shot.jpg"))});
        card->takePhoto();
        QVERIFY(testing::waitFor([&] { return card->photoCount() == 1; }));
        // The card asks for the camera and prefers the rear one, which matters on devices that
        // have two.
        QCOMPARE(picker->calls().first().camera, true);
        QCOMPARE(picker->calls().first().preferred, PlatformImagePicker::Camera::rear);
        // Nothing is queued for this press, which the fake picker answers as a cancel, so the list
        // has to stay as it was.
        card->takePhoto();   // cancelled
        QTest::qWait(50);
        QCOMPARE(card->photoCount(), 1);

        start();
        picker = std::make_shared<testing::FakePlatformImagePicker>();
        picker->setHasCamera(false);
        container->overrideWithValue(platformImagePickerProvider, std::static_pointer_cast<PlatformImagePicker>(picker));
        MeasurementStepViewModel without;
        without.attach(container.get());
        QVERIFY(!without.cameraAvailable());
    }

    void measurementFailedUploadKeepsThePhotos()
    {
        start();
        auto card = measurementCard();
        picker->next(QList<PickedImage>{photo(QStringLiteral("a.jpg")), photo(QStringLiteral("b.jpg"))});
        card->pickFromGallery();
        QVERIFY(testing::waitFor([&] { return card->photoCount() == 2; }));
        Json failing = testing::scriptedAnswer(QStringLiteral("POST ") + kAttach, 417,
                            j("{'exc_type':'ValidationError','_server_messages':'[\\'Файл повреждён\\']'}"));
        // The first upload passes and the second is refused, so the failure comes halfway through
        // the list.
        failing["skip"] = 1;
        server->script(failing);
        card->record();
        QVERIFY(testing::waitFor([&] { return !card->busy(); }));
        QCOMPARE(card->error(), QStringLiteral("Файл повреждён"));
        QCOMPARE(measurementRequests(), (QStringList{"upload a.jpg", "upload b.jpg"}));
        // Nothing is dropped from the list, not even the photo that was already stored. The next
        // record() sends both again, as the last comparison shows.
        QCOMPARE(card->photoCount(), 2);
        card->record();
        QVERIFY(testing::waitFor([&] { return !card->busy(); }));
        QCOMPARE(card->error(), QString());
        QCOMPARE(measurementRequests(),
                 (QStringList{"upload a.jpg", "upload b.jpg", "record " + q("{'enquiry':'CRM-OPP-2026-00014'}")}));
    }

    void measurementSizeCap()
    {
        start();
        auto card = measurementCard();
        const QString tooLarge = QStringLiteral("The photo big.jpg is larger than 20 MB and cannot be attached.");
        // One byte over the limit is refused at the pick. The rest of the same pick is kept, so
        // a.jpg is in the list although the banner is up.
        picker->next(QList<PickedImage>{photo(QStringLiteral("a.jpg")), photo(QStringLiteral("big.jpg"), PickedImage::maxBytes + 1)});
        card->pickFromGallery();
        QVERIFY(testing::waitFor([&] { return !card->photoError().isEmpty(); }));
        QCOMPARE(card->photoError(), tooLarge);
        QCOMPARE(paths(*card), QStringList{"a.jpg"});
        // Exactly the limit passes; a file that grew past it after the pick stops the upload there.
        picker->next(QList<PickedImage>{photo(QStringLiteral("big.jpg"), PickedImage::maxBytes), photo(QStringLiteral("c.jpg"))});
        card->pickFromGallery();
        QVERIFY(testing::waitFor([&] { return card->photoCount() == 3; }));
        // A pick without trouble clears the banner left by the one before.
        QCOMPARE(card->photoError(), QString());
        // Rewrites the file behind the card's back. The list holds a.jpg, big.jpg and c.jpg, so
        // the size is checked again at the upload: a.jpg goes out, big.jpg stops the run, and
        // neither c.jpg nor the record is sent.
        photo(QStringLiteral("big.jpg"), PickedImage::maxBytes + 1);
        card->setDimensions(QStringLiteral("3200×600"));
        card->record();
        QVERIFY(testing::waitFor([&] { return !card->busy(); }));
        QCOMPARE(card->error(), tooLarge);
        QCOMPARE(measurementRequests(), QStringList{"upload a.jpg"});
    }

    // Nothing of the flow stays on the device: a camera shot goes when it is taken off the list, once
    // it is recorded (and leaves the list then), and with its card; picked files stay where they are.
    void measurementShotsLeaveTheDevice()
    {
        start();
        auto card = measurementCard();
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::darkYellow);
        // Writes a real file into the shots folder, because the clean-up is about files on disk. A
        // shot counts as one by where it lies, as the isShot checks below show for both kinds of
        // file.
        const auto shot = [&] {
            const std::optional<QString> path = camera_shots::save(image, 85);
            if (!path)
                qFatal("no shot written in %s", qPrintable(camera_shots::folder()));
            return *path;
        };
        // Waits until the photo is in the list, so that the positions used below are settled. A
        // QVERIFY in here returns from the lambda only, and the test itself goes on after it.
        const auto take = [&](const PickedImage& taken, bool camera) {
            const int before = card->photoCount();
            picker->next(QList<PickedImage>{taken});
            camera ? card->takePhoto() : card->pickFromGallery();
            QVERIFY(testing::waitFor([&] { return card->photoCount() == before + 1; }));
        };
        const QString recorded = shot();
        const QString removed = shot();
        QVERIFY(camera_shots::isShot(recorded));
        const PickedImage picked = photo(QStringLiteral("a.jpg"));
        QVERIFY(!camera_shots::isShot(picked.path()));
        take(PickedImage(recorded), true);
        take(PickedImage(removed), true);
        take(picked, false);
        take(picked, false);   // a picked file listed twice

        // The list is recorded, removed, a.jpg, a.jpg. Position 1 is the second shot, and its file
        // goes with it. After that, position 2 is the second a.jpg, whose file must stay because
        // it belongs to the user.
        card->removePhoto(1);
        QVERIFY(!QFile::exists(removed));
        card->removePhoto(2);
        QVERIFY(QFile::exists(picked.path()));
        QVERIFY(QFile::exists(recorded));
        card->record();
        QVERIFY(testing::waitFor([&] { return !card->busy(); }));
        QCOMPARE(card->error(), QString());
        QCOMPARE(measurementRequests().size(), 3);   // two uploads and the record
        QVERIFY(!QFile::exists(recorded));
        QVERIFY(QFile::exists(picked.path()));
        // After the record the shot has left the list and the disk, while the picked file stays in
        // both.
        QCOMPARE(paths(*card), QStringList{"a.jpg"});

        const QString dropped = shot();
        take(PickedImage(dropped), true);
        // Destroying the card is the last way out for a shot that was neither recorded nor
        // removed.
        card.reset();
        QVERIFY(!QFile::exists(dropped));
        QVERIFY(QFile::exists(picked.path()));
    }

    // What a run left in the shots folder goes at the next start; only that folder is cleared.
    void leftoverShotsGoAtTheNextStart()
    {
        QTemporaryDir shots;
        for (const char* name : {"photo-a1.jpg", "photo-b2.jpg", ".partial"}) {
            QFile file(shots.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const PickedImage picked = photo(QStringLiteral("mine.jpg"));
        // All three go, the hidden .partial too. The count is what proves that one, since
        // QDir::isEmpty() passes over hidden files by default.
        QCOMPARE(camera_shots::removeLeftovers(shots.path()), 3);
        QVERIFY(QDir(shots.path()).isEmpty());
        QVERIFY(QFile::exists(picked.path()));
        // A folder that does not exist gives 0 and no failure, as on a device where no shot was
        // ever taken.
        QCOMPARE(camera_shots::removeLeftovers(shots.filePath(QStringLiteral("missing"))), 0);
        // discard() deletes only inside the folder it is given. A picked file passed to it by
        // mistake stays, as the next line checks.
        camera_shots::discard(picked.path(), shots.path());
        QVERIFY(QFile::exists(picked.path()));
    }

    // The desktop's own dialogs: the file dialog of Qt Quick Dialogs opens for a gallery pick (it
    // needs Qt.labs.folderlistmodel, without which opening it crashes) and a cancel gives no image.
    void desktopPickerOpensTheFileDialog()
    {
        start();
        QQmlEngine engine;
        // The app's own QML module is compiled into the resources, so the engine has to look there
        // to resolve its import.
        engine.addImportPath(QStringLiteral("qrc:/"));
        di::attachContainer(&engine, container.get());
        QQmlComponent component(&engine);
        // The window joins the app's ImagePickerDialogs to a real file dialog in the way a screen
        // would. A request opens the dialog, acceptance hands over the files, and rejection hands
        // over an empty list.
        component.setData(q("import QtQuick\nimport QtQuick.Dialogs\nimport Tavrin\n"
                            "Window { width: 800; height: 600; visible: true\n"
                            "  ImagePickerDialogs { id: d; onGalleryRequested: f.open() }\n"
                            "  FileDialog { id: f; objectName: 'files'; fileMode: FileDialog.OpenFiles\n"
                            "    onAccepted: d.galleryChosen(selectedFiles); onRejected: d.galleryChosen([]) } }").toUtf8(),
                          QUrl());
        std::unique_ptr<QObject> window(component.create());
        QVERIFY2(window, qPrintable(component.errorString()));
        QObject* files = window->findChild<QObject*>(QStringLiteral("files"));
        QVERIFY(files);
        // The real service from the container, hiding the scripted picker of the same name for the
        // rest of this test.
        const auto picker = container->read(imagePickerServiceProvider);

        auto cancelled = picker->pickMultiImage();
        // The pick only asks for the dialog. The test waits until it is visible, so that the
        // rejection closes an open dialog and its signal is sent.
        QVERIFY(testing::waitFor([&] { return files->property("visible").toBool(); }));
        QMetaObject::invokeMethod(files, "reject");
        QCOMPARE(testing::await(std::move(cancelled)), QList<PickedImage>());

        // What the dialog hands over on acceptance: local file addresses, in order.
        const PickedImage chosen = photo(QStringLiteral("chosen.jpg"));
        auto picked = picker->pickMultiImage();
        QVERIFY(testing::waitFor([&] { return files->property("visible").toBool(); }));
        // A QPointer turns null when its object is destroyed, which the check after window.reset()
        // relies on. A plain pointer would dangle there.
        QPointer<ImagePickerDialogs> dialogs = window->findChild<ImagePickerDialogs*>();
        QVERIFY(dialogs);
        // Calls the handler directly in place of a user marking files. The same file twice has to
        // come back twice, in order, as the measurement card also allows.
        dialogs->galleryChosen({QUrl::fromLocalFile(chosen.path()), QUrl::fromLocalFile(chosen.path())});
        QCOMPARE(testing::await(std::move(picked)), (QList<PickedImage>{chosen, chosen}));
        QMetaObject::invokeMethod(files, "reject");   // an answer nobody waits for any more

        // Without dialogs (no screen offers photos) a pick fails with the platform's text.
        QTest::qWait(50);
        window.reset();
        QVERIFY(!dialogs);
        // The pick has to fail at once when no dialog is left to answer it. Otherwise the await
        // would wait for a choice that nobody can make.
        QVERIFY_THROWS_EXCEPTION(PlatformPickerFailure, testing::await(picker->pickMultiImage()));
    }

    // --- the proposal and order cards ---------------------------------------------------------

    void proposalCardDraftsOneItem()
    {
        start();
        const QString capture = QStringLiteral("CAP-2026-00009");
        ProposalStepViewModel card;
        card.attach(container.get());
        // What the card offers before a product hint is known; the hint then takes the place of
        // this name.
        QCOMPARE(card.itemName(), QStringLiteral("Мебель на заказ"));
        QCOMPARE(card.quantity(), QStringLiteral("1"));
        card.setProductHint(QStringLiteral("Шкаф-купе"));
        QCOMPARE(card.itemName(), QStringLiteral("Шкаф-купе"));
        card.setCapture(capture);
        card.setEnquiry(QStringLiteral("CRM-OPP-2026-00014"));

        card.setItemName(QStringLiteral("   "));
        card.draft();
        QCOMPARE(card.error(), QStringLiteral("Item name"));
        QTest::qWait(50);
        // A blank item name is caught on the card, so no request goes out and the log stays empty.
        QCOMPARE(taken().size(), 0);

        card.setItemName(QStringLiteral(" Барная стойка "));
        card.setDescription(QStringLiteral("  "));
        card.setQuantity(QStringLiteral("2.5"));
        // Too large for a double. The body below carries a rate of 0.0, so a price that cannot be
        // represented is sent as zero and not as an infinity, which JSON cannot express.
        card.setUnitPrice(QStringLiteral("1e999"));
        card.draft();
        card.draft();   // a second press while the first runs
        QVERIFY(testing::waitFor([&] { return !card.busy(); }));
        QCOMPARE(card.error(), QString());
        QList<Json> drafts;
        for (const Json& r : taken())
            if (str(r["method"]) == QLatin1String("POST"))
                drafts << r;
        QCOMPARE(drafts.size(), 1);
        QCOMPARE(str(drafts.first()["body"]),
                 q("{'enquiry':'CRM-OPP-2026-00014','items':'[{\\'item_code\\':\\'Барная стойка\\',\\'qty\\':2.5,"
                   "\\'rate\\':0.0}]','valid_days':14}"));

        // A proposal without a measurement: the measurement shows as done ("Выполнен"), the order
        // card becomes active.
        EnquiryPipelineViewModel pipelineModel;
        pipelineModel.attach(container.get());
        pipelineModel.setCapture(capture);
        QVERIFY(testing::waitFor([&] { return pipelineModel.hasProposal(); }));
        // The demo enquiry still has no measurement comment. The card counts as done because the
        // pipeline has moved past it, and so the dimensions are empty.
        QVERIFY(pipelineModel.measurementDone());
        QCOMPARE(pipelineModel.measurementDimensions(), QString());
        QCOMPARE(pipelineModel.step(), 4);
        // In the app's own days, as everywhere else ("Dec 24, 2026").
        QCOMPARE(pipelineModel.validTill(), formatting::date(QDate::currentDate().addDays(14).startOfDay(), QStringLiteral("yMMMd"),
                                                             QStringLiteral("en")));
    }

    void proposalCardRefusal()
    {
        start();
        ProposalStepViewModel card;
        card.attach(container.get());
        card.setCapture(QStringLiteral("CAP-2026-00009"));
        card.setEnquiry(QStringLiteral("CRM-OPP-2026-00014"));
        card.setQuantity(QStringLiteral("-3"));   // no check here: the server's words show
        card.draft();
        QVERIFY(testing::waitFor([&] { return !card.busy(); }));
        QCOMPARE(card.error(), QStringLiteral("Строка 1: количество должно быть больше нуля."));
        // The refused value stays in the field, so the user can correct it instead of typing it
        // again.
        QCOMPARE(card.quantity(), QStringLiteral("-3"));
    }

    void orderCardAcceptsOnADate()
    {
        start();
        const QString capture = QStringLiteral("CAP-2026-00007");
        OrderStepViewModel card;
        card.attach(container.get());
        card.setCapture(capture);
        card.setQuotation(QStringLiteral("SAL-QTN-2026-00021"));
        // Without a date the card cannot accept. Calling accept() all the same only sets the
        // banner.
        QVERIFY(!card.canAccept());
        card.accept();
        QCOMPARE(card.error(), QStringLiteral("Specify delivery date to create order"));

        const QVariantMap bounds = card.pickerBounds();
        // The calendar starts at today and opens on the day two weeks from now.
        QCOMPARE(bounds.value("first").toString(), QDate::currentDate().toString(Qt::ISODate));
        QCOMPARE(bounds.value("initial").toString(), QDate::currentDate().addDays(14).toString(Qt::ISODate));

        // A refusal keeps the date.
        card.chooseDate(QDate::currentDate().addDays(-1).toString(Qt::ISODate));
        // Choosing a date clears the banner. The day before today is taken although it lies before
        // the calendar's first day, so the refusal below comes from the server.
        QCOMPARE(card.error(), QString());
        QVERIFY(card.canAccept());
        card.accept();
        // The date is still set, yet accepting is off while the request runs, which keeps a second
        // press from creating a second order.
        QVERIFY(!card.canAccept());
        QVERIFY(testing::waitFor([&] { return !card.busy(); }));
        QCOMPARE(card.error(), QStringLiteral("Срок сдачи не может быть в прошлом."));
        QCOMPARE(card.deliveryDate(), QDate::currentDate().addDays(-1));

        card.chooseDate(QStringLiteral("not a date"));
        // A text that is no date is ignored, and the day chosen before stays.
        QCOMPARE(card.deliveryDate(), QDate::currentDate().addDays(-1));
        const QString day = QDate::currentDate().addDays(30).toString(Qt::ISODate);
        card.chooseDate(day);
        QCOMPARE(card.deliveryDateText(), day);
        // Drops the refused attempt from the log, so that first() below is the acceptance with the
        // new day.
        taken();
        card.accept();
        QVERIFY(testing::waitFor([&] { return !card.busy(); }));
        QCOMPARE(card.error(), QString());
        QCOMPARE(str(taken().first()["body"]), q("{'quotation':'SAL-QTN-2026-00021','deliver_on':'") + day + q("'}"));
        const auto data = pipeline(capture);
        QVERIFY(data.order);
        QCOMPARE(data.order->deliverOn, day);
        // There is no step after the order, so the pipeline stays at this one once the order
        // exists.
        QCOMPARE(data.step, EnquiryZuriStep::order);
    }
};

TAVRIN_TEST_MAIN(EnquiryFlowTest)

}  // namespace enquiry_flow_test

#include "enquiry_flow_test.moc"
