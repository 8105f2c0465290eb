// The operations frame in the root view: its title and tabs in every language, the whole window width,
// the tabs reached with the keyboard, and each tab's screen found by its name (the placeholder, told
// the screen's name, while a screen does not exist).
// TAVRIN_GRAB_DIR=<dir> saves the frame at 400 and 1280 wide, light and dark, in every language.
#include "core/design/app_fonts.h"
#include "core/navigation/router.h"
#include "core/navigation/screen_registry.h"
#include "core/platform/desktop_platform.h"
#include "support/root_view.h"
#include "support/test_support.h"
#include "support/test_main.h"
#include "support/test_metatypes.h"

#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>

namespace operations_frame_test {

namespace {

// The root view on a container of the test's own, signed in, with no server behind it.
using RootView = testing::RootView;

// Every combination when grabbing, else one per language.
void addLooks()
{
    testing::addLooks({{"en_US", Brightness::Light, 1280}, {"ru_RU", Brightness::Dark, 400}, {"kk_KZ", Brightness::Light, 400}});
}

using testing::lookName;

// The tab buttons' texts, from the start edge on.
QStringList tabLabels(QQuickItem* screen)
{
    QList<QQuickItem*> buttons;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        if (QByteArray(item->metaObject()->className()).startsWith("AppTabButton"))
            buttons << item;
        for (QQuickItem* child : item->childItems())
            walk(child);
    };
    walk(screen);
    std::sort(buttons.begin(), buttons.end(),
              [](QQuickItem* a, QQuickItem* b) { return a->mapToScene({}).x() < b->mapToScene({}).x(); });
    QStringList out;
    for (QQuickItem* button : buttons)
        out << button->property("text").toString();
    return out;
}

}  // namespace

class OperationsFrameTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("TAVRIN_REDUCED_MOTION", "1");
        QQuickStyle::setStyle(QStringLiteral("Material"));
        registerAppFonts();
    }

    // A screen named by a frame: the real one when the module has it, else the placeholder told the
    // name, without a Back or menu of its own (the frame's bar offers them).
    void namedScreensAreFoundAsTheRouterFindsThem_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("exists");
        QTest::newRow("a screen of the module") << "NotFoundScreen" << true;
        QTest::newRow("a screen not built") << "NoSuchScreen" << false;
    }
    void namedScreensAreFoundAsTheRouterFindsThem()
    {
        QFETCH(QString, screen);
        QFETCH(bool, exists);
        RootView view(QStringLiteral("en_US"), Brightness::Light);
        QVERIFY(view.open(QStringLiteral("/dashboard/production"), QSize(1280, 800)));
        QQmlComponent component(view.engine.get());
        component.setData(QStringLiteral("import QtQuick\nimport Tavrin\nItem { width: 600; height: 400\n"
                                         "  NamedScreen { anchors.fill: parent; screen: \"%1\" } }")
                              .arg(screen)
                              .toUtf8(),
                          QUrl(QStringLiteral("qrc:/test/NamedScreenHolder.qml")));
        std::unique_ptr<QQuickItem> holder(qobject_cast<QQuickItem*>(component.create()));
        QVERIFY2(holder, qPrintable(component.errorString()));
        holder->setParentItem(view.window->contentItem());
        auto* loader = testing::itemNamed(holder.get(), QStringLiteral("namedScreen:") + screen);
        QVERIFY(loader);
        QTRY_VERIFY(loader->property("item").value<QQuickItem*>());
        auto* shown = loader->property("item").value<QQuickItem*>();
        QCOMPARE(loader->property("source").toUrl() == screens::placeholderUrl(), !exists);
        QCOMPARE(loader->property("source").toUrl(), screens::urlFor(screen));
        QCOMPARE(shown->width(), 600.0);
        if (!exists) {
            QCOMPARE(shown->objectName(), screen);
            QCOMPARE(shown->property("route").toMap().value(QStringLiteral("screen")).toString(), screen);
            QCOMPARE(testing::shownTexts(shown), QStringList{QStringLiteral("This screen is not ready yet.")});
            QVERIFY(!testing::itemNamed(shown, QStringLiteral("menuButton"), true));
        }
    }

    // Inside the shell at the whole width, "Production" first and shown, "Warehouse" second; the keyboard
    // reaches both tabs; each tab holds the screen of its name.
    void operationsFrame_data() { addLooks(); }
    void operationsFrame()
    {
        QFETCH(QString, locale);
        QFETCH(Brightness, brightness);
        QFETCH(int, width);
        RootView view(locale, brightness);
        QVERIFY(view.open(QStringLiteral("/dashboard/production"), QSize(width, 800)));
        QTRY_VERIFY(view.find(QStringLiteral("OperationsScreen")));
        QQuickItem* screen = view.find(QStringLiteral("OperationsScreen"));
        const bool en = locale.startsWith(u"en"), ru = locale.startsWith(u"ru");
        const QString title = en ? QStringLiteral("Operations") : ru ? QStringLiteral("Операции") : QStringLiteral("Операциялар");
        const QStringList tabs = en   ? QStringList{QStringLiteral("Production"), QStringLiteral("Warehouse")}
                                 : ru ? QStringList{QStringLiteral("Производство"), QStringLiteral("Склад")}
                                      : QStringList{QStringLiteral("Өндіріс"), QStringLiteral("Қойма")};
        QCOMPARE(view.find(QStringLiteral("appScreenTitle"))->property("text").toString(), title);
        QCOMPARE(tabLabels(screen), tabs);
        // Inside the shell: the branch's stack holds the home screen beneath, so the bar offers Back.
        QCOMPARE(view.router()->currentBranch(), 1);
        QVERIFY(screen->property("showsBackButton").toBool());

        QCOMPARE(screen->property("currentTab").toInt(), 0);
        QTRY_VERIFY(view.find(QStringLiteral("namedScreen:ProductionScreen")));
        QQuickItem* production = view.find(QStringLiteral("namedScreen:ProductionScreen"));
        QCOMPARE(production->property("source").toUrl(), screens::urlFor(QStringLiteral("ProductionScreen")));
        // The whole width: no readable-width cap.
        QCOMPARE(production->width(), screen->width());
        QVERIFY(!view.find(QStringLiteral("namedScreen:WarehouseScreen")));   // made when first shown
        view.grab(lookName(QStringLiteral("operations"), locale, brightness, width));

        // The keyboard: Tab to the first tab, then on to the second and choose it with Space.
        auto focusedTab = [&] {
            QQuickItem* focused = view.window->activeFocusItem();
            return focused && QByteArray(focused->metaObject()->className()).startsWith("AppTabButton")
                       ? focused->property("text").toString()
                       : QString();
        };
        for (int i = 0; i < 60 && focusedTab() != tabs[0]; ++i)
            QTest::keyClick(view.window, Qt::Key_Tab);
        QCOMPARE(focusedTab(), tabs[0]);
        QTest::keyClick(view.window, Qt::Key_Tab);
        QCOMPARE(focusedTab(), tabs[1]);
        QTest::keyClick(view.window, Qt::Key_Space);
        QTRY_COMPARE(screen->property("currentTab").toInt(), 1);
        QTRY_VERIFY(view.find(QStringLiteral("namedScreen:WarehouseScreen")));
        QQuickItem* warehouse = view.find(QStringLiteral("namedScreen:WarehouseScreen"));
        QCOMPARE(warehouse->property("source").toUrl(), screens::urlFor(QStringLiteral("WarehouseScreen")));
        QCOMPARE(warehouse->width(), screen->width());
        QVERIFY(!view.find(QStringLiteral("namedScreen:ProductionScreen")));
        QTest::keyClick(view.window, Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(focusedTab(), tabs[0]);
        QTest::keyClick(view.window, Qt::Key_Space);
        QTRY_COMPARE(screen->property("currentTab").toInt(), 0);
        QTRY_VERIFY(view.find(QStringLiteral("namedScreen:ProductionScreen")));
    }
};

TAVRIN_TEST_MAIN(OperationsFrameTest)

}  // namespace operations_frame_test

#include "operations_frame_test.moc"
