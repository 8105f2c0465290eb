#include "app/single_instance.h"

#include "core/logging/log_categories.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

constexpr QByteArrayView kActivate = "activate";
// A request longer than this is no request of ours; the connection is dropped.
constexpr qsizetype kRequestLimit = 8192;

}  // namespace

SingleInstance::SingleInstance(QString scopeDir, QObject* parent) : QObject(parent), m_scopeDir(std::move(scopeDir))
{
}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close();
    // Closing the file lets the lock go; the file stays (see claim).
    if (m_lockFd >= 0)
        ::close(m_lockFd);
}

QString SingleInstance::defaultScope()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/tavrin-zazi");
}

QString SingleInstance::serverNameFor(const QString& scopeDir)
{
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        runtime = QDir::tempPath();
    const QByteArray hash = QCryptographicHash::hash(QDir(scopeDir).absolutePath().toUtf8(), QCryptographicHash::Sha256)
                                .toHex()
                                .left(24);
    return QDir(runtime).filePath(QStringLiteral("tavrin-zazi-") + QString::fromLatin1(hash));
}

QByteArray SingleInstance::requestFor(const QString& location)
{
    QByteArray line(kActivate.data(), kActivate.size());
    if (!location.isEmpty() && !location.contains(QLatin1Char('\n')) && !location.contains(QLatin1Char('\r')))
        line += ' ' + location.toUtf8();
    return line + '\n';
}

std::optional<QString> SingleInstance::locationOf(const QByteArray& line)
{
    QByteArray text = line;
    if (text.endsWith('\n'))
        text.chop(1);
    if (!text.startsWith(QByteArray(kActivate.data(), kActivate.size())))
        return std::nullopt;
    text = text.mid(kActivate.size());
    if (text.isEmpty())
        return QString();
    if (!text.startsWith(' '))
        return std::nullopt;
    return QString::fromUtf8(text.mid(1));
}

bool SingleInstance::claim(const QString& location)
{
    if (!QDir().mkpath(m_scopeDir)) {
        // Nothing to lock: the preferences cannot be opened either, which start-up reports.
        return true;
    }
    // The lock is the kernel's, on an open file: it goes with the process however that ends, so a
    // crashed instance never leaves a stale claim, and taking it writes nothing to the disk (a lock
    // file with content would be written and synced on every start). The file is never removed: a
    // start that had opened it just before would lock a file nobody else could find.
    const QByteArray path = QFile::encodeName(QDir(m_scopeDir).filePath(QStringLiteral("instance.lock")));
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int error = errno;
        qCWarning(logApp).noquote() << "Cannot open the instance lock in" << m_scopeDir << "-" << std::strerror(error)
                                    << "- starting anyway";
        return true;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        m_lockFd = fd;
        listen();
        return true;
    }
    const int error = errno;
    ::close(fd);
    if (error != EWOULDBLOCK) {
        qCWarning(logApp).noquote() << "Cannot take the instance lock in" << m_scopeDir << "-" << std::strerror(error)
                                    << "- starting anyway";
        return true;
    }
    // Another instance runs; it may still be starting, so give its socket a moment to appear.
    const QString name = serverNameFor(m_scopeDir);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 3000) {
        QLocalSocket socket;
        socket.connectToServer(name);
        if (socket.waitForConnected(500)) {
            socket.write(requestFor(location));
            socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            return false;
        }
        QThread::msleep(100);
    }
    qCWarning(logApp).noquote() << "Another instance runs but did not answer; this one ends";
    return false;
}

void SingleInstance::listen()
{
    const QString name = serverNameFor(m_scopeDir);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket left by an instance that crashed would stop the listen.
    QLocalServer::removeServer(name);
    if (!m_server->listen(name)) {
        qCWarning(logApp).noquote() << "A second start cannot reach this instance:" << m_server->errorString();
        return;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            // One line per request; a start may write it in pieces.
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                while (socket->canReadLine()) {
                    if (const auto location = locationOf(socket->readLine(kRequestLimit)))
                        Q_EMIT activationRequested(*location);
                }
                if (socket->bytesAvailable() > kRequestLimit)
                    socket->abort();
            });
        }
    });
}
