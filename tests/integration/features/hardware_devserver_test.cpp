// The hardware catalogue against the stand-in server: what the list sends for each filter as the
// server receives it (limit and start, then query, type and overlay, each only when set), the seed's
// rows as the client reads them, the answers of other shapes and the failures, and the screen's view
// model: chips, the empty states, "Clear filter" and a reopened screen that reads nothing.

#include "../api/signed_in_client.h"
#include "core/api/api_providers.h"
#include "core/api/frappe_exception.h"
#include "core/config/app_config.h"
#include "features/hardware/application/hardware_controller.h"
#include "features/hardware/data/hardware_repository.h"
#include "features/hardware/presentation/hardware_view_model.h"
#include "l10n/app_localizations.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QTest>
#include <QUrl>

namespace hardware_devserver_test {

namespace {

using testing::str;

const QString kSales = QStringLiteral("sales@tavrin.kz");  // English interface
// Fixtures are written with ' for " (moc skips files whose raw strings hold JSON quotes).
QString q(const char* text) { return QString::fromUtf8(text).replace(QLatin1Char('\''), QLatin1Char('"')); }

// sent() picks the log entries with exactly this path and the scripted rules build their route
// from it, so a change here moves both together.
const QString kPath = QStringLiteral("/api/method/tavrin_manufacturing.api.materials.hardware");

// "key:selected" of each chip of one group ("type", "overlay") the view model offers.
QString chipLine(const RowListModel* chips, const QString& group)
{
    QStringList parts;
    // In a key such as "filter:type:hinge" the group is section 1 and the value is everything from
    // section 2 on, so a chosen hinge chip gives "hinge:1". A group with no chips gives an empty
    // string, which the tests read as "this row of chips is not offered".
    for (const QVariantMap& chip : chips->rows()) {
        const QString key = chip.value("key").toString();
        if (key.section(QLatin1Char(':'), 1, 1) == group)
            parts << key.section(QLatin1Char(':'), 2) + (chip.value("selected").toBool() ? ":1" : ":0");
    }
    return parts.join(QLatin1Char(' '));
}

}  // namespace

class HardwareIntegrationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_server = std::make_unique<testing::DevServer>(); }
    void init()
    {
        // The tests compare sent() as a whole list from its first entry, so what an earlier test
        // or data row asked for must be gone from the log.
        m_server->reset();
        m_client = testing::signedInClient(m_server->url(), kSales);
        m_container = std::make_unique<di::Container>(retryPolicy);
        testing::readThrough(*m_container, m_client);
    }
    // A view model is a local of its test function, so it is already destroyed when the container
    // it was attached to goes here.
    void cleanup() { m_container.reset(); }

    void theRepositorySendsWhatIsSet_data();
    void theRepositorySendsWhatIsSet();
    void readsTheSeed();
    void answersOfOtherShapes_data();
    void answersOfOtherShapes();
    void failuresPassUnchanged_data();
    void failuresPassUnchanged();
    void theListPagesByStartAndFollowsTheChips();
    void anEmptySearchOffersClearFilterWhichEmptiesTheQuery();
    void anEmptyCatalogueOffersNoClearFilter();
    void aReopenedScreenKeepsFilterAndRowsWithoutARequest();
    void aFailedReadShowsTheErrorAndRefreshReadsAgain();
    void anOverlayIsSentOnlyWithHinges();

