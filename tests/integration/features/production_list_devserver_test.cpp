// The production list against the stand-in server: the parameters of its reads for every filter,
// the status sheet, the empty states and "Clear filter" as a person uses them, the list kept for the
// run, the list beside the selected work order from a 1024x600 window (below it a tap opens the
// work order's page), and its progress bars. Its pages and the one refresh of list and work order
// are list_beside_detail_devserver_test, over this list and the orders list.
#include "core/api/api_providers.h"
#include "core/config/config_providers.h"
#include "core/navigation/router.h"
#include "core/navigation/router_provider.h"
#include "core/settings/preferences.h"
#include "features/production/application/production_controller.h"
#include "features/production/presentation/production_view_model.h"
#include "integration/api/signed_in_client.h"
#include "l10n/app_localizations.h"
#include "support/screen_window.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QQuickItem>
#include <QQuickStyle>
#include <QTest>
#include <QUrl>
#include <QtQml/QQmlExtensionPlugin>

namespace production_list_devserver_test {

using testing::str;
using testing::waitFor;

namespace {

const QString kWorkOrders = QStringLiteral("/api/method/tavrin_manufacturing.api.queries.work_orders");

QString lookUpOf(const QString& name)
{
    return QStringLiteral("limit=20&offset=0&search=") + QString::fromLatin1(QUrl::toPercentEncoding(name));
}

// The production tab in a window of its own, with the container's engine; F5 and Ctrl+R reach the
// window's shortcuts only while it is the active one.
struct Screen : testing::ScreenWindow {
    Screen(di::Container& container, QSize size)
        : ScreenWindow(container, QStringLiteral("ProductionScreen {}"), {.size = size, .wait = Wait::active})
    {
    }

    ProductionViewModel* viewModel() const { return root->findChild<ProductionViewModel*>(); }
    QQuickItem* layout() const { return item("listDetailLayout"); }
    QString selection() const { return layout()->property("selection").toString(); }
    QString paneName() const
    {
        QQuickItem* pane = item("workOrderDetailView");
        return pane ? pane->property("name").toString() : QString();
    }
    QString searchBox() const { return searchField()->property("text").toString(); }
    QString rowName(int index) const { return viewModel()->rows()->row(index).value(QStringLiteral("name")).toString(); }
    // The filter sheet (a popup, so not among the screen's items).
    QObject* sheet() const
    {
        for (QObject* child : root->findChildren<QObject*>())
            if (QString::fromLatin1(child->metaObject()->className()).startsWith(QLatin1String("AppFilterSheet")))
                return child;
        return nullptr;
    }
    // The cards as laid out, top first.
    QList<QQuickItem*> cards() const { return shownNamed(item("pagedListRows"), QStringLiteral("workOrderCard")); }
    void chooseStatus(const QVariant& choice)
    {
        QMetaObject::invokeMethod(viewModel(), "applyStatusChoice", Q_ARG(QVariant, choice));
    }
};

QVariantMap statusChoice(WorkOrderStatus::Value status) { return QVariantMap{{QStringLiteral("value"), int(status)}}; }

}  // namespace

class ProductionListDevServerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::DevServer> server;
    std::shared_ptr<FrappeClient> manager;
    std::shared_ptr<Router> router;
    testing::TempConfigHome home;

    // The raw queries of the work-order reads from `from` on (the list's and the pane's look-ups).
    QStringList reads(int from = 0) { return server->rawQueries(kWorkOrders, from); }
    int readCount() { return int(server->requestsTo(kWorkOrders).size()); }

    std::unique_ptr<di::Container> signedIn(const QString& language = QStringLiteral("en"))
    {
        auto container = std::make_unique<di::Container>();
        testing::readThrough(*container, manager, language);
        container->overrideWithValue(sharedPreferencesProvider,
                                     Preferences::open(home.path() + QStringLiteral("/prefs.ini")));
        router = std::make_shared<Router>();
        router->setAuthState(AuthState{false, true});
        router->go(QStringLiteral("/dashboard/production"));
        container->overrideWithValue(routerProvider, router);
        return container;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        server = std::make_unique<testing::DevServer>();
    }
    void init()
    {
        server->reset();
        manager = testing::signedInClient(server->url(), QStringLiteral("manager@tavrin.kz"));
    }
    void cleanupTestCase() { server.reset(); }

