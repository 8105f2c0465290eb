/*
 * Router commands read from standard input are timed against the frames the window draws. A
 * command fills the shared state of one opening: its location, the texts still wanted, the clock
 * and the counters. Before each frame the wanted texts found in the item tree are struck off, and
 * the first swap with none left prints the result and clears the location. The timer ends an
 * opening that never gets that far.
 */
#include "app/screen_probe.h"

#include "core/navigation/router_provider.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QElapsedTimer>
#include <QHash>
#include <QMetaProperty>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>
#include <unistd.h>

namespace {

// Counted from just before the route change, so the making of the screen is part of it.
constexpr int kGiveUpMs = 10000;

class ScreenProbe : public QObject {
public:
    // The window is the parent, so the probe goes when the window does.
    ScreenProbe(QQuickWindow* window, std::shared_ptr<Router> router)
        : QObject(window), m_window(window), m_router(std::move(router)), m_input(0, QSocketNotifier::Read, this)
    {
        connect(&m_input, &QSocketNotifier::activated, this, &ScreenProbe::readInput);
        // After the frame's layout (polish), before its scene is taken: what is checked here is what the
        // frame draws.
        connect(window, &QQuickWindow::afterAnimating, this, &ScreenProbe::beforeFrame, Qt::DirectConnection);
        connect(window, &QQuickWindow::frameSwapped, this, &ScreenProbe::frameSwapped, Qt::DirectConnection);
        m_giveUp.setSingleShot(true);
        connect(&m_giveUp, &QTimer::timeout, this, &ScreenProbe::giveUp);
        say(QStringLiteral("ready"));
    }

private:
    void readInput()
    {
        char buffer[4096];
        const ssize_t count = ::read(0, buffer, sizeof buffer);
        // Zero is the end of the input and a negative count an error; both end the app. The
        // notifier is switched off first, since a descriptor at its end stays readable and would
        // fire again.
        if (count <= 0) {
            m_input.setEnabled(false);
            QCoreApplication::exit(0);
            return;
        }
        m_pendingInput.append(buffer, count);
        // A read may bring half a line or several: "go /a\ngo /b" runs the first and keeps "go /b"
        // until its newline comes. Cutting before decoding keeps a UTF-8 character split between
        // two reads whole.
        for (qsizetype end; (end = m_pendingInput.indexOf('\n')) >= 0;) {
            const QString line = QString::fromUtf8(m_pendingInput.left(end));
            m_pendingInput.remove(0, end + 1);
            command(line);
        }
    }

    void command(const QString& line)
    {
        if (line == QLatin1String("quit")) {
            QCoreApplication::exit(0);
            return;
        }
        if (line == QLatin1String("texts")) {
            forEachShownText([](const QString& text) { say(QStringLiteral("text ") + text); });
            say(QStringLiteral("end"));
            return;
        }
        const bool push = line.startsWith(QLatin1String("push "));
        if (!push && !line.startsWith(QLatin1String("go ")))
            return;
        // "push /x\tOrders\tTotal" gives the location "/x" and the wanted texts "Orders" and
        // "Total". Empty parts are dropped: any text contains an empty one.
        QStringList parts = line.mid(push ? 5 : 3).split(QLatin1Char('\t'), Qt::SkipEmptyParts);
        if (parts.isEmpty())
            return;
        m_location = parts.takeFirst();
        m_missing = parts;
        m_measured = !m_missing.isEmpty();
        // Without texts there is nothing to search for, so the next swap reports at once.
        m_shown = !m_measured;
        m_frames = 0;
        m_probeNs = 0;
        m_giveUp.start(kGiveUpMs);
        // Started last, so that only the route change and what follows it are timed.
        m_clock.start();
        if (push)
            m_router->push(m_location);
        else
            m_router->go(m_location);
        m_madeMs = double(m_clock.nsecsElapsed()) / 1e6;
        // Asks for a frame even when the route change alters nothing on screen; the answer waits
        // for a swap.
        m_window->update();
    }

    void beforeFrame()
    {
        if (m_shown)
            return;
        // The search falls inside the timed stretch, so its own time is summed and later taken
        // off.
        QElapsedTimer own;
        own.start();
        forEachShownText([this](const QString& text) {
            // One drawn text can strike off several: "Orders 12" removes both "Orders" and "12".
            // What an earlier frame struck off stays off.
            m_missing.removeIf([&text](const QString& wanted) { return text.contains(wanted); });
        });
        m_shown = m_missing.isEmpty();
        m_probeNs += own.nsecsElapsed();
    }

    void frameSwapped()
    {
        // An empty location means no opening is under way.
        if (m_location.isEmpty())
            return;
        ++m_frames;
        if (!m_shown)
            return;
        // Taken before the picture is saved, so grabbing costs nothing here: 48 ms on the clock
        // with 3 ms of searching gives 45.
        const double ms = double(m_clock.nsecsElapsed() - m_probeNs) / 1e6;
        if (m_measured && !m_shots.isEmpty())
            saveFrame(m_location);
        if (m_measured)
            say(QStringLiteral("opened %1 ms=%2 made=%3 frames=%4 probe=%5")
                    .arg(m_location)
                    .arg(ms, 0, 'f', 2)
                    .arg(m_madeMs, 0, 'f', 2)
                    .arg(m_frames)
                    .arg(double(m_probeNs) / 1e6, 0, 'f', 2));
        else
            say(QStringLiteral("moved %1").arg(m_location));
        // Later frames now return early until the next command.
        m_location.clear();
        m_giveUp.stop();
    }