private:
    // The decoded query of every hardware read, in order.
    QStringList sent()
    {
        QStringList out;
        // Decoding the raw query lets Cyrillic be compared as plain text and keeps the order of
        // the parameters visible. A "+" is left as it is by fromPercentEncoding, so the expected
        // "query=нет такого" would not match if the space were sent as "+".
        for (const Json& entry : m_server->requests())
            if (str(entry["path"]) == kPath)
                out << str(entry["method"]) + " " + QUrl::fromPercentEncoding(str(entry["rawQuery"]).toUtf8());
        return out;
    }
    void script(int status, const QString& body)
    {
        // The rule answers one request and is then used up; a later read gets the seed again.
        // Status 0 means that no status is put in the rule.
        Json rule{{"route", ("GET " + kPath).toStdString()}, {"times", 1}};
        if (status)
            rule["status"] = status;
        rule["body"] = body.toStdString();
        m_server->script(rule);
    }
    // Each call makes a new view model on the same container, which is how a test leaves the
    // screen and comes back to it.
    std::unique_ptr<HardwareViewModel> openScreen()
    {
        auto vm = std::make_unique<HardwareViewModel>();
        vm->attach(m_container.get());
        return vm;
    }
    // Waits until the list holds a read of its first page.
    static bool settled(HardwareViewModel& vm) { return !vm.rows()->loading() && vm.rows()->hasValue(); }

    // Members are destroyed in reverse order, so the container and the client go before the server
    // they talk to.
    std::unique_ptr<testing::DevServer> m_server;
    std::shared_ptr<FrappeClient> m_client;
    std::unique_ptr<di::Container> m_container;
};

void HardwareIntegrationTest::theRepositorySendsWhatIsSet_data()
{
    QTest::addColumn<QString>("type");  // "<none>" for none
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("overlay");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("rows");
    QTest::newRow("nothing set") << "<none>" << 0 << "<none>" << "<none>" << "GET limit=20&start=0" << 20;
    // The seed has 24 rows and a page holds 20, so a read from start 20 brings the last 4.
    QTest::newRow("second page") << "<none>" << 20 << "<none>" << "<none>" << "GET limit=20&start=20" << 4;
    // Here the values are set but blank, and the request must be the same as in the row with
    // nothing set.
    QTest::newRow("blanks are not sent") << "  " << 0 << " " << "   " << "GET limit=20&start=0" << 20;
    QTest::newRow("all of them, trimmed") << " hinge " << 0 << " full" << "  blum "
                                          << "GET limit=20&start=0&query=blum&hardware_type=hinge&overlay=full" << 2;
    QTest::newRow("shelf supports") << "shelf_support" << 0 << "<none>" << "<none>"
                                    << "GET limit=20&start=0&hardware_type=shelf_support" << 3;
    QTest::newRow("cyrillic search") << "<none>" << 0 << "<none>" << "петля"
                                     << "GET limit=20&start=0&query=петля" << 6;
}

void HardwareIntegrationTest::theRepositorySendsWhatIsSet()
{
    QFETCH(QString, type);
    QFETCH(int, offset);
    QFETCH(QString, overlay);
    QFETCH(QString, query);
    QFETCH(QString, expected);
    QFETCH(int, rows);
    auto optional = [](const QString& text) { return text == "<none>" ? std::nullopt : std::optional<QString>(text); };
    const HardwarePage page =
        testing::await(HardwareRepository(m_client).fetchHardware(optional(type), offset, optional(overlay), optional(query)));
    // Comparing the whole list also proves that one call makes exactly one request.
    QCOMPARE(sent(), QStringList{expected});
    QCOMPARE(int(page.items.size()), rows);
}

void HardwareIntegrationTest::readsTheSeed()
{
    // A page stops at 20 rows, so the 24 of the seed take two reads, and the indexes below run
    // over both pages joined in the server's order.
    QList<HardwareItem> items = testing::await(HardwareRepository(m_client).fetchHardware({}, 0, {}, {})).items;
    items += testing::await(HardwareRepository(m_client).fetchHardware({}, 20, {}, {})).items;
    QCOMPARE(items.size(), 24);
    QStringList types;
    for (const HardwareItem& item : items)
        types << hardware::wire(item.hardwareType);
    // The counts add up to the whole seed, 6 + 4 + 4 + 3 + 3 + 4 = 24, so a row read as the wrong
    // type shows up in two of them.
    QCOMPARE(types.count("hinge"), 6);
    QCOMPARE(types.count("runner"), 4);
    QCOMPARE(types.count("handle"), 4);
    QCOMPARE(types.count("leg"), 3);
    QCOMPARE(types.count("shelf_support"), 3);
    QCOMPARE(types.count("other"), 4);

    const HardwareItem second = items[1];  // every value a text
    QVERIFY(second.mountingSystem == MountingSystem::austrian);
    // 12.5 has an exact binary form, so comparing with == needs no tolerance.
    QVERIFY(second.cupDepthMm == 12.5);
    QVERIFY(second.softClose == true);
    // A value the client does not know leaves the field empty and the row stays in the list; the
    // unknown text itself is noted beside each check.
    QVERIFY(!items[3].overlay);  // "partial"
    QVERIFY(!items[4].softClose);  // "maybe"
    QVERIFY(!items[4].mountingSystem);  // "swiss"
    QCOMPARE(items[13].active, false);  // 0
    QCOMPARE(items[21].name, QStringLiteral("Стяжка эксцентриковая"));
    QCOMPARE(items[22].id, QStringLiteral("HW-OTH-003"));
    QCOMPARE(items[22].name, QStringLiteral("HW-OTH-003"));
    QCOMPARE(items[23].active, false);  // "yes"
    QVERIFY(items[23].hardwareType == HardwareType::other);
}

