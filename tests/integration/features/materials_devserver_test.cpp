// The board-material catalogue against the stand-in server: what each read sends (paging, then the
// filter's members, each only when set), the answer under each of its list members, failures, the
// list and filter kept across a closed screen, the empty states, and the screen in a window: the
// chips and the search box, which always shows the filter's query.

#include "../api/signed_in_client.h"
#include "core/api/api_providers.h"
#include "core/di/qml_bridge.h"
#include "features/materials/application/materials_controller.h"
#include "features/materials/presentation/materials_view_model.h"
#include "l10n/app_localizations.h"
#include "support/screen_window.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>
#include <QUrlQuery>
#include <QtQml/QQmlExtensionPlugin>

namespace materials_devserver_test {

namespace {

using testing::str;

// The failure and empty-state tests script answers for this same route, so a scripted answer meets
// exactly the reads that sent() lists.
const QString kMethod = QStringLiteral("/api/method/tavrin_manufacturing.api.catalogue.materials");

// A request's query, decoded: "limit=20&offset=0&query=остаток".
QString decoded(const Json& request)
{
    // The parameters keep the order they were sent in, so comparing with this string checks their
    // order as well as their values. A parameter that was not sent leaves no trace, which is how
    // the tests see that an unset filter member is left out.
    QStringList parts;
    for (const auto& [key, value] : QUrlQuery(str(request["rawQuery"])).queryItems(QUrl::FullyDecoded))
        parts << key + QLatin1Char('=') + value;
    return parts.join(QLatin1Char('&'));
}

}  // namespace

// Each test drives either the view model, through open(), or the real screen, through
// openScreen(), and then compares what the server received, through sent(). The server process is
// shared by the tests and reset before each one; the container, and with it the filter and the
// list it keeps, is new for each test.
class MaterialsDevserverTest : public QObject {
    Q_OBJECT

private slots:
    // The style has to be chosen before QML that imports Qt Quick Controls is loaded, so it is set
    // here and not in openScreen().
    void initTestCase()
    {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        m_server = std::make_unique<testing::DevServer>();
    }
    // A new container drops the filter and rows of the test before. They outlive a view model, so
    // replacing the view model alone would carry them over.
    void init()
    {
        m_server->reset();
        m_container = std::make_unique<di::Container>();
        testing::readThrough(*m_container, testing::signedInClient(m_server->url(), QStringLiteral("owner@tavrin.kz")));
    }
    // Users go before what they use: the screen before its window and engine, the view model and
    // the engine before the container they are attached to. The members are declared in the
    // opposite order, so plain destruction would follow the same sequence.
    void cleanup()
    {
        m_screen.reset();
        m_window.reset();
        m_engine.reset();
        m_view.reset();
        m_container.reset();
    }

    void pagesAndFiltersAreSent();
    void answersUnderEachMember_data();
    void answersUnderEachMember();
    void aFailureShowsTheErrorAndRefreshReadsAgain();
    void reopeningShowsTheSameFilterAndRowsWithoutARequest();
    void emptyStates();
    void screenChipsAndTheSearchBox();

private:
    // Built anew from the server's log on each call, so a QTRY_COMPARE on sent().last() sees
    // requests that arrive while it polls.
    QStringList sent()
    {
        QStringList out;
        for (const Json& r : m_server->requestsTo(kMethod, QStringLiteral("GET")))
            out << decoded(r);
        return out;
    }
    // The returned pointer is owned by m_view and holds until the next open() or cleanup(). The
    // first read may end in an error: the wait only asks that loading is over, which the failure
    // test relies on.
    MaterialsViewModel* open()
    {
        m_view = std::make_unique<MaterialsViewModel>();
        m_view->attach(m_container.get());
        waitForRows();
        return m_view.get();
    }
    void waitForRows()
    {
        QVERIFY(testing::waitFor([&] { return !m_view->rows()->loading(); }));
    }
    // Waiting after each toggle lets its read finish before the next one starts, so a run of
    // toggles leaves one request each in sent().
    void toggle(const QString& key, bool on)
    {
        m_view->toggleChip(key, on);
        waitForRows();
    }
    // Keys come in the order of the chip model, read from the view model and not from the screen,
    // so this needs open() first.
    QStringList selected()
    {
        QStringList keys;
        for (const QVariantMap& chip : m_view->chips()->rows())
            if (chip.value(QStringLiteral("selected")).toBool())
                keys << chip.value(QStringLiteral("key")).toString();
        return keys;
    }
    // Returns once the window is exposed and a known row of the first page is there, so callers
    // start from a loaded list. The narrow width matters: it makes the filter row overflow, which
    // the scrolling check in the screen test needs.
    QQuickItem* openScreen()
    {
        m_engine = std::make_unique<QQmlEngine>();
        testing::attachEngine(*m_engine, *m_container);
        m_window = std::make_unique<QQuickWindow>();
        m_window->resize(480, 900);
        m_screen = testing::showInWindow(*m_engine, *m_window, QStringLiteral("MaterialsScreen {}"), QSize(480, 900));
        // QVERIFY and QTRY_VERIFY leave their function with a bare return, which would not compile
        // in one that returns a pointer; the lambda gives them a void function.
        [&] {
            QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
            QTRY_VERIFY(testing::itemNamed(m_screen.get(), QStringLiteral("material:EGG-H1145-18"), true));
        }();
        return m_screen.get();
    }
    // Looks the item up afresh on each call, so it can be polled for items that appear later.
    QQuickItem* shown(const QString& name) { return testing::itemNamed(m_screen.get(), name, true); }