    void filterGoesOutAsItsParameters_data()
    {
        QTest::addColumn<int>("status");      // -1: none
        QTest::addColumn<QString>("search");  // null: none
        QTest::addColumn<QString>("query");
        QTest::newRow("nothing set") << -1 << QString() << "limit=20&offset=0";
        QTest::newRow("a status with blanks in its wire text")
            << int(WorkOrderStatus::stockPartiallyReserved) << QString() << "limit=20&offset=0&status=Stock%20Partially%20Reserved";
        QTest::newRow("a search, trimmed") << -1 << "  Шкаф " << "limit=20&offset=0&search=%D0%A8%D0%BA%D0%B0%D1%84";
        QTest::newRow("blanks only: no search") << -1 << "   " << "limit=20&offset=0";
        QTest::newRow("an empty search: none") << -1 << "" << "limit=20&offset=0";
        QTest::newRow("status, then search") << int(WorkOrderStatus::inProcess) << "MFG-WO"
                                             << "limit=20&offset=0&status=In%20Process&search=MFG-WO";
    }
    void filterGoesOutAsItsParameters()
    {
        QFETCH(int, status);
        QFETCH(QString, search);
        QFETCH(QString, query);
        auto container = signedIn();
        auto filter = container->notifier(productionFilterProvider);
        if (status >= 0)
            filter->setStatus(WorkOrderStatus::Value(status));
        if (!search.isNull())
            filter->setSearch(search);
        const auto watching = container->listen(productionControllerProvider, [](const auto&, const auto&) {});
        QVERIFY(waitFor([&] { return !container->read(productionControllerProvider).isLoading(); }));
        QVERIFY(container->read(productionControllerProvider).hasValue());
        QCOMPARE(reads(), QStringList{query});
    }

    // The sheet "Filter": "All" and the ten labels in order, the current one marked; a status marks
    // the filter button; closing the sheet changes nothing.
    void statusSheet()
    {
        auto container = signedIn();
        Screen screen(*container, QSize(420, 800));
        QTRY_VERIFY(!screen.cards().isEmpty());
        QVERIFY(!screen.item("listFilterDot"));
        screen.chooseStatus(statusChoice(WorkOrderStatus::stopped));
        QTRY_VERIFY(screen.item("listFilterDot"));
        QTRY_COMPARE(reads().last(), QStringLiteral("limit=20&offset=0&status=Stopped"));

        screen.clickNearTop(screen.item("listFilterButton"));
        QObject* sheet = screen.sheet();
        QVERIFY(sheet);
        QTRY_VERIFY(sheet->property("opened").toBool());
        QCOMPARE(sheet->property("title").toString(), QStringLiteral("Filter"));
        QStringList labels;
        QStringList marked;
        for (const QVariant& row : sheet->property("rows").toList()) {
            labels << row.toMap().value(QStringLiteral("label")).toString();
            if (row.toMap().value(QStringLiteral("selected")).toBool())
                marked << labels.last();
        }
        QCOMPARE(labels, (QStringList{"All", "Draft", "Submitted", "Not started", "In process", "Stock reserved",
                                      "Stock partly reserved", "Completed", "Stopped", "Closed", "Cancelled"}));
        QCOMPARE(marked, QStringList{"Stopped"});

        const int before = readCount();
        QTest::keyClick(&screen.window, Qt::Key_Escape);
        QTRY_VERIFY(!sheet->property("visible").toBool());
        testing::spin(150);
        QCOMPARE(readCount(), before);
        QCOMPARE(container->read(productionFilterProvider), (ProductionFilter{WorkOrderStatus::stopped, std::nullopt}));
        QVERIFY(screen.item("listFilterDot"));

        // "All" drops the status.
        screen.chooseStatus(QVariantMap{});
        QTRY_VERIFY(!screen.item("listFilterDot"));
        QCOMPARE(container->read(productionFilterProvider), ProductionFilter{});
    }

    // Empty states as a person meets them, "Clear filter" that drops both and empties the box, and a
    // search typed, then cleared, that sends no search.
    void emptyStatesAndClearingTheFilter()
    {
        auto container = signedIn();
        Screen screen(*container, QSize(420, 800));
        QTRY_VERIFY(!screen.cards().isEmpty());

        server->script(Json{{"route", kWorkOrders.toStdString()}, {"times", 0},
                            {"body", {{"message", {{"orders", Json::array()}, {"total", 0}}}}}});
        screen.chooseStatus(statusChoice(WorkOrderStatus::closed));
        QTRY_VERIFY(screen.item("listEmptyView"));
        QTRY_COMPARE(screen.text("stateMessage"), QStringLiteral("Nothing matches this filter."));
        QCOMPARE(screen.text("stateTitle"), QStringLiteral("No work orders"));
        QCOMPARE(screen.text("statePrimary"), QStringLiteral("Clear filter"));

        screen.search(QStringLiteral("шкаф"));
        QTRY_COMPARE(screen.text("stateMessage"), QStringLiteral("No matches for \"шкаф\""));
        QCOMPARE(reads().last(), QStringLiteral("limit=20&offset=0&status=Closed&search=%D1%88%D0%BA%D0%B0%D1%84"));

        int before = readCount();
        screen.clickNearTop(screen.item("statePrimary"));
        QTRY_COMPARE(readCount(), before + 1);
        QCOMPARE(reads().last(), QStringLiteral("limit=20&offset=0"));
        QCOMPARE(container->read(productionFilterProvider), ProductionFilter{});
        QCOMPARE(screen.searchBox(), QString());
        QVERIFY(!screen.item("listFilterDot"));

        // Nothing set: the plain words and "Refresh" alone; a search typed, then cleared, sends none.
        QTRY_COMPARE(screen.text("stateMessage"), QStringLiteral("Orders appear here once a deal moves into production."));
        QCOMPARE(screen.text("statePrimary"), QStringLiteral("Refresh"));
        QVERIFY(!screen.item("stateSecondary") || !screen.item("stateSecondary")->isVisible());
        screen.search(QStringLiteral("стол"));
        QTRY_COMPARE(screen.text("stateMessage"), QStringLiteral("No matches for \"стол\""));
        before = readCount();
        screen.search(QString());
        QTRY_COMPARE(readCount(), before + 1);
        QCOMPARE(reads().last(), QStringLiteral("limit=20&offset=0"));
        QCOMPARE(container->read(productionFilterProvider).search, std::nullopt);
        QTRY_COMPARE(screen.text("statePrimary"), QStringLiteral("Refresh"));
    }