void HardwareIntegrationTest::answersOfOtherShapes_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QStringList>("ids");
    // The 3 between the two maps is skipped and the rows around it are kept, so one odd entry does
    // not cost the whole page.
    QTest::newRow("a list") << q("{'message': [{'id': 'a'}, 3, {'id': 'b'}]}") << QStringList{"a", "b"};
    QTest::newRow("items") << q("{'message': {'items': [{'id': 'i'}], 'total': 1}}") << QStringList{"i"};
    // A null under "hardware" counts as absent and the next key is tried. In the row below, a text
    // under "hardware" gives an empty page and no failure.
    QTest::newRow("data after a null hardware") << q("{'message': {'hardware': null, 'data': [{'id': 'd'}]}}")
                                                << QStringList{"d"};
    QTest::newRow("hardware a text") << q("{'message': {'hardware': 'soon'}}") << QStringList{};
    // Without "message" the body itself is taken as the payload.
    QTest::newRow("no message") << q("{'hardware': [{'id': 'h'}]}") << QStringList{"h"};
    QTest::newRow("a text") << q("{'message': 'nothing here'}") << QStringList{};
}

void HardwareIntegrationTest::answersOfOtherShapes()
{
    QFETCH(QString, body);
    QFETCH(QStringList, ids);
    script(0, body);
    QStringList read;
    for (const HardwareItem& item : testing::await(HardwareRepository(m_client).fetchHardware({}, 0, {}, {})).items)
        read << item.id;
    QCOMPARE(read, ids);
}

void HardwareIntegrationTest::failuresPassUnchanged_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("kind");
    QTest::newRow("500") << 500 << "server";
    QTest::newRow("403") << 403 << "permission";
    QTest::newRow("417") << 417 << "validation";
}

void HardwareIntegrationTest::failuresPassUnchanged()
{
    QFETCH(int, status);
    QFETCH(QString, kind);
    // The body is the same for the three statuses, so the status alone decides which exception is
    // thrown. The rule answers once: if the repository tried again by itself, it would get the
    // seed, nothing would be caught, and the empty text would match no row.
    script(status, q("{'exc_type': 'Error', '_server_messages': '[]'}"));
    QString caught;
    try {
        testing::await(HardwareRepository(m_client).fetchHardware({}, 0, {}, {}));
    } catch (const PermissionFailure&) {
        caught = "permission";
    } catch (const ValidationFailure&) {
        caught = "validation";
    } catch (const ServerFailure&) {
        caught = "server";
    }
    QCOMPARE(caught, kind);
}

