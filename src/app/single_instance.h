#pragma once
// One running instance of the app per desktop user. Two instances would each hold the user's
// command queue in memory and write it back in turn, an older copy over a newer one; a second
// start therefore asks the running instance to bring its window forward and ends.
//
// "One user" is one configuration directory (XDG_CONFIG_HOME): tests and developers who run
// several instances side by side give each its own, and those never meet. The claim is a lock on a
// file in that directory, which ends with its process (a crashed instance leaves no claim behind); the
// request to come forward travels over a local socket named after the directory, in the runtime
// directory, open to this user only. It is one line, "activate", followed by the start's location
// when it was given one ("activate /admin-stats"), which the running window then opens.
//
//     SingleInstance instance(SingleInstance::defaultScope());
//     if (!instance.claim())
//         return 0;  // the running instance comes forward
//     QObject::connect(&instance, &SingleInstance::activationRequested, ...);

#include <QObject>
#include <QString>
#include <optional>

class QLocalServer;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(QString scopeDir, QObject* parent = nullptr);
    ~SingleInstance() override;

    // The desktop user's own scope: the app's directory under the XDG configuration location.
    static QString defaultScope();
    // The local socket of a scope: in the runtime directory, named by a hash of the scope's path.
    static QString serverNameFor(const QString& scopeDir);

    // True when this process is the instance that runs. Otherwise the running instance has been
    // asked to come forward, and to open `location` when it is not empty (or could not be reached),
    // and this process should end.
    bool claim(const QString& location = {});

    // The request a later start sends, and what the running instance reads of it: nullopt for
    // anything but a request, else the location it carries (empty for none). Line breaks cannot
    // travel inside a location; one that holds them is not sent.
    static QByteArray requestFor(const QString& location);
    static std::optional<QString> locationOf(const QByteArray& line);

Q_SIGNALS:
    // A later start asked this instance to bring its window forward, and to open `location` when it
    // is not empty (as the start received it: the receiver checks it).
    void activationRequested(const QString& location);

private:
    void listen();

    QString m_scopeDir;
    int m_lockFd = -1;  // holds the lock while open
    QLocalServer* m_server = nullptr;
};