    // The filter, the search and the pages outlive the tab: opening it again reads nothing.
    void reopeningShowsTheSameListWithoutARequest()
    {
        server->control("POST", QStringLiteral("/__test/production/seed"), Json{{"count", 45}});
        auto container = signedIn();
        int rows = 0;
        {
            Screen screen(*container, QSize(420, 800));
            screen.search(QStringLiteral("MFG-WO-LIST"));
            QTRY_COMPARE(reads().last(), QStringLiteral("limit=20&offset=0&search=MFG-WO-LIST"));
            screen.chooseStatus(statusChoice(WorkOrderStatus::draft));
            QTRY_COMPARE(reads().last(), QStringLiteral("limit=20&offset=0&status=Draft&search=MFG-WO-LIST"));
            QTRY_VERIFY(!screen.viewModel()->rows()->loading() && screen.viewModel()->rows()->count() == 5);
            rows = screen.viewModel()->rows()->count();
        }
        testing::spin(100);
        const int before = readCount();
        Screen again(*container, QSize(420, 800));
        QTRY_VERIFY(!again.cards().isEmpty());
        QCOMPARE(again.viewModel()->rows()->count(), rows);
        QCOMPARE(again.searchBox(), QStringLiteral("MFG-WO-LIST"));
        QVERIFY(again.item("listFilterDot"));
        testing::spin(200);
        QCOMPARE(readCount(), before);
    }

    // At 1024x600 the list is 380 wide beside the first work order, a tap selects another without a
    // push, and the selection stays through a filter that leaves it out; at 1024x599 and 1023x600 a
    // tap opens the work order's page. A wide empty list says "Select a work order".
    void wideAndNarrowLayouts()
    {
        auto container = signedIn();
        {
            Screen wide(*container, QSize(1024, 600));
            QTRY_VERIFY(wide.cards().size() >= 2);
            QVERIFY(wide.layout()->property("wide").toBool());
            QCOMPARE(wide.item("listDetailList")->width(), 380.0);
            QCOMPARE(wide.item("listDetailDivider")->width(), 1.0);
            const QString first = wide.rowName(0);
            const QString second = wide.rowName(1);
            QTRY_COMPARE(wide.selection(), first);
            QTRY_COMPARE(wide.paneName(), first);
            QQuickItem* pane = wide.item("workOrderDetailView");
            QVERIFY(wide.cards().first()->property("selected").toBool());

            wide.clickNearTop(wide.cards().at(1));
            QTRY_COMPARE(wide.selection(), second);
            QTRY_COMPARE(wide.paneName(), second);
            QVERIFY(wide.item("workOrderDetailView") != pane);  // a new pane for a new selection
            QVERIFY(!wide.cards().first()->property("selected").toBool());
            QCOMPARE(router->location(), QStringLiteral("/dashboard/production"));
            QTRY_VERIFY(reads().contains(lookUpOf(second)));

            server->script(Json{{"route", kWorkOrders.toStdString()}, {"times", 1},
                                {"body", {{"message", {{"orders", Json::array()}, {"total", 0}}}}}});
            wide.chooseStatus(statusChoice(WorkOrderStatus::closed));
            QTRY_VERIFY(wide.item("listEmptyView"));
            QCOMPARE(wide.selection(), second);
            QCOMPARE(wide.paneName(), second);
            QVERIFY(!wide.item("productionSelectView"));
            container->notifier(productionFilterProvider)->clear();
        }
        for (const QSize size : {QSize(1024, 599), QSize(1023, 600)}) {
            Screen narrow(*container, size);
            QTRY_VERIFY(!narrow.cards().isEmpty());
            QVERIFY(!narrow.layout()->property("wide").toBool());
            QCOMPARE(narrow.item("listDetailList")->width(), narrow.layout()->width());
            QVERIFY(!narrow.item("workOrderDetailView"));
            QCOMPARE(narrow.selection(), QString());
            const QString first = narrow.rowName(0);
            narrow.clickNearTop(narrow.cards().first());
            QTRY_COMPARE(router->location(), QStringLiteral("/production/") + first);
            router->go(QStringLiteral("/dashboard/production"));
        }
        {
            server->script(Json{{"route", kWorkOrders.toStdString()}, {"body", {{"message", {{"orders", Json::array()}}}}}});
            container->notifier(productionFilterProvider)->setSearch(QStringLiteral("nothing"));
            Screen empty(*container, QSize(1280, 800));
            QTRY_VERIFY(empty.item("listEmptyView"));
            QQuickItem* select = empty.item("productionSelectView");
            QVERIFY(select);
            QCOMPARE(testing::itemNamed(select, QStringLiteral("stateTitle"), true)->property("text").toString(),
                     QStringLiteral("Select a work order"));
            QVERIFY(!empty.item("workOrderDetailView"));
            QCOMPARE(empty.selection(), QString());
        }
    }