void HardwareIntegrationTest::theListPagesByStartAndFollowsTheChips()
{
    auto vm = openScreen();
    QTRY_VERIFY(settled(*vm));
    QCOMPARE(vm->rows()->count(), 20);
    QVERIFY(vm->rows()->hasMore());
    QCOMPARE(chipLine(vm->chips(), "type"), QStringLiteral("all:1 hinge:0 runner:0 handle:0 leg:0 shelf_support:0"));
    // Overlay chips are offered only while hinges are the chosen type.
    QCOMPARE(chipLine(vm->chips(), "overlay"), QString());

    vm->rows()->loadMore();
    QTRY_COMPARE(vm->rows()->count(), 24);
    // The rows and the end of loading are waited for separately, so hasMore() is read after the
    // second page is fully taken in.
    QTRY_VERIFY(!vm->rows()->loadingMore());
    QVERIFY(!vm->rows()->hasMore());

    vm->toggleChip("filter:type:hinge", true);
    QTRY_VERIFY(settled(*vm));
    QCOMPARE(chipLine(vm->chips(), "overlay"), QStringLiteral("all:1 full:0 half:0 inset:0"));
    vm->toggleChip("filter:overlay:half", true);
    QTRY_VERIFY(settled(*vm));
    QCOMPARE(vm->rows()->count(), 1);
    QCOMPARE(vm->rows()->row(0).value("subtitle").toString(), QStringLiteral("Two doors share one cabinet edge"));

    // Another type drops the overlay; hinges again show "Any overlay" chosen.
    vm->toggleChip("filter:type:runner", true);
    // Waiting after each chip keeps one read per change, which the exact list of requests at the
    // end depends on.
    QTRY_VERIFY(settled(*vm));
    QCOMPARE(chipLine(vm->chips(), "overlay"), QString());
    vm->toggleChip("filter:type:hinge", true);
    QTRY_VERIFY(settled(*vm));
    QCOMPARE(chipLine(vm->chips(), "overlay"), QStringLiteral("all:1 full:0 half:0 inset:0"));
    // Tapping the chosen hinges turns them off.
    vm->toggleChip("filter:type:hinge", false);
    QTRY_VERIFY(settled(*vm));
    QCOMPARE(vm->rows()->count(), 20);

    // Each new filter starts again from start=0. The second read for hinges carries no
    // overlay=half, because choosing runners dropped it, and going back to an earlier filter asks
    // the server again.
    QCOMPARE(sent(), (QStringList{"GET limit=20&start=0", "GET limit=20&start=20",
                                  "GET limit=20&start=0&hardware_type=hinge",
                                  "GET limit=20&start=0&hardware_type=hinge&overlay=half",
                                  "GET limit=20&start=0&hardware_type=runner",
                                  "GET limit=20&start=0&hardware_type=hinge", "GET limit=20&start=0"}));
    for (const QString& request : sent())
        QVERIFY2(!request.contains("offset"), qPrintable(request));
}

void HardwareIntegrationTest::anEmptySearchOffersClearFilterWhichEmptiesTheQuery()
{
    auto vm = openScreen();
    QTRY_VERIFY(settled(*vm));
    vm->setQuery("  нет такого ");
    // The query is trimmed as soon as it is set, before any answer arrives.
    QCOMPARE(vm->query(), QStringLiteral("нет такого"));
    QTRY_VERIFY(settled(*vm));
    QCOMPARE(vm->rows()->count(), 0);
    // A search alone leaves "All types" chosen.
    QCOMPARE(chipLine(vm->chips(), "type"), QStringLiteral("all:1 hinge:0 runner:0 handle:0 leg:0 shelf_support:0"));
    QCOMPARE(vm->emptyTitle(), QStringLiteral("No hardware found"));
    QCOMPARE(vm->emptyMessage(), QStringLiteral("Try adjusting the hardware type, overlay, or clearing active filters."));
    QVERIFY(vm->canClearFilter());

    vm->clearFilter();
    QCOMPARE(vm->query(), QString());
    QTRY_VERIFY(settled(*vm));
    QCOMPARE(vm->rows()->count(), 20);
    // The title follows the filter and not the rows: with 20 rows on show and no search it is
    // already the one for an empty catalogue.
    QCOMPARE(vm->emptyTitle(), QStringLiteral("Hardware catalogue is empty"));
    QCOMPARE(sent(), (QStringList{"GET limit=20&start=0", "GET limit=20&start=0&query=нет такого",
                                  "GET limit=20&start=0"}));
}