    std::unique_ptr<testing::DevServer> m_server;
    std::unique_ptr<di::Container> m_container;
    std::unique_ptr<MaterialsViewModel> m_view;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<QQuickItem> m_screen;
};

// The catalogue holds 27 rows here: a full page of 20, then 7, which is short and so ends the
// paging.
void MaterialsDevserverTest::pagesAndFiltersAreSent()
{
    MaterialsViewModel* view = open();
    QCOMPARE(view->rows()->count(), 20);
    QVERIFY(view->rows()->hasMore());
    view->rows()->loadMore();
    QVERIFY(testing::waitFor([&] { return view->rows()->count() == 27 && !view->rows()->loadingMore(); }));
    // A short page ends the list: nothing more is asked.
    QVERIFY(!view->rows()->hasMore());
    // Asking past the end should do nothing. The short spin gives a stray request time to arrive,
    // and it would then show as an extra entry in the comparison below.
    view->rows()->loadMore();
    testing::spin(50);

    // Six toggles add six reads to the two pages, each starting again at offset 0. Thickness 16
    // replaces 18 instead of joining it, offcuts works by setting the query, and "all" drops the
    // whole filter even when toggled with false. The order of parameters is fixed: edge is tapped
    // first, yet kind stays last.
    toggle(QStringLiteral("filter:edge"), true);
    toggle(QStringLiteral("filter:thickness:18"), true);
    toggle(QStringLiteral("filter:color:white"), true);
    toggle(QStringLiteral("filter:thickness:16"), true);
    toggle(QStringLiteral("filter:offcuts"), true);
    toggle(QStringLiteral("filter:all"), false);
    QCOMPARE(sent(), (QStringList{
                         "limit=20&offset=0",
                         "limit=20&offset=20",
                         "limit=20&offset=0&kind=edge",
                         "limit=20&offset=0&thickness=18&kind=edge",
                         "limit=20&offset=0&thickness=18&color_family=white&kind=edge",
                         "limit=20&offset=0&thickness=16&color_family=white&kind=edge",
                         "limit=20&offset=0&query=остаток&thickness=16&color_family=white&kind=edge",
                         "limit=20&offset=0",
                     }));
    QCOMPARE(selected(), QStringList{"filter:all"});
}

void MaterialsDevserverTest::answersUnderEachMember_data()
{
    QTest::addColumn<QString>("member");
    QTest::newRow("materials") << "materials";
    QTest::newRow("items") << "items";
    QTest::newRow("data") << "data";
    QTest::newRow("a plain list") << "list";
}

void MaterialsDevserverTest::answersUnderEachMember()
{
    QFETCH(QString, member);
    // The shape has to be set before open(), because attaching the view model already reads the
    // first page.
    m_server->control("POST", QStringLiteral("/__test/materials"), Json{{"member", member.toStdString()}});
    MaterialsViewModel* view = open();
    QCOMPARE(view->rows()->count(), 20);
    QCOMPARE(view->rows()->row(0).value(QStringLiteral("title")).toString(),
             QStringLiteral("H1145 · Дуб Бардолино натуральный"));
    QVERIFY(view->rows()->hasMore());
}

void MaterialsDevserverTest::aFailureShowsTheErrorAndRefreshReadsAgain()
{
    m_server->script(Json{{"route", kMethod.toStdString()}, {"status", 500}, {"times", 1},
                          {"body", "{\"exc_type\":\"Exception\",\"_server_messages\":\"[]\"}"}});
    MaterialsViewModel* view = open();
    QVERIFY(view->rows()->hasError());
    QCOMPARE(view->rows()->count(), 0);
    // The scripted failure is used up after one read, so this refresh gets the ordinary answer.
    // Two requests in total mean that the failed read was not repeated by itself.
    view->rows()->refresh();
    QVERIFY(testing::waitFor([&] { return view->rows()->count() == 20; }));
    QVERIFY(!view->rows()->hasError());
    QCOMPARE(sent().size(), 2);
}

void MaterialsDevserverTest::reopeningShowsTheSameFilterAndRowsWithoutARequest()
{
    open();
    toggle(QStringLiteral("filter:board"), true);
    m_view->setQuery(QStringLiteral("egger"));
    waitForRows();
    const QList<QVariantMap> rows = m_view->rows()->rows();
    QVERIFY(!rows.isEmpty());
    // Counted before the view model is closed, so that a read caused by closing or by reopening
    // would raise the number compared at the end.
    const int reads = int(sent().size());
    m_view.reset();
    // Gives the event loop a chance to run whatever closing the view model set off, so the filter
    // and rows are shown to survive it.
    testing::spin(50);

    MaterialsViewModel* again = open();
    QCOMPARE(again->query(), QStringLiteral("egger"));
    QCOMPARE(selected(), QStringList{"filter:board"});
    QCOMPARE(again->rows()->rows(), rows);
    QCOMPARE(sent().size(), reads);
}

void MaterialsDevserverTest::emptyStates()
{
    // Two kinds of empty: a filter that matches nothing can be cleared, while an unfiltered
    // catalogue without rows has its own title and message and offers nothing to clear.
    MaterialsViewModel* view = open();
    view->setQuery(QStringLiteral("нет такого декора"));
    waitForRows();
    QVERIFY(view->rows()->empty());
    QCOMPARE(view->emptyTitle(), QStringLiteral("No materials found"));
    QVERIFY(view->canClearFilter());
    view->clearFilter();
    waitForRows();
    QCOMPARE(selected(), QStringList{"filter:all"});
    QCOMPARE(view->query(), QString());
    QCOMPARE(view->rows()->count(), 20);
    QCOMPARE(sent().last(), QStringLiteral("limit=20&offset=0"));

    // The catalogue answers nothing at all, unfiltered.
    m_server->script(Json{{"route", kMethod.toStdString()}, {"status", 200}, {"times", 1},
                          {"body", "{\"message\":{\"materials\":[],\"total\":0}}"}});
    view->rows()->refresh();
    // The list still had 20 rows before the refresh, so it can only become empty through the
    // scripted answer.
    QVERIFY(testing::waitFor([&] { return view->rows()->empty() && !view->rows()->loading(); }));
    QCOMPARE(view->emptyTitle(), QStringLiteral("Catalogue is empty"));
    QCOMPARE(view->emptyMessage(), QStringLiteral("Catalogue items will appear here once synchronized."));
    QVERIFY(!view->canClearFilter());
}

void MaterialsDevserverTest::screenChipsAndTheSearchBox()
{
    openScreen();
    QQuickItem* search = shown(QStringLiteral("materialsSearch"));
    QVERIFY(search);
    const auto boxText = [&] { return search->property("text").toString(); };
    const auto chip = [&](const char* key) { return shown(QString::fromLatin1(key)); };
    // Calls the chip's activate by name instead of clicking at a position, so a chip scrolled out
    // of the row can be tapped too.
    const auto tap = [&](const char* key) {
        QQuickItem* c = chip(key);
        QVERIFY(c);
        QMetaObject::invokeMethod(c, "activate");
    };
    QVERIFY(chip("filter:all")->property("selected").toBool());
    QCOMPARE(chip("filter:offcuts")->property("text").toString(), QStringLiteral("Остатки"));

    // The last chip lies beyond a narrow row; taking the focus scrolls it into view.
    QQuickItem* row = shown(QStringLiteral("materialsFilters"));
    QQuickItem* black = chip("filter:color:black");
    // Positions are taken in the row's own coordinates: the chip's right edge starts beyond the
    // row's width, and after focus both edges must lie within it.
    QVERIFY(black->mapToItem(row, QPointF(black->width(), 0)).x() > row->width());
    black->forceActiveFocus(Qt::TabFocusReason);
    QTRY_VERIFY(black->mapToItem(row, QPointF(black->width(), 0)).x() <= row->width());
    QVERIFY(black->mapToItem(row, QPointF(0, 0)).x() >= 0);

    // Typed text reaches the filter once the user pauses.
    QQuickItem* field = testing::itemNamed(search, QStringLiteral("searchField"));
    // Selecting all and deleting first makes the new text replace the old. Characters go one by
    // one through a plain char, so the text has to be ASCII.
    const auto type = [&](const char* text) {
        field->forceActiveFocus();
        QTest::keyClick(m_window.get(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(m_window.get(), Qt::Key_Backspace);
        for (const char* c = text; *c; ++c)
            QTest::keyClick(m_window.get(), *c);
    };
    type("oak");
    // Polled because the request leaves only after the typing pause. Only the last request is
    // compared, so reads made between two keys would not matter.
    QTRY_COMPARE(sent().last(), QStringLiteral("limit=20&offset=0&query=oak"));
    QVERIFY(!chip("filter:all")->property("selected").toBool());

    // "Остатки" replaces the typed words, in the box too; off again, the box is empty.
    tap("filter:offcuts");
    QTRY_COMPARE(sent().last(), QStringLiteral("limit=20&offset=0&query=остаток"));
    QCOMPARE(boxText(), QStringLiteral("остаток"));
    QVERIFY(chip("filter:offcuts")->property("selected").toBool());
    tap("filter:offcuts");
    QTRY_COMPARE(sent().last(), QStringLiteral("limit=20&offset=0"));
    QCOMPARE(boxText(), QString());
    QVERIFY(chip("filter:all")->property("selected").toBool());

    // "All" empties the box as well, and a chip of another group keeps the query.
    type("egger");
    QTRY_COMPARE(sent().last(), QStringLiteral("limit=20&offset=0&query=egger"));
    tap("filter:thickness:16");
    QTRY_COMPARE(sent().last(), QStringLiteral("limit=20&offset=0&query=egger&thickness=16"));
    QCOMPARE(boxText(), QStringLiteral("egger"));
    tap("filter:all");
    QTRY_COMPARE(sent().last(), QStringLiteral("limit=20&offset=0"));
    QCOMPARE(boxText(), QString());
    QVERIFY(!chip("filter:thickness:16")->property("selected").toBool());

    // Tapping "All" again sends nothing and keeps it selected.
    const int reads = int(sent().size());
    tap("filter:all");
    // Time for an unwanted request to arrive before the count is compared.
    testing::spin(100);
    QCOMPARE(sent().size(), reads);
    QVERIFY(chip("filter:all")->property("selected").toBool());

    // A filtered empty list offers "Clear filter", which empties the box.
    type("zzz");
    QTRY_VERIFY(shown(QStringLiteral("materialsEmpty")));
    // The view model belongs to the screen here, not to m_view, so it is found among the screen's
    // children.
    QMetaObject::invokeMethod(m_screen->findChild<MaterialsViewModel*>(), "clearFilter");
    QTRY_COMPARE(boxText(), QString());
    QTRY_VERIFY(chip("filter:all")->property("selected").toBool());
    QTRY_VERIFY(shown(QStringLiteral("material:EGG-H1145-18")));
}

TAVRIN_TEST_MAIN(MaterialsDevserverTest)

}  // namespace materials_devserver_test

#include "materials_devserver_test.moc"