    // Every progress bar takes the room its figures leave, and the figures ("0 / 1") show whole on
    // one line, on the cards and on the selected work order's page, as the tab first shows them.
    void progressShowsWhole_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        for (const char* language : {"kk", "ru", "en"}) {
            QTest::addRow("%s, 1280", language) << language << QSize(1280, 800);
            QTest::addRow("%s, 400", language) << language << QSize(400, 800);
        }
    }
    void progressShowsWhole()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        auto container = signedIn(language);
        Screen screen(*container, size);
        QTRY_VERIFY(screen.cards().size() >= 3);
        const bool wide = size.width() >= 1024;
        if (wide)
            QTRY_VERIFY(screen.item("workOrderQuantity") && !screen.item("workOrderQuantity")->property("text").toString().isEmpty());
        testing::spin(300);
        const auto checkRow = [](QQuickItem* bar, QQuickItem* figures, const QString& where) {
            const QRectF barRect = bar->mapRectToScene(QRectF(QPointF(), bar->size()));
            const QRectF figuresRect = figures->mapRectToScene(QRectF(QPointF(), figures->size()));
            const QString said = QStringLiteral("%1: bar %2 wide, ends at %3; figures \"%4\" from %5, %6 of %7 wide, %8 lines")
                                     .arg(where).arg(barRect.width()).arg(barRect.right())
                                     .arg(figures->property("text").toString()).arg(figuresRect.left())
                                     .arg(figures->width()).arg(figures->property("implicitWidth").toReal())
                                     .arg(figures->property("lineCount").toInt());
            QVERIFY2(barRect.width() > 100, qPrintable(said));
            QVERIFY2(barRect.right() <= figuresRect.left(), qPrintable(said));
            QVERIFY2(figures->width() >= figures->property("implicitWidth").toReal() - 0.5, qPrintable(said));
            QVERIFY2(figures->property("lineCount").toInt() == 1, qPrintable(said));
        };
        const QList<QQuickItem*> cards = screen.cards();
        for (int i = 0; i < cards.size(); ++i)
            checkRow(testing::itemNamed(cards[i], QStringLiteral("workOrderCardProgress")),
                     testing::itemNamed(cards[i], QStringLiteral("workOrderCardQuantities")),
                     QStringLiteral("card %1").arg(i));
        if (wide) {
            checkRow(screen.item("workOrderProgress"), screen.item("workOrderQuantity"), QStringLiteral("the page"));
            // The selected card is filled with the surface's highest container colour: its track
            // must still show on it.
            QQuickItem* selected = cards.first();
            QVERIFY(selected->property("selected").toBool());
            const QColor face = testing::itemNamed(selected, QStringLiteral("cardFace"))->property("color").value<QColor>();
            const QColor track =
                testing::itemNamed(selected, QStringLiteral("workOrderCardProgress"))->property("color").value<QColor>();
            QVERIFY2(track != face, qPrintable(track.name(QColor::HexArgb)));
            // The figures stay one line even when the row hands them a hair less than their width.
            QQuickItem* figures = screen.item("workOrderQuantity");
            figures->setWidth(figures->property("implicitWidth").toReal() - 1);
            QCOMPARE(figures->property("lineCount").toInt(), 1);
        }
        screen.grab(QStringLiteral("production-%1-%2").arg(language).arg(size.width()));
    }
};

TAVRIN_TEST_MAIN(ProductionListDevServerTest)

}  // namespace production_list_devserver_test

#include "production_list_devserver_test.moc"
