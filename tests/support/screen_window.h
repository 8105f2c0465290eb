#pragma once
// A screen of the QML module shown in a window of its own, with an engine that reaches the test's
// container: what a person sees and does there (items found by name, clicks, typing a search).
//
//     testing::ScreenWindow screen(*container, "OrdersScreen {}", {.size = QSize(1024, 600)});
//     QTRY_VERIFY(screen.item("listEmptyView"));
//     screen.click(screen.item("statePrimary"));

#include "core/di/container.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSize>
#include <QString>
#include <QVariantMap>

#include <memory>

namespace testing {

// The engine reaches `container` (as the app's does) and finds the module.
void attachEngine(QQmlEngine& engine, di::Container& container);
// `qml` (as ScreenWindow takes it) made in `engine`, laid over the whole of `window` at `size` and
// shown, for a test that opens screens one after another in one engine; a component that cannot be
// made stops the program.
std::unique_ptr<QQuickItem> showInWindow(QQmlEngine& engine, QQuickWindow& window, const QString& qml, QSize size,
                                         const QVariantMap& properties = {});

class ScreenWindow {
public:
    // How long the constructor waits: not at all, until the window is shown, or until it is the
    // active window (shortcuts such as F5 reach only the active one).
    enum class Wait { none, exposed, active };
    struct Options {
        QSize size = QSize(420, 800);
        bool dark = false;
        // Controls stand where they end up at once, without entrances on their way there.
        bool reducedMotion = false;
        Wait wait = Wait::exposed;
        // Set before the item is complete, as a route or a page's name is.
        QVariantMap properties = {};
    };

    // `qml` is either a component written after "import Tavrin" ("OrdersScreen {}") or a file of the
    // module ("qrc:/Tavrin/features/.../X.qml"). A component that cannot be made stops the program.
    ScreenWindow(di::Container& container, const QString& qml, Options options);
    ScreenWindow(di::Container& container, const QString& qml) : ScreenWindow(container, qml, Options{}) {}
    virtual ~ScreenWindow();
    ScreenWindow(const ScreenWindow&) = delete;
    ScreenWindow& operator=(const ScreenWindow&) = delete;

    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;

    // The first shown item of that name in the screen.
    QQuickItem* item(const QString& name) const;
    // The `text` of the first shown item of that name; empty when none shows.
    QString text(const QString& name) const;
    // The words the screen shows, in tree order.
    QStringList texts() const;
    // The first shown item of that name anywhere in the window, popups and dialogs included.
    QQuickItem* shown(const QString& name) const;
    // The words shown by the item of that name anywhere in the window; empty when none shows.
    QStringList textsOf(const QString& name) const;
    // The shown items named `name` at or below `within` (not inside one another), top first.
    static QList<QQuickItem*> shownNamed(QQuickItem* within, const QString& name);
    // The screen at another size, as a resized window lays it out.
    void resize(QSize size);

    // A click at the item's centre, or near its top for a card taller than what shows of it.
    void click(QQuickItem* target);
    void clickNearTop(QQuickItem* target);
    // The text field inside the list's search box.
    QQuickItem* searchField() const;
    // Types into the list's search box as a person does (what was there first is removed), then
    // waits out the search pause.
    void search(const QString& text);
    // With TAVRIN_GRAB_DIR set, the window as a PNG there, to look at; otherwise nothing.
    void grab(const QString& name, int settleMs = 600);
};

}  // namespace testing
