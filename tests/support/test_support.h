#pragma once
// Shared helpers of the test programs: running a coroutine to its end, a private preferences
// location, and a stand-in server of the test program's own.

#include "core/json/json.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QQuickPaintedItem>
#include <QQuickItem>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>

#include <exception>
#include <memory>
#include <optional>

class AsyncState;
class RowListModel;

namespace testing {

// A JSON fixture written with ' for " (moc skips files whose raw strings hold JSON quotes); a fixture
// that is no JSON stops the test program.
Json j(const QString& text);
// A JSON string's text; anything else reads as empty.
QString str(const Json& value);

// The first item named `name` at or below `root`, depth first; with `shownOnly`, only an item that is
// shown (it and everything above it visible).
QQuickItem* itemNamed(QQuickItem* root, const QString& name, bool shownOnly = false);
// Whether `item` is there and lies wholly inside `area` as laid out in the scene (an area that clips,
// or one that is still opening, hides what stands outside it from clicks).
bool liesWithin(QQuickItem* item, QQuickItem* area);
// A rule for DevServer::script: `times` answers of `route` ("POST /api/method/x" or a path), each
// `status` with `body` (a JSON value, or a string sent as it is); 0 times is every time.
Json scriptedAnswer(const QString& route, int status, const Json& body, int times = 1);
// A refusal as a Frappe server writes it: the exception's type, its text, and the message users see
// in `_server_messages`.
Json frappeRefusal(const char* type, const QString& message);
// The `role` of every row of a list model, in the list's order.
QStringList column(const RowListModel* rows, const QString& role);
// A loopback server address where nothing listens (a connection there is refused at once).
QString closedAddress();
// The words of the shown text items at or below `root`, in tree order: empty texts and icon glyphs
// (texts in the symbol font) are left out.
QStringList shownTexts(QQuickItem* root);

// Puts `state` where a read of a screen stands: "reading" (the first read, or a failure read again),
// "read", "reading again" (the value read before kept), "failed" or "failed over a value" (a reload
// failed). Anything else stops the test program.
void putRead(AsyncState* state, const QString& read);

// What a painted item (a QQuickPaintedItem) draws at `size`, on a transparent image of `format`.
QImage paintedImage(QQuickPaintedItem& item, QSize size, QImage::Format format = QImage::Format_ARGB32_Premultiplied);

// Runs the task's event loop until it finishes (or `timeoutMs` passes, which fails the test);
// returns its value or rethrows its exception.
template <class T>
T await(QCoro::Task<T> task, int timeoutMs = 30000)
{
    bool done = false;
    std::optional<T> value;
    std::exception_ptr error;
    auto runner = [&]() -> QCoro::Task<void> {
        try {
            value.emplace(co_await std::move(task));
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
    };
    auto started = runner();
    QElapsedTimer timer;
    timer.start();
    // processEvents with a time limit never sleeps; without one it waits for an event, and this
    // timer makes sure one comes so the loop can look at the clock.
    QTimer wake;
    wake.start(50);
    while (!done && timer.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    if (!done)
        throw std::runtime_error("task did not finish in time");
    if (error)
        std::rethrow_exception(error);
    return std::move(*value);
}

void await(QCoro::Task<void> task, int timeoutMs = 30000);

// A read's answer a millisecond later: `value`, or `failure` thrown when there is one. The coroutine
// holds its own copies, so a read still asleep when whatever started it has gone resumes safely.
template <class T>
QCoro::Task<T> answerLater(T value, std::exception_ptr failure = nullptr)
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    if (failure)
        std::rethrow_exception(failure);
    co_return value;
}

// Runs the event loop for `ms` milliseconds.
void spin(int ms);

// Runs the event loop until the condition holds; false after a generous wait.
template <class F>
bool waitFor(F condition, int timeoutMs = 15000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        spin(10);
    }
    return true;
}

// Points XDG_CONFIG_HOME (and so the preferences store) at a fresh temporary folder.
class TempConfigHome {
public:
    TempConfigHome();
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

// A stand-in server started by this test program, stopped with it. Each one listens on a loopback
// address of its own (127.a.b.c), with its web service on a free port and its realtime service on
// port 9000 as the client expects of a plain-http server; test programs running side by side, here
// and in other checkouts, never meet. Only when port 9000 cannot be had does it fall back to 127.0.0.1
// with the realtime service on a free port (socketPort() tells).
class DevServer {
public:
    DevServer();  // starts it and waits until it listens; fails the test when it cannot
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    QString url() const { return m_url; }     // e.g. "http://127.83.20.7:41234"
    QString host() const { return m_host; }   // e.g. "127.83.20.7"
    int socketPort() const { return m_socketPort; }
    // The realtime service's address for a site namespace: "http://<host>:<socketPort>/<site>".
    QString socketUrl(const QString& site = QStringLiteral("tavrin.local")) const;
    // The realtime test controls: the state and logs (null), or a change (see devserver/README.md).
    Json realtime(const Json& change = Json());

    // Test controls under /__test/ (synchronous, for test bodies).
    void reset();
    Json requests();                          // the request log, oldest first
    Json lastRequest(const QString& pathPrefix);
    // The logged requests to exactly `path` (and of `method`, when one is given), oldest first.
    QList<Json> requestsTo(const QString& path, const QString& method = QString());
    // The raw query texts of the logged requests to `path`, oldest first, from the `from`th on.
    QStringList rawQueries(const QString& path, qsizetype from = 0);
    // The bodies, as sent, of the logged requests to `path` of `method`, oldest first.
    QStringList bodies(const QString& path, const QString& method = QStringLiteral("POST"));
    // Scripts the next answers of a route ("POST /api/method/x" or "/api/method/x").
    void script(const Json& rule);
    // The same, the route given apart from the rest of the rule (status, body, delayMs, times, ...).
    void script(const QString& route, Json rule);
    // Scripts `times` answers of `route`: `status` with `body` (see scriptedAnswer).
    void answer(const QString& route, int status, const Json& body, int times = 1);
    // Drops the scripted answers not yet given: every route answers as the stand-in does again.
    void clearScripts();
    Json control(const QByteArray& method, const QString& path, const Json& body = Json());
    void stop();                              // stops the server (connection refused afterwards)

private:
    bool tryStart(const QString& host, int socketPort, QString* failures);

    std::unique_ptr<QProcess> m_process;
    QString m_url;
    QString m_host;
    int m_socketPort = 0;
};

}  // namespace testing
