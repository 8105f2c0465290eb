/*
 * Runs coroutines and waits on the calling thread, drives a Node server process over HTTP, and
 * reads or paints QML items so that tests can compare them. DevServer's constructor starts the
 * process through tryStart, which learns the web address and realtime port from a line on standard
 * output. Every later test control passes through control(), which blocks until the reply is in;
 * the log readers filter what requests() returns, and the scripting calls all end in script(const
 * Json&). Waiting pumps the Qt event loop, so a QCoreApplication must exist first, and other
 * timers and slots run meanwhile.
 */
#include "support/test_support.h"

#include "core/api/frappe_exception.h"
#include "core/presentation/async_state.h"
#include "core/presentation/row_list_model.h"

#include <QFont>
#include <QPainter>
#include <QTcpServer>

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTimer>

namespace testing {

Json j(const QString& text)
{
    // Every apostrophe is turned into a double quote, so {'status':403} parses, but a fixture
    // whose text itself holds an apostrophe breaks and stops the program.
    const auto parsed = json::parse(QString(text).replace(QLatin1Char('\''), QLatin1Char('"')));
    if (!parsed)
        qFatal("bad fixture: %s", qPrintable(text));
    return *parsed;
}

// The type is checked first because log entries may lack a field or hold null there; callers then
// compare with an empty text.
QString str(const Json& value) { return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString(); }

void await(QCoro::Task<void> task, int timeoutMs)
{
    bool done = false;
    std::exception_ptr error;
    // The coroutine works on this function's locals by reference, and it does not copy the lambda
    // either, so the lambda has to be a named variable that lives through the wait.
    auto runner = [&]() -> QCoro::Task<void> {
        try {
            co_await std::move(task);
        } catch (...) {
            // Kept and rethrown below, so that the exception leaves from await itself and not from
            // inside the event processing that resumed the coroutine.
            error = std::current_exception();
        }
        done = true;
    };
    // A QCoro task starts at once and runs to its first suspension. One that never suspends has
    // set done by now, and the loop below is skipped.
    auto started = runner();
    QElapsedTimer timer;
    timer.start();
    QTimer wake;  // see the template in the header: lets the waiting loop sleep
    wake.start(50);
    while (!done && timer.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    if (!done)
        throw std::runtime_error("task did not finish in time");
    if (error)
        std::rethrow_exception(error);
}

// The clock is looked at only between batches of events, so the wait can run over by about one 10
// ms tick or by a slow handler. spin(0) processes nothing.
void spin(int ms)
{
    QElapsedTimer timer;
    timer.start();
    QTimer wake;
    wake.start(10);
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

TempConfigHome::TempConfigHome()
{
    // m_dir already exists here, as members are made before the constructor's body. The variable
    // holds for the whole process, so this object has to be made before anything works out the
    // preferences path.
    qputenv("XDG_CONFIG_HOME", m_dir.path().toUtf8());
    // In test mode QStandardPaths uses folders of its own and would ignore the variable just set.
    QStandardPaths::setTestModeEnabled(false);
}

namespace {

// A loopback address of this stand-in's own, 127.a.b.c away from the 127.0.x.y addresses that
// the machine's own services use, so that it can take the realtime service's fixed port.
QString randomLoopbackHost()
{
    auto* random = QRandomGenerator::global();
    // bounded leaves out its upper end: the second number is 16 to 254 and the last two are 1 to
    // 254, so neither 0 nor 255 appears in them.
    return QStringLiteral("127.%1.%2.%3")
        .arg(random->bounded(16, 255))
        .arg(random->bounded(1, 255))
        .arg(random->bounded(1, 255));
}

}  // namespace

DevServer::DevServer()
{
    // Port 9000 is taken on an address only when another stand-in drew the same one, or when
    // something listens on 9000 of every address; after a few draws fall back to the plain loopback
    // address and any free port.
    constexpr int kDraws = 6;
    QString failures;
    for (int draw = 0; draw <= kDraws; ++draw) {
        const bool last = draw == kDraws;
        if (tryStart(last ? QStringLiteral("127.0.0.1") : randomLoopbackHost(), last ? 0 : 9000, &failures))
            return;
    }
    throw std::runtime_error("the stand-in server did not report ready: " + failures.toStdString());
}

// False means this address did not work and another may; a node program that cannot be started
// throws instead, since no other address would help. The url, host and port members are set only
// on success.
bool DevServer::tryStart(const QString& host, int socketPort, QString* failures)
{
    QString dir = qEnvironmentVariable("TAVRIN_DEVSERVER_DIR");
    if (dir.isEmpty())
        dir = QStringLiteral(TAVRIN_SOURCE_DIR "/devserver");
    m_process = std::make_unique<QProcess>();
    // Standard error stays apart, so that it cannot mix with the JSON line and can be reported
    // when the start fails.
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    m_process->setWorkingDirectory(dir);
    m_process->start(QStringLiteral("node"), {QStringLiteral("server.js"), QStringLiteral("--host"), host,
                                              QStringLiteral("--port"), QStringLiteral("0"),
                                              QStringLiteral("--socket-port"), QString::number(socketPort),
                                              QStringLiteral("--quiet")});
    if (!m_process->waitForStarted(10000))
        throw std::runtime_error("cannot start the stand-in server (node)");
    // It prints one JSON line {"ready":true,"url":...,"socketPort":...} once it listens.
    QByteArray buffer;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 15000) {
        // Returns as soon as output arrives or after 200 ms at the latest, which lets the loop
        // look at the clock and at the process state. Its result is not needed: whatever came is
        // appended below.
        m_process->waitForReadyRead(200);
        buffer += m_process->readAllStandardOutput();
        // A read may end in the middle of a line, so the bytes gather until a line break. A whole
        // line that is no JSON or has no url is dropped, and the next one is tried.
        const int nl = buffer.indexOf('\n');
        if (nl >= 0) {
            const auto line = json::parse(buffer.left(nl));
            if (line && line->contains("url")) {
                m_url = QString::fromStdString((*line)["url"].get<std::string>());
                m_socketPort = line->value("socketPort", 0);
                m_host = host;
                return true;
            }
            buffer.remove(0, nl + 1);
        }
        // A server that ended, for instance because its port was taken, will print nothing more;
        // leaving here saves the rest of the 15 seconds. The output was read first, so a last line
        // still counts.
        if (m_process->state() == QProcess::NotRunning)
            break;
    }
    // Gives an ending process time to finish writing its errors before they are read.
    m_process->waitForFinished(3000);
    *failures += QString::fromUtf8(m_process->readAllStandardError());
    stop();
    return false;
}

DevServer::~DevServer() { stop(); }

// Can be called again, as the destructor does after a test has stopped the server itself: a
// process no longer running is left alone. Otherwise it is asked to end, and killed if it still
// runs after 3 seconds.
void DevServer::stop()
{
    if (m_process && m_process->state() != QProcess::NotRunning) {
        m_process->terminate();
        if (!m_process->waitForFinished(3000))
            m_process->kill();
        m_process->waitForFinished(1000);
    }
}

// Sends one request and waits for it in an event loop of its own. A refused connection also
// finishes the reply, so the call returns then too; an answer that is no JSON comes back as null,
// and the HTTP status is not reported.
Json DevServer::control(const QByteArray& method, const QString& path, const Json& body)
{
    QNetworkAccessManager nam;
    QNetworkRequest request(QUrl(m_url + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    QNetworkReply* reply = nam.sendCustomRequest(request, method, body.is_null() ? QByteArray() : json::dump(body));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray data = reply->readAll();
    reply->deleteLater();
    auto parsed = json::parse(data);
    return parsed ? *parsed : Json();
}

void DevServer::reset() { control("POST", QStringLiteral("/__test/reset")); }

Json DevServer::requests() { return control("GET", QStringLiteral("/__test/requests")); }

// Searches from the newest entry back and matches the start of the path, where requestsTo wants
// the whole path. Null when nothing matches.
Json DevServer::lastRequest(const QString& pathPrefix)
{
    const Json log = requests();
    for (auto it = log.rbegin(); it != log.rend(); ++it) {
        const QString path = QString::fromStdString((*it).value("path", std::string()));
        if (path.startsWith(pathPrefix))
            return *it;
    }
    return Json();
}

QList<Json> DevServer::requestsTo(const QString& path, const QString& method)
{
    QList<Json> out;
    for (const Json& request : requests())
        if (str(request.value("path", Json())) == path && (method.isEmpty() || str(request.value("method", Json())) == method))
            out.append(request);
    return out;
}

// `from` counts among the requests to this path, of any method, not in the whole log: with three
// of them, 2 gives only the last. A `from` at or past the end gives an empty list.
QStringList DevServer::rawQueries(const QString& path, qsizetype from)
{
    const QList<Json> sent = requestsTo(path);
    QStringList out;
    for (qsizetype i = from; i < sent.size(); ++i)
        out << str(sent[i].value("rawQuery", Json()));
    return out;
}

QStringList DevServer::bodies(const QString& path, const QString& method)
{
    QStringList out;
    // A body that is missing or no string adds an empty text, so the list keeps one entry per
    // request.
    for (const Json& request : requestsTo(path, method))
        out << str(request.value("body", Json()));
    return out;
}

void DevServer::script(const Json& rule) { control("POST", QStringLiteral("/__test/script"), rule); }

// Takes the rule by value because it writes the route into it, replacing a route the rule already
// had.
void DevServer::script(const QString& route, Json rule)
{
    rule["route"] = route.toStdString();
    script(rule);
}

void DevServer::answer(const QString& route, int status, const Json& body, int times)
{
    script(scriptedAnswer(route, status, body, times));
}

void DevServer::clearScripts() { control("POST", QStringLiteral("/__test/script/clear")); }

Json scriptedAnswer(const QString& route, int status, const Json& body, int times)
{
    Json rule = Json::object();
    rule["route"] = route.toStdString();
    rule["status"] = status;
    rule["body"] = body;
    rule["times"] = times;
    return rule;
}

Json frappeRefusal(const char* type, const QString& message)
{
    const Json inner{{"message", message.toStdString()}, {"indicator", "red"}, {"raise_exception", 1}};
    // The JSON is nested as text twice: _server_messages is a string holding an array, and its one
    // element is a string holding the message object. A reader has to parse at both levels.
    const Json messages = Json::array({json::dump(inner).toStdString()});
    return Json{{"exc_type", type},
                {"exception", std::string("frappe.exceptions.") + type + ": " + message.toStdString()},
                {"_server_messages", json::dump(messages).toStdString()}};
}

// A null change only reads the state with GET; anything else is posted.
Json DevServer::realtime(const Json& change)
{
    if (change.is_null())
        return control("GET", QStringLiteral("/__test/realtime"));
    return control("POST", QStringLiteral("/__test/realtime"), change);
}

QString DevServer::socketUrl(const QString& site) const
{
    return QStringLiteral("http://%1:%2/%3").arg(m_host).arg(m_socketPort).arg(site);
}

QString closedAddress()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    // The system picked this free port; it has to be read before close(), after which serverPort()
    // gives 0.
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

void putRead(AsyncState* state, const QString& read)
{
    // In the calls below the first flag says a read is running and the second that a value is
    // held. So "failed over a value" is false, true and the failure.
    const auto failure = std::make_exception_ptr(ServerFailure(QStringLiteral("Boom")));
    if (read == QLatin1String("reading"))
        state->apply(true, false, nullptr);
    else if (read == QLatin1String("read"))
        state->apply(false, true, nullptr);
    else if (read == QLatin1String("reading again"))
        state->apply(true, true, nullptr);
    else if (read == QLatin1String("failed"))
        state->apply(false, false, failure);
    else if (read == QLatin1String("failed over a value"))
        state->apply(false, true, failure);
    else
        qFatal("no read called %s", qPrintable(read));
}

QQuickItem* itemNamed(QQuickItem* root, const QString& name, bool shownOnly)
{
    // With shownOnly, a hidden item ends the search of its whole branch, as nothing below it can
    // be shown.
    if (!root || (shownOnly && !root->isVisible()))
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = itemNamed(child, name, shownOnly))
            return found;
    }
    return nullptr;
}

// An item without width or height counts as not inside, since there is nothing of it to click.
bool liesWithin(QQuickItem* item, QQuickItem* area)
{
    if (!item || !area || item->width() <= 0 || item->height() <= 0)
        return false;
    // Both rectangles are brought into scene coordinates, so the two items need no common parent.
    // Touching edges still count as inside.
    const QRectF inScene = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const QRectF areaInScene = area->mapRectToScene(QRectF(0, 0, area->width(), area->height()));
    return areaInScene.contains(inScene);
}

QStringList column(const RowListModel* rows, const QString& role)
{
    QStringList out;
    // A row without the role gives an empty text, so the result is as long as the model.
    for (const QVariantMap& row : rows->rows())
        out << row.value(role).toString();
    return out;
}

QStringList shownTexts(QQuickItem* root)
{
    QStringList out;
    if (!root || !root->isVisible())
        return out;
    // Asked by class name, which also matches QML types built on Text.
    if (root->inherits("QQuickText")) {
        const QString text = root->property("text").toString();
        if (!text.isEmpty()
            && !root->property("font").value<QFont>().family().startsWith(QLatin1String("Material Symbols")))
            out << text;
    }
    for (QQuickItem* child : root->childItems())
        out << shownTexts(child);
    return out;
}

QImage paintedImage(QQuickPaintedItem& item, QSize size, QImage::Format format)
{
    // The size comes first because the item may lay out its drawing by it; the item keeps that
    // size afterwards.
    item.setSize(size);
    QImage out(size, format);
    // A new QImage holds undefined pixels, which would show wherever the item paints nothing.
    out.fill(Qt::transparent);
    QPainter painter(&out);
    item.paint(&painter);
    // The painter must let go of the image before it is returned.
    painter.end();
    return out;
}

}  // namespace testing
