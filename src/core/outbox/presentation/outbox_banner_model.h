#pragma once
// What the outbox banner shows: the waiting and refused counts of the shared outbox's latest
// snapshot, and "Send now", which starts a flush with the client of the moment without waiting.

#include "core/di/container.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

class OutboxBannerModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(int pending READ pending NOTIFY changed)
    Q_PROPERTY(int rejected READ rejected NOTIFY changed)
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
public:
    using QObject::QObject;

    int pending() const { return m_pending; }
    int rejected() const { return m_rejected; }
    bool empty() const { return m_pending == 0 && m_rejected == 0; }

    Q_INVOKABLE void sendNow();

    void classBegin() override {}
    void componentComplete() override;

    void setCounts(int pending, int rejected);

Q_SIGNALS:
    void changed();

private:
    di::Container* m_container = nullptr;
    int m_pending = 0;
    int m_rejected = 0;
    di::Subscription m_snapshots;
};

// Sends the waiting commands when the window comes back to the foreground (the application state
// turns active after it was not); nothing else does anything.
class ShellLifecycle : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
public:
    using QObject::QObject;

    void classBegin() override {}
    void componentComplete() override;

    // The reaction to a state change; public for tests.
    void applicationStateChanged(Qt::ApplicationState state);

private:
    Qt::ApplicationState m_last = Qt::ApplicationActive;
};

// Reads the shared outbox and the client at this moment and starts a flush without waiting.
void flushOutboxNow(di::Container& container);