void HardwareIntegrationTest::anEmptyCatalogueOffersNoClearFilter()
{
    // The rule must be in place before the screen opens, since opening is what sends the first
    // read.
    script(0, q("{'message': {'hardware': [], 'total': 0}}"));
    auto vm = openScreen();
    QTRY_VERIFY(settled(*vm));
    QCOMPARE(vm->rows()->count(), 0);
    QCOMPARE(vm->emptyTitle(), QStringLiteral("Hardware catalogue is empty"));
    QCOMPARE(vm->emptyMessage(), QStringLiteral("Hardware items will appear here once synchronized."));
    QVERIFY(!vm->canClearFilter());
}

void HardwareIntegrationTest::aReopenedScreenKeepsFilterAndRowsWithoutARequest()
{
    auto vm = openScreen();
    QTRY_VERIFY(settled(*vm));
    vm->toggleChip("filter:type:handle", true);
    vm->setQuery("ручка");
    QTRY_VERIFY(settled(*vm));
    const QList<QVariantMap> shown = vm->rows()->rows();
    QCOMPARE(shown.size(), 4);
    // Two changes were made without a wait between them, so the test takes the number of requests
    // as it finds it and checks only that it stays the same.
    const int before = int(sent().size());
    vm.reset();
    // Running the event loop gives any cleanup put off by the closed screen its chance, so what is
    // found afterwards has really survived.
    testing::spin(50);

    auto again = openScreen();
    QCOMPARE(again->query(), QStringLiteral("ручка"));
    QCOMPARE(chipLine(again->chips(), "type"), QStringLiteral("all:0 hinge:0 runner:0 handle:1 leg:0 shelf_support:0"));
    // There is no wait before this, so the rows must be there at once and not come from a new
    // read.
    QCOMPARE(again->rows()->rows(), shown);
    // A request needs time to reach the server's log; without this pause the check that none was
    // sent would prove little.
    testing::spin(100);
    QCOMPARE(int(sent().size()), before);
}

void HardwareIntegrationTest::aFailedReadShowsTheErrorAndRefreshReadsAgain()
{
    // The first read and both of its retries fail; the refresh the error view offers reads again.
    Json rule{{"route", ("GET " + kPath).toStdString()}, {"times", 3}, {"status", 500},
              {"body", q("{'exc_type': 'Error', '_server_messages': '[]'}").toStdString()}};
    m_server->script(rule);
    auto vm = openScreen();
    // Three tries and any pauses between them may outlast the five seconds QTRY_VERIFY allows by
    // default.
    QTRY_VERIFY_WITH_TIMEOUT(vm->rows()->hasError(), 10000);
    QCOMPARE(vm->rows()->errorKind(), QStringLiteral("server"));
    QCOMPARE(int(sent().size()), 3);
    vm->rows()->refresh();
    QTRY_VERIFY(settled(*vm) && !vm->rows()->hasError());
    QCOMPARE(vm->rows()->count(), 20);
    // Three failed tries plus the one read from refresh() make 4.
    QCOMPARE(int(sent().size()), 4);
}

void HardwareIntegrationTest::anOverlayIsSentOnlyWithHinges()
{
    auto vm = openScreen();
    QTRY_VERIFY(settled(*vm));
    // Set alone (no chip does this), the overlay narrows nothing and shows no chips.
    m_container->notifier(hardwareFilterProvider)->setOverlay(HingeOverlay::full);
    QTRY_VERIFY(settled(*vm));
    QCOMPARE(chipLine(vm->chips(), "overlay"), QString());
    vm->toggleChip("filter:type:hinge", true);
    QTRY_VERIFY(settled(*vm));
    // The overlay set earlier was kept while its chips were hidden, so "full" is already chosen
    // when hinges bring them up.
    QCOMPARE(chipLine(vm->chips(), "overlay"), QStringLiteral("all:0 full:1 half:0 inset:0"));
    // Setting the overlay alone reads the list again, but with a query equal to the first one; it
    // goes out only once the type is hinge.
    QCOMPARE(sent(), (QStringList{"GET limit=20&start=0", "GET limit=20&start=0",
                                  "GET limit=20&start=0&hardware_type=hinge&overlay=full"}));
}

TAVRIN_TEST_GUILESS_MAIN(HardwareIntegrationTest)

}  // namespace hardware_devserver_test

#include "hardware_devserver_test.moc"
