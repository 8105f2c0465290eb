/*
 * Shows one QML component in a window on an engine tied to the test's container, then reads it and
 * sends it mouse and key events. The constructor loads the component, sets the theme and motion
 * singletons, and only then creates the item, so its first bindings already see them. Some lookups
 * start at the screen's root, others at the window's content item, which also holds popups.
 * showInWindow shares the loading and creation but neither sets the singletons nor waits.
 */
#include "support/screen_window.h"

#include "core/di/qml_bridge.h"
#include "support/test_support.h"

#include <QColor>
#include <QKeyEvent>
#include <QQmlComponent>
#include <QTest>
#include <QUrl>

#include <algorithm>

namespace testing {

namespace {

void load(QQmlComponent& component, const QString& qml)
{
    // Anything without this prefix is taken as QML source, even a file path.
    if (qml.startsWith(QLatin1String("qrc:/")))
        component.loadUrl(QUrl(qml));
    else
        component.setData("import Tavrin\n" + qml.toUtf8(), QUrl(QStringLiteral("qrc:/test/Screen.qml")));
}

std::unique_ptr<QQuickItem> create(QQmlComponent& component, const QVariantMap& properties, QQuickWindow& window,
                                   QSize size)
{
    std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem*>(
        properties.isEmpty() ? component.create() : component.createWithInitialProperties(properties)));
    // A root that is not an Item also ends here, since the cast makes it null.
    if (!item)
        qFatal("screen not made: %s", qPrintable(component.errorString()));
    // This sets the visual parent only; the unique_ptr still owns the item.
    item->setParentItem(window.contentItem());
    item->setSize(QSizeF(size));
    window.show();
    return item;
}

}  // namespace

void attachEngine(QQmlEngine& engine, di::Container& container)
{
    engine.addImportPath(QStringLiteral("qrc:/"));
    di::attachContainer(&engine, &container);
}

std::unique_ptr<QQuickItem> showInWindow(QQmlEngine& engine, QQuickWindow& window, const QString& qml, QSize size,
                                         const QVariantMap& properties)
{
    QQmlComponent component(&engine);
    load(component, qml);
    return create(component, properties, window, size);
}

ScreenWindow::ScreenWindow(di::Container& container, const QString& qml, Options options)
{
    attachEngine(engine, container);
    window.setColor(options.dark ? QColor(0x12, 0x14, 0x13) : QColor(Qt::white));
    window.resize(options.size);
    QQmlComponent component(&engine);
    load(component, qml);
    // The module is loaded with the component; its theme is there from then on.
    if (QObject* theme = engine.singletonInstance<QObject*>(qmlTypeId("Tavrin", 1, 0, "Theme")))
        theme->setProperty("dark", options.dark);
    // Singletons belong to their engine, so switching this on does not reach another ScreenWindow.
    if (options.reducedMotion) {
        if (QObject* motion = engine.singletonInstance<QObject*>(qmlTypeId("Tavrin", 1, 0, "Motion")))
            motion->setProperty("reducedMotion", true);
    }
    root = create(component, options.properties, window, options.size);
    // A wait that times out only warns, and the test goes on with the window as it is.
    if (options.wait == Wait::active) {
        window.requestActivate();
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("the screen's window did not become active");
    } else if (options.wait == Wait::exposed) {
        if (!QTest::qWaitForWindowExposed(&window))
            qWarning("the screen's window was not shown");
    }
}

// The item goes first, while its window and engine are still alive.
ScreenWindow::~ScreenWindow() { root.reset(); }

QQuickItem* ScreenWindow::item(const QString& name) const { return itemNamed(root.get(), name, true); }

QString ScreenWindow::text(const QString& name) const
{
    QQuickItem* found = item(name);
    // An item without a `text` property gives an empty string too.
    return found ? found->property("text").toString() : QString();
}

QStringList ScreenWindow::texts() const { return shownTexts(root.get()); }

QQuickItem* ScreenWindow::shown(const QString& name) const { return itemNamed(window.contentItem(), name, true); }

QStringList ScreenWindow::textsOf(const QString& name) const
{
    QQuickItem* found = shown(name);
    return found ? shownTexts(found) : QStringList();
}

namespace {

// Only descendants are tested, so the starting item is never in the result. A match is not
// searched further, and a hidden item is skipped with all below it.
void collectShown(QQuickItem* item, const QString& name, QList<QQuickItem*>& out)
{
    for (QQuickItem* child : item->childItems()) {
        if (!child->isVisible())
            continue;
        if (child->objectName() == name)
            out.append(child);
        else
            collectShown(child, name, out);
    }
}

}  // namespace

QList<QQuickItem*> ScreenWindow::shownNamed(QQuickItem* within, const QString& name)
{
    QList<QQuickItem*> out;
    if (within)
        collectShown(within, name, out);
    // Sorted by the scene y of the top edge: 300, 20, 150 come out as 20, 150, 300. Items level
    // with each other have no promised order.
    std::sort(out.begin(), out.end(), [](QQuickItem* a, QQuickItem* b) {
        return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
    });
    return out;
}

void ScreenWindow::resize(QSize size)
{
    window.resize(size);
    // Nothing ties the item's size to the window's, so both are set.
    root->setSize(QSizeF(size));
}

void ScreenWindow::click(QQuickItem* target)
{
    // On null this records a failure and leaves only this method; the calling test runs on.
    QVERIFY(target);
    const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    QTest::mouseClick(&window, Qt::LeftButton, {}, centre.toPoint());
}

void ScreenWindow::clickNearTop(QQuickItem* target)
{
    QVERIFY(target);
    // A card 900 high starting at y 700 in a window 800 high has its centre at 1150, out of sight,
    // but this point at 712.
    const QPointF nearTop = target->mapToScene(QPointF(target->width() / 2, 12));
    QTest::mouseClick(&window, Qt::LeftButton, {}, nearTop.toPoint());
}

QQuickItem* ScreenWindow::searchField() const
{
    QQuickItem* box = item(QStringLiteral("listSearchField"));
    return box ? qvariant_cast<QQuickItem*>(box->property("field")) : nullptr;
}

void ScreenWindow::search(const QString& text)
{
    QQuickItem* field = searchField();
    QVERIFY(field);
    field->forceActiveFocus();
    QMetaObject::invokeMethod(field, "selectAll");
    QTest::keyClick(&window, Qt::Key_Backspace);
    for (const QChar c : text) {
        // The letter travels as the event's text with no key code, so Cyrillic types as well as
        // Latin. sendEvent delivers before it returns, so both events can live on the stack.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(&window, &press);
        QCoreApplication::sendEvent(&window, &release);
    }
    spin(450);
}

void ScreenWindow::grab(const QString& name, int settleMs)
{
    const QString dir = qEnvironmentVariable("TAVRIN_GRAB_DIR");
    if (dir.isEmpty())
        return;
    // The wait comes after the check, so runs that save no pictures lose no time.
    spin(settleMs);
    window.grabWindow().save(dir + u'/' + name + QStringLiteral(".png"));
}

}  // namespace testing
