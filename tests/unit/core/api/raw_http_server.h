/*
 * Each accepted connection goes to serve(), which collects bytes until one whole request has
 * arrived, records it, takes the next queued answer and hands it to respond(). All of it runs on
 * signals in the thread that owns the server, so a test must keep its event loop turning while it
 * waits. A connection serves one request only, which is why the ready-made answers say
 * "Connection: close". The request is recorded before it is answered, so dropped and silent ones
 * count in requests() too.
 */
#pragma once
// A loopback HTTP/1.1 server for the HTTP layer's tests: records every request as it arrived on
// the wire and answers with exactly the bytes a test gives (or stays silent, or drops).

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <functional>
#include <memory>

namespace testing {

struct RawRequest {
    QByteArray method;
    QByteArray target;   // as on the request line: path and encoded query
    // A list and not a map, so that arrival order and repeated names survive for tests that count
    // them.
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;

    // Ignores case and returns the first match. A missing header and an empty one both give an
    // empty value; hasHeader() tells them apart.
    QByteArray header(const QByteArray& name) const
    {
        for (const auto& [k, v] : headers)
            if (k.compare(name, Qt::CaseInsensitive) == 0)
                return v;
        return {};
    }
    bool hasHeader(const QByteArray& name) const
    {
        for (const auto& [k, v] : headers)
            if (k.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }
};

struct RawAnswer {
    enum class Kind { Reply, Drop, Silent };
    Kind kind = Kind::Reply;
    QByteArray bytes;   // the whole HTTP answer
    // Counted from the arrival of the whole request, and applied to drops as well as replies.
    int delayMs = 0;

    static RawAnswer json(int status, const QByteArray& body, const QByteArray& extraHeaders = {})
    {
        return text(status, body, "application/json", extraHeaders);
    }
    // The extra headers are pasted in as they are, so each one must end in "\r\n", or it would run
    // into the "Connection" line.
    static RawAnswer text(int status, const QByteArray& body, const QByteArray& contentType,
                          const QByteArray& extraHeaders = {})
    {
        RawAnswer a;
        a.bytes = "HTTP/1.1 " + QByteArray::number(status) + " Status\r\nContent-Type: " + contentType
                  + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n" + extraHeaders
                  + "Connection: close\r\n\r\n" + body;
        return a;
    }
    static RawAnswer drop() { RawAnswer a; a.kind = Kind::Drop; return a; }
    // The request is read and recorded but the connection stays open, unlike in mute mode, where
    // nothing is read at all.
    static RawAnswer silent() { RawAnswer a; a.kind = Kind::Silent; return a; }
};

class RawHttpServer {
public:
    RawHttpServer()
    {
        // Port 0 lets the system choose a free port, so servers can run side by side; url() and
        // port() report the one chosen.
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied each
            // time.
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                serve(socket);
        });
    }

    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    quint16 port() const { return m_server.serverPort(); }

    // Answers for the next requests, in order; when none is left, a 200 with {"message":"ok"}.
    void enqueue(RawAnswer answer) { m_answers.append(std::move(answer)); }
    // Accepts connections but never reads or answers (a server that hangs in any handshake).
    void setMute(bool mute) { m_mute = mute; }

    const QList<RawRequest>& requests() const { return m_requests; }
    // Gives a copy, or an empty request if none has come, so a test fails on its comparison and
    // does not crash.
    RawRequest last() const { return m_requests.isEmpty() ? RawRequest() : m_requests.last(); }
    void clear() { m_requests.clear(); m_answers.clear(); }

private:
    void serve(QTcpSocket* socket)
    {
        if (m_mute)
            return;  // kept open, never answered; closed with the server
        // A request may arrive in pieces, so the buffer is shared with the handler and lasts from
        // one readyRead to the next.
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            *buffer += socket->readAll();
            const int end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            RawRequest request;
            const QList<QByteArray> lines = buffer->left(end).split('\n');
            // "GET /x?q=1 HTTP/1.1" gives the method "GET" and the target "/x?q=1", still encoded.
            // value() returns an empty array for a missing part, so a malformed line does no harm.
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            request.method = first.value(0);
            request.target = first.value(1);
            // Stays 0 without a Content-Length header, so such a request is complete as soon as
            // its headers are.
            qsizetype length = 0;
            for (int i = 1; i < lines.size(); ++i) {
                const QByteArray line = lines[i].trimmed();
                const int colon = line.indexOf(':');
                if (colon <= 0)
                    continue;
                const QByteArray name = line.left(colon).trimmed();
                const QByteArray value = line.mid(colon + 1).trimmed();
                request.headers.append({name, value});
                if (name.compare("content-length", Qt::CaseInsensitive) == 0)
                    length = value.toLongLong();
            }
            // The 4 is the blank line's "\r\n\r\n". With headers ending at 100 and a length of 7,
            // the handler waits until 111 bytes are there.
            if (buffer->size() < end + 4 + length)
                return;
            request.body = buffer->mid(end + 4, length);
            buffer->clear();
            // Ends reading after one request; further bytes on this connection would otherwise be
            // parsed as another and use up an answer.
            QObject::disconnect(socket, &QTcpSocket::readyRead, nullptr, nullptr);
            m_requests.append(request);
            RawAnswer answer = m_answers.isEmpty() ? RawAnswer::json(200, R"({"message":"ok"})") : m_answers.takeFirst();
            respond(socket, answer);
        });
    }

    void respond(QTcpSocket* socket, const RawAnswer& answer)
    {
        // With a delay the client may be gone before the answer is due, so the socket is held by a
        // pointer that turns null when it is deleted.
        QPointer<QTcpSocket> guard(socket);
        auto act = [guard, answer] {
            if (!guard)
                return;
            switch (answer.kind) {
            case RawAnswer::Kind::Drop:
                // Closes at once without a single byte, which the client sees as a lost
                // connection.
                guard->abort();
                break;
            case RawAnswer::Kind::Silent:
                break;
            case RawAnswer::Kind::Reply:
                guard->write(answer.bytes);
                guard->flush();
                // Closes only after the pending bytes are written. This also ends answers whose
                // Content-Length promises more than was sent.
                guard->disconnectFromHost();
                break;
            }
        };
        if (answer.delayMs > 0)
            QTimer::singleShot(answer.delayMs, socket, act);
        else
            act();
    }

    QTcpServer m_server;
    QList<RawAnswer> m_answers;
    QList<RawRequest> m_requests;
    bool m_mute = false;
};

}  // namespace testing