    // Names only the texts not found yet, then closes the opening so that a late frame neither
    // searches nor reports.
    void giveUp()
    {
        say(QStringLiteral("missing %1\t%2").arg(m_location, m_missing.join(QLatin1Char('\t'))));
        m_location.clear();
        m_missing.clear();
        m_shown = true;
    }

    // The frame just drawn, grabbed once the drawing is over and before anything else is handled.
    void saveFrame(const QString& location)
    {
        // The leading slash goes first: "/orders/12" becomes "orders_12.png", and "/" alone, left
        // empty, becomes "root.png".
        QString name = location.mid(1);
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9-]")), QStringLiteral("_"));
        const QString path = QDir(m_shots).filePath((name.isEmpty() ? QStringLiteral("root") : name) + QStringLiteral(".png"));
        m_window->grabWindow().save(path);
    }

    void forEachShownText(const std::function<void(const QString&)>& visit)
    {
        walk(m_window->contentItem(), QRectF(QPointF(0, 0), QSizeF(m_window->size())), visit);
    }

    // The texts `item` and the items beneath it draw: visible, not fully transparent, and at least partly
    // inside the window and every clipping parent.
    void walk(QQuickItem* item, QRectF clip, const std::function<void(const QString&)>& visit)
    {
        // Returning here leaves out everything beneath the item as well.
        if (!item->isVisible() || item->opacity() <= 0)
            return;
        const QRectF area = item->mapRectToScene(item->boundingRect());
        if (item->clip()) {
            // `clip` is a copy, so the narrowing holds for this item and its children, not its
            // siblings. A list that clips to the top 200 pixels hides a row at y 250 even in a
            // window 600 high.
            clip &= area;
            if (clip.isEmpty())
                return;
        }
        const int textIndex = textPropertyOf(item->metaObject());
        if (textIndex >= 0 && area.intersects(clip)) {
            const QString text = item->metaObject()->property(textIndex).read(item).toString();
            if (!text.isEmpty())
                visit(text);
        }
        // Children are walked even when the item itself is outside the clip, since they may reach
        // beyond its bounds.
        const auto children = item->childItems();
        for (QQuickItem* child : children)
            walk(child, clip, visit);
    }

    // Answers the index of "text" for a type, or -1 for one that draws none. Both answers are kept
    // per type, as the whole tree is walked before each frame of a timed opening.
    int textPropertyOf(const QMetaObject* type)
    {
        const auto known = m_textProperty.constFind(type);
        if (known != m_textProperty.constEnd())
            return *known;
        // Only the items that draw text themselves: a control's "text" is drawn by a text item inside it.
        int index = -1;
        // Types made in QML have class names of their own, so the base classes are searched for
        // the built-in name.
        for (const QMetaObject* m = type; m; m = m->superClass()) {
            const char* name = m->className();
            if (!qstrcmp(name, "QQuickText") || !qstrcmp(name, "QQuickTextInput") || !qstrcmp(name, "QQuickTextEdit")) {
                index = type->indexOfProperty("text");
                break;
            }
        }
        m_textProperty.insert(type, index);
        return index;
    }

    static void say(const QString& line)
    {
        std::printf("%s\n", qPrintable(line));
        // Output to a pipe is buffered in blocks; without the flush the reader would wait for
        // lines already printed.
        std::fflush(stdout);
    }

    QQuickWindow* m_window;
    std::shared_ptr<Router> m_router;
    QSocketNotifier m_input;
    QByteArray m_pendingInput;
    QTimer m_giveUp;
    // Empty when no pictures are wanted.
    const QString m_shots = qEnvironmentVariable("TAVRIN_PROBE_SHOTS");
    QHash<const QMetaObject*, int> m_textProperty;
    QElapsedTimer m_clock;
    QString m_location;
    QStringList m_missing;
    double m_madeMs = 0;
    qint64 m_probeNs = 0;
    int m_frames = 0;
    // True while idle, so frames before the first command are not searched.
    bool m_shown = true;
    bool m_measured = false;
};

}  // namespace

// Call it after the engine has loaded its root: the first root object must be a window, or no
// probe is made.
void installScreenProbe(QQmlApplicationEngine& engine, di::Container& container)
{
    if (qEnvironmentVariableIsEmpty("TAVRIN_PROBE_OPEN"))
        return;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    if (!window)
        return;
    const std::shared_ptr<Router> router = container.read(routerProvider);
    // Ready once the first screen after the splash has been drawn.
    router->whenPastSplash(window, [window, router] {
        // Single shot, or every later frame would make another probe.
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [window, router] {
            new ScreenProbe(window, router);
        }, Qt::SingleShotConnection);
        window->update();
    });
}
