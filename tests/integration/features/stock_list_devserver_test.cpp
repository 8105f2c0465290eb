// The warehouse tab against the stand-in server: every item listed once across pages whose rows
// split an item, the list beside the selected item from 1024x600, the cards unfolded to their
// warehouse lines below it, one F5 for what shows, the empty states with "Clear filter", and the
// searches kept under "warehouse".
#include "core/api/api_providers.h"
#include "core/config/app_config.h"
#include "core/config/config_providers.h"
#include "core/design/app_fonts.h"
#include "core/search/recent_searches.h"
#include "core/settings/preferences.h"
#include "features/warehouse/application/warehouse_controller.h"
#include "features/warehouse/presentation/warehouse_view_model.h"
#include "integration/api/signed_in_client.h"
#include "l10n/app_localizations.h"
#include "support/screen_window.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QColor>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickStyle>
#include <QTest>
#include <QUrl>
#include <QtQml/QQmlExtensionPlugin>

namespace stock_list_devserver_test {

using testing::str;
using testing::waitFor;

namespace {

const QString kStock = QStringLiteral("/api/method/tavrin_manufacturing.api.queries.stock");

// The warehouse tab in a window of its own, with the container's engine; F5 and Ctrl+R reach the
// window's shortcuts only while it is the active one.
struct Screen : testing::ScreenWindow {
    Screen(di::Container& container, QSize size, bool dark = false)
        : ScreenWindow(container, QStringLiteral("WarehouseScreen {}"), {.size = size, .dark = dark, .wait = Wait::active})
    {
    }

    WarehouseViewModel* viewModel() const { return root->findChild<WarehouseViewModel*>(); }
    QQuickItem* layout() const { return item("listDetailLayout"); }
    QString selection() const { return layout()->property("selection").toString(); }
    // The cards as laid out, top first.
    QList<QQuickItem*> cards() const { return shownNamed(item("pagedListRows"), QStringLiteral("stockItemCard")); }
    // The theme's danger colour, as the screen's engine sees it.
    QColor danger()
    {
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Tavrin\nQtObject { property color c: Theme.status.danger }",
                          QUrl(QStringLiteral("qrc:/test/Danger.qml")));
        std::unique_ptr<QObject> probe(component.create());
        return probe ? probe->property("c").value<QColor>() : QColor();
    }
    static QString codeOf(QQuickItem* card)
    {
        QQuickItem* code = testing::itemNamed(card, QStringLiteral("stockItemCardCode"));
        return code ? code->property("text").toString() : QString();
    }
    // The shown texts of the items named `name` inside `within`, top first.
    static QStringList texts(QQuickItem* within, const char* name)
    {
        QStringList out;
        for (QQuickItem* i : shownNamed(within, QString::fromLatin1(name)))
            out << i->property("text").toString();
        return out;
    }
};

}  // namespace

class StockListDevServerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::DevServer> server;
    std::shared_ptr<FrappeClient> manager;
    testing::TempConfigHome home;

    // The raw queries of the stock reads from `from` on, oldest first.
    QStringList reads(int from = 0) { return server->rawQueries(kStock, from); }
    int readCount() { return int(server->requestsTo(kStock).size()); }
    // The reads of one item's warehouse lines (50 rows searched by its code) from `from` on.
    int lineReads(const QString& code, int from = 0)
    {
        const QString query = QStringLiteral("limit=50&offset=0&search=") + QString::fromLatin1(QUrl::toPercentEncoding(code));
        return int(reads(from).count(query));
    }

    std::unique_ptr<di::Container> signedIn(const QString& language = QStringLiteral("en"))
    {
        auto container = std::make_unique<di::Container>(retryPolicy);
        testing::readThrough(*container, manager, language);
        container->overrideWithValue(sharedPreferencesProvider,
                                     Preferences::open(home.path() + QStringLiteral("/prefs.ini")));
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
        server->control("POST", QStringLiteral("/__test/stock/seed"));
        manager = testing::signedInClient(server->url(), QStringLiteral("manager@tavrin.kz"));
    }
    void cleanupTestCase() { server.reset(); }

    // Scrolled to the end, the list holds every item of the stock once, also those whose rows
    // straddle a page boundary; each page is asked after the rows read, and a short page ends it.
    void everyItemOnceToTheEnd()
    {
        auto container = signedIn();
        Screen screen(*container, QSize(420, 800));
        PagedListModel* rows = nullptr;
        QTRY_VERIFY((rows = screen.viewModel()->rows()) && rows->count() > 0);
        for (int guard = 0; rows->hasMore() && guard < 10; ++guard) {
            const int before = rows->count();
            rows->loadMore();
            QTRY_VERIFY(rows->count() > before || !rows->hasMore());
        }
        QVERIFY(!rows->hasMore());
        QStringList codes;
        for (int i = 0; i < rows->count(); ++i)
            codes << rows->row(i).value(QStringLiteral("code")).toString();
        QCOMPARE(codes.size(), 36);
        QCOMPARE(QSet<QString>(codes.begin(), codes.end()).size(), 36);
        for (const char* across : {"ZW-CHAIR", "ZW-LAMP", "ZX-FELT"})
            QVERIFY2(codes.contains(QString::fromLatin1(across)), across);
        QCOMPARE(reads(), (QStringList{"limit=20&offset=0", "limit=20&offset=20", "limit=20&offset=40",
                                       "limit=20&offset=60"}));
        // An item without a unit has no unit line.
        QCOMPARE(rows->row(int(codes.indexOf(QStringLiteral("ZX-CORD")))).value(QStringLiteral("unit")).toString(), QString());
    }

    // At 1024x600 the 380-wide list stands beside the first item's page, and a tap switches the
    // page; the selection stays through a search that leaves it out. 1024x599 is narrow: a tap
    // unfolds and folds, and a card unfolded there shows no lines once the window is wide.
    void wideAndNarrow()
    {
        auto container = signedIn();
        {
            Screen wide(*container, QSize(1024, 600));
            QTRY_VERIFY(wide.cards().size() >= 2);
            QCOMPARE(wide.item("listDetailList")->width(), 380.0);
            const QString first = wide.viewModel()->rows()->row(0).value(QStringLiteral("code")).toString();
            const QString second = wide.viewModel()->rows()->row(1).value(QStringLiteral("code")).toString();
            QTRY_COMPARE(wide.selection(), first);
            QQuickItem* pane = wide.item("stockDetailView");
            QVERIFY(pane);
            QCOMPARE(pane->property("itemCode").toString(), first);
            QVERIFY(wide.cards().first()->property("selected").toBool());
            QVERIFY(!wide.item("stockItemCardIndicator"));

            wide.clickNearTop(wide.cards().at(1));
            QTRY_COMPARE(wide.selection(), second);
            QTRY_COMPARE(wide.item("stockDetailView")->property("itemCode").toString(), second);
            QVERIFY(wide.item("stockDetailView") != pane);
            QVERIFY(!wide.cards().first()->property("selected").toBool());
            QVERIFY(!wide.item("stockItemCardLines"));  // a tap beside the page unfolds nothing

            wide.search(QStringLiteral("ZX-"));
            QTRY_COMPARE(wide.cards().size(), 2);
            QCOMPARE(wide.selection(), second);
            QCOMPARE(wide.item("stockDetailView")->property("itemCode").toString(), second);
            container->notifier(itemSearchProvider)->set(std::nullopt);
        }
        {
            Screen narrow(*container, QSize(1024, 599));
            QTRY_VERIFY(!narrow.cards().isEmpty());
            QVERIFY(!narrow.layout()->property("wide").toBool());
            QVERIFY(!narrow.item("stockDetailView"));
            QQuickItem* card = narrow.cards().first();
            const QString code = Screen::codeOf(card);
            QCOMPARE(card->property("accessibleExpandable").toBool(), true);
            QCOMPARE(card->property("accessibleExpanded").toBool(), false);
            const int before = readCount();
            narrow.clickNearTop(card);
            QTRY_VERIFY(narrow.item("stockLines"));
            QCOMPARE(card->property("accessibleExpanded").toBool(), true);
            QCOMPARE(lineReads(code, before), 1);
            narrow.clickNearTop(card);
            QTRY_VERIFY(!narrow.item("stockItemCardLines"));
            QCOMPARE(card->property("accessibleExpanded").toBool(), false);
            // Enter unfolds it again, from what was read: nothing is sent.
            card->forceActiveFocus();
            QTest::keyClick(&narrow.window, Qt::Key_Return);
            QTRY_VERIFY(narrow.item("stockLines"));
            QTest::keyClick(&narrow.window, Qt::Key_Space);
            QTRY_VERIFY(!narrow.item("stockItemCardLines"));
            QTest::keyClick(&narrow.window, Qt::Key_Space);
            QTRY_VERIFY(narrow.item("stockLines"));
            testing::spin(200);
            QCOMPARE(readCount(), before + 1);
            QCOMPARE(narrow.selection(), QString());

            // Wide now: the card stays unfolded but shows no lines, and selects on a tap.
            narrow.resize(QSize(1280, 800));
            QTRY_VERIFY(narrow.layout()->property("wide").toBool());
            QVERIFY(!narrow.item("stockItemCardLines"));
            QVERIFY(!narrow.item("stockItemCardIndicator"));
            QCOMPARE(card->property("expanded").toBool(), true);
            QCOMPARE(card->property("accessibleExpandable").toBool(), false);
            QTRY_VERIFY(!narrow.selection().isEmpty());
        }
        {
            server->script(Json{{"route", kStock.toStdString()}, {"times", 0},
                                {"body", {{"message", {{"items", Json::array()}, {"total", 0}}}}}});
            auto fresh = signedIn();
            fresh->notifier(itemSearchProvider)->set(QStringLiteral("nothing"));
            Screen empty(*fresh, QSize(1280, 800));
            QTRY_VERIFY(empty.item("listEmptyView"));
            QVERIFY(empty.item("stockSelectView"));
            QCOMPARE(testing::itemNamed(empty.item("stockSelectView"), QStringLiteral("stateTitle"))->property("text").toString(),
                     QStringLiteral("Select an item"));
            QVERIFY(!empty.item("stockDetailView"));
            QCOMPARE(empty.selection(), QString());
        }
    }

    // The lines of an unfolded card as a table, in the server's order.
    void linesOfAnUnfoldedCard_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("warehouses");
        QTest::addColumn<QStringList>("available");
        QTest::addColumn<QStringList>("reserved");  // only the lines that have one
        const QString finished = QStringLiteral("Склад готовой продукции - TZ");
        const QString materials = QStringLiteral("Склад материалов - TZ");
        const QString workshop = QStringLiteral("Цех - TZ");
        const QString nbsp = QStringLiteral("\u00A0");
        QTest::newRow("as much reserved as on hand, no unit")
            << "ZX-CORD" << QStringList{materials} << QStringList{"0"} << QStringList{"(Reserved 10)"};
        QTest::newRow("no unit, three warehouses")
            << "ZX-FELT" << QStringList{finished, materials, workshop} << QStringList{"3", "1.5", "-4"}
            << QStringList{"(Reserved 4)"};
        QTest::newRow("more reserved than on hand, with the unit; an empty warehouse left out")
            << "ZW-BOARD" << QStringList{materials, workshop} << QStringList{"3" + nbsp + "Лист", "-2" + nbsp + "Лист"}
            << QStringList{"(Reserved 2)", "(Reserved 9)"};
        QTest::newRow("all zeros: not stocked anywhere") << "ZW-CASE" << QStringList{} << QStringList{} << QStringList{};
    }
    void linesOfAnUnfoldedCard()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, warehouses);
        QFETCH(QStringList, available);
        QFETCH(QStringList, reserved);
        auto container = signedIn();
        container->notifier(itemSearchProvider)->set(code);
        Screen screen(*container, QSize(420, 800));
        QTRY_VERIFY(!screen.cards().isEmpty());
        QQuickItem* card = screen.cards().first();
        QCOMPARE(Screen::codeOf(card), code);
        screen.clickNearTop(card);
        QTRY_VERIFY(screen.item(warehouses.isEmpty() ? "stockLinesNone" : "stockLines"));
        QCOMPARE(Screen::texts(card, "stockLineWarehouse"), warehouses);
        QCOMPARE(Screen::texts(card, "stockLineAvailable"), available);
        QStringList shownReserves = Screen::texts(card, "stockLineReserved");
        shownReserves.removeAll(QString());
        QCOMPARE(shownReserves, reserved);
        if (warehouses.isEmpty())
            QCOMPARE(screen.text("stockLinesNone"), QStringLiteral("Not stocked anywhere"));
        // The danger colour exactly where nothing is available.
        const QColor danger = screen.danger();
        QVERIFY(danger.isValid());
        const QList<QQuickItem*> numbers = Screen::shownNamed(card, QStringLiteral("stockLineAvailable"));
        for (QQuickItem* n : numbers) {
            const QString shown = n->property("text").toString();
            const bool nothing = shown.startsWith(QLatin1Char('-')) || shown == QLatin1String("0");
            QVERIFY2((n->property("color").value<QColor>() == danger) == nothing, qPrintable(shown));
        }
        QVERIFY(screen.item("stockItemOpen"));
        QCOMPARE(screen.text("stockItemOpen"), QStringLiteral("Open"));
    }

    // A failed read of the lines shows the failure in the card, with no retry, and unfolding again
    // shows it again without a request.
    void aFailedLinesReadOffersNoRetry()
    {
        auto container = signedIn();
        container->notifier(itemSearchProvider)->set(QStringLiteral("ZX-CORD"));
        Screen screen(*container, QSize(420, 800));
        QTRY_VERIFY(!screen.cards().isEmpty());
        testing::spin(100);
        server->script(Json{{"route", kStock.toStdString()}, {"status", 403},
                            {"body", {{"exc_type", "PermissionError"}}}});
        const int before = readCount();
        screen.clickNearTop(screen.cards().first());
        QTRY_VERIFY(screen.item("stockLinesError"));
        QVERIFY(!testing::itemNamed(screen.item("stockLinesError"), QStringLiteral("statePrimary"), true));
        QVERIFY(screen.item("stockItemOpen"));
        screen.clickNearTop(screen.cards().first());
        QTRY_VERIFY(!screen.item("stockLinesError"));
        screen.clickNearTop(screen.cards().first());
        QTRY_VERIFY(screen.item("stockLinesError"));
        testing::spin(200);
        QCOMPARE(readCount(), before + 1);
    }

    // F5 reads the list again and the lines of unfolded cards with it; beside the item's page, one
    // F5 reads the list and the page.
    void oneRefreshForWhatShows()
    {
        auto container = signedIn();
        container->notifier(itemSearchProvider)->set(QStringLiteral("ZX-"));
        Screen screen(*container, QSize(420, 800));
        QTRY_COMPARE(screen.cards().size(), 2);
        screen.clickNearTop(screen.cards().first());  // ZX-CORD
        QTRY_VERIFY(screen.item("stockLines"));
        testing::spin(100);
        int before = readCount();
        QTest::keyClick(&screen.window, Qt::Key_F5);
        QTRY_COMPARE(readCount(), before + 2);
        QStringList sent = reads(before);
        sent.sort();
        QCOMPARE(sent, (QStringList{"limit=20&offset=0&search=ZX-", "limit=50&offset=0&search=ZX-CORD"}));
        QTRY_VERIFY(screen.item("stockLines"));  // still unfolded, the card made again or not

        screen.resize(QSize(1280, 800));
        QTRY_VERIFY(screen.item("stockDetailView"));
        const QString selected = screen.selection();
        QTRY_VERIFY(!screen.item("stockDetailLoading"));
        testing::spin(200);
        before = readCount();
        QTest::keyClick(&screen.window, Qt::Key_F5);
        QTRY_COMPARE(readCount(), before + 2);
        sent = reads(before);
        sent.sort();
        QCOMPARE(sent, (QStringList{"limit=20&offset=0&search=ZX-",
                                    "limit=50&offset=0&search=" + QString::fromLatin1(QUrl::toPercentEncoding(selected))}));
        testing::spin(200);
        QCOMPARE(readCount(), before + 2);
    }

    // No search and nothing listed: "No items" with "Refresh" only. A search that finds nothing
    // names it; "Clear filter" reads the whole list again and empties the box.
    void emptyStatesAndClearingTheSearch()
    {
        auto container = signedIn();
        server->script(Json{{"route", kStock.toStdString()}, {"body", {{"message", {{"items", Json::array()}, {"total", 0}}}}}});
        Screen screen(*container, QSize(420, 800));
        QTRY_VERIFY(screen.item("listEmptyView"));
        QCOMPARE(screen.text("stateTitle"), QStringLiteral("No items"));
        QCOMPARE(screen.text("stateMessage"), QStringLiteral("Stock items appear here."));
        QCOMPARE(screen.text("statePrimary"), QStringLiteral("Refresh"));
        QVERIFY(!screen.item("stateSecondary"));
        QVERIFY(!screen.item("listFilterButton"));

        int before = readCount();
        screen.clickNearTop(screen.item("statePrimary"));
        QTRY_COMPARE(readCount(), before + 1);
        QTRY_VERIFY(!screen.cards().isEmpty());

        screen.search(QStringLiteral("no such thing"));
        QTRY_COMPARE(screen.text("stateMessage"), QStringLiteral("No matches for \"no such thing\""));
        QCOMPARE(reads().last(), QStringLiteral("limit=20&offset=0&search=no%20such%20thing"));
        QCOMPARE(screen.text("statePrimary"), QStringLiteral("Clear filter"));

        before = readCount();
        screen.clickNearTop(screen.item("statePrimary"));
        QTRY_COMPARE(readCount(), before + 1);
        QCOMPARE(reads().last(), QStringLiteral("limit=20&offset=0"));
        QCOMPARE(container->read(itemSearchProvider), std::nullopt);
        QCOMPARE(screen.searchField()->property("text").toString(), QString());
        QTRY_VERIFY(!screen.cards().isEmpty());

        // Blanks only: nothing is searched for, and the search holds them.
        before = readCount();
        screen.search(QStringLiteral("  "));
        QTRY_COMPARE(readCount(), before + 1);
        QCOMPARE(container->read(itemSearchProvider), std::optional<QString>(QStringLiteral("  ")));
        QCOMPARE(reads().last(), QStringLiteral("limit=20&offset=0"));
    }

    // A search is kept under "warehouse" and offered in the focused empty box; picking it searches.
    void recentSearchesUnderWarehouse()
    {
        auto container = signedIn();
        container->notifier(recentSearchesProvider(QStringLiteral("warehouse")))->clear();
        {
            Screen screen(*container, QSize(420, 800));
            QTRY_VERIFY(!screen.cards().isEmpty());
            screen.search(QStringLiteral("ZW-DOOR"));
            QTRY_COMPARE(reads().last(), QStringLiteral("limit=20&offset=0&search=ZW-DOOR"));
            QTest::keyClick(&screen.window, Qt::Key_Return);  // a search is kept once submitted or left
            QTRY_COMPARE(container->read(recentSearchesProvider(QStringLiteral("warehouse"))), QStringList{"ZW-DOOR"});
            screen.search(QString());
            QTRY_COMPARE(reads().last(), QStringLiteral("limit=20&offset=0"));
        }
        Screen again(*container, QSize(420, 800));
        QTRY_VERIFY(!again.cards().isEmpty());
        again.searchField()->forceActiveFocus();
        QTRY_VERIFY(again.item("recentChip"));
        testing::spin(100);  // the strip places its chips on its next polish
        // The strip opens with an animation and clips its chips: a click lands on the chip only once
        // the chip lies wholly inside the strip's shown area.
        QTRY_VERIFY(testing::liesWithin(again.item("recentChip"), again.item("recentStrip")));
        const int before = readCount();
        QQuickItem* chip = again.item("recentChip");
        QCOMPARE(chip->property("text").toString(), QStringLiteral("ZW-DOOR"));
        again.click(chip);
        QTRY_COMPARE(readCount(), before + 1);
        QCOMPARE(reads().last(), QStringLiteral("limit=20&offset=0&search=ZW-DOOR"));
        QCOMPARE(container->read(itemSearchProvider), std::optional<QString>(QStringLiteral("ZW-DOOR")));
    }

    // The tab in each language at 400, 1024x599 and 1280, light and dark, for a person to look at
    // (only with TAVRIN_GRAB_DIR).
    void pictures()
    {
        if (qEnvironmentVariableIsEmpty("TAVRIN_GRAB_DIR"))
            QSKIP("pictures only with TAVRIN_GRAB_DIR");
        registerAppFonts();
        for (const QString& language : {QStringLiteral("en"), QStringLiteral("ru"), QStringLiteral("kk")}) {
            for (const bool dark : {false, true}) {
                const QString name = QStringLiteral("stock-list-%1-%2-").arg(language, dark ? "dark" : "light");
                {
                    auto container = signedIn(language);
                    container->notifier(itemSearchProvider)->set(QStringLiteral("ZX-"));
                    Screen narrow(*container, QSize(400, 800), dark);
                    QTRY_COMPARE(narrow.cards().size(), 2);
                    narrow.clickNearTop(narrow.cards().at(0));
                    QTRY_VERIFY(narrow.item("stockLines"));
                    narrow.clickNearTop(narrow.cards().at(1));
                    QTRY_COMPARE(Screen::texts(narrow.cards().at(1), "stockLineWarehouse").size(), 3);
                    narrow.grab(name + QStringLiteral("400"));
                    narrow.search(QStringLiteral("нет такого"));
                    QTRY_VERIFY(narrow.item("listEmptyView"));
                    narrow.grab(name + QStringLiteral("400-empty"));
                }
                {
                    auto container = signedIn(language);
                    container->notifier(itemSearchProvider)->set(QStringLiteral("ZW-B"));
                    Screen small(*container, QSize(1024, 599), dark);
                    QTRY_VERIFY(small.cards().size() >= 3);
                    small.clickNearTop(small.cards().at(0));
                    QTRY_VERIFY(small.item("stockLines"));
                    small.clickNearTop(small.cards().at(1));
                    QTRY_VERIFY(small.item("stockLines"));
                    small.grab(name + QStringLiteral("1024x599"));
                }
                {
                    auto container = signedIn(language);
                    Screen wide(*container, QSize(1280, 800), dark);
                    QTRY_VERIFY(wide.item("stockDetailView"));
                    QTRY_VERIFY(wide.item("stockDetailBody"));
                    wide.grab(name + QStringLiteral("1280"));
                }
            }
        }
        auto container = signedIn();
        server->script(Json{{"route", kStock.toStdString()}, {"body", {{"message", {{"items", Json::array()}, {"total", 0}}}}}});
        Screen empty(*container, QSize(1280, 800));
        QTRY_VERIFY(empty.item("stockSelectView"));
        empty.grab(QStringLiteral("stock-list-en-light-1280-empty"));
    }

    // The item page's two actions show whole, side by side where they fit and one under the other
    // where they do not (the longest words are Kazakh and Russian), never cut at the window's edge.
    void theItemPageShowsBothActionsWhole_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("sideBySide");
        for (const char* language : {"kk", "ru", "en"}) {
            QTest::addRow("%s, 400", language) << language << 400 << false;
            QTest::addRow("%s, 1280", language) << language << 1280 << true;
        }
    }
    void theItemPageShowsBothActionsWhole()
    {
        QFETCH(QString, language);
        QFETCH(int, width);
        QFETCH(bool, sideBySide);
        auto container = signedIn(language);
        const QVariantMap route{{QStringLiteral("args"), QVariantMap{{QStringLiteral("itemCode"), QStringLiteral("ZX-CORD")}}}};
        testing::ScreenWindow page(*container, QStringLiteral("StockDetailScreen {}"),
                                   {.size = QSize(width, 800), .properties = {{QStringLiteral("route"), route}}});
        QTRY_VERIFY(page.item("receiveDeliveryButton") && page.item("purchaseOrderButton"));
        testing::spin(300);
        const QRectF receive = page.item("receiveDeliveryButton")->mapRectToScene(
            QRectF(QPointF(), page.item("receiveDeliveryButton")->size()));
        const QRectF order = page.item("purchaseOrderButton")->mapRectToScene(
            QRectF(QPointF(), page.item("purchaseOrderButton")->size()));
        for (const QRectF& button : {receive, order}) {
            QVERIFY2(button.left() >= 0 && button.right() <= width,
                     qPrintable(QStringLiteral("%1..%2 of %3").arg(button.left()).arg(button.right()).arg(width)));
        }
        QVERIFY(!receive.intersects(order));
        QCOMPARE(receive.top() == order.top(), sideBySide);
        page.grab(QStringLiteral("stock-item-actions-%1-%2").arg(language).arg(width));
    }
};

TAVRIN_TEST_MAIN(StockListDevServerTest)

}  // namespace stock_list_devserver_test

#include "stock_list_devserver_test.moc"
