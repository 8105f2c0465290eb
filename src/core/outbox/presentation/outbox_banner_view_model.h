#pragma once
// What the outbox banner shows: the waiting and refused counts of the shared outbox's latest
// snapshot, and "Send now", which starts a flush with the client of the moment without waiting.

#include "core/presentation/view_model.h"

class OutboxBannerViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int pending READ pending NOTIFY changed)
    Q_PROPERTY(int rejected READ rejected NOTIFY changed)
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
public:
    explicit OutboxBannerViewModel(QObject* parent = nullptr);

    int pending() const { return m_pending; }
    int rejected() const { return m_rejected; }
    bool empty() const { return m_pending == 0 && m_rejected == 0; }

    Q_INVOKABLE void sendNow();

    void setCounts(int pending, int rejected);

Q_SIGNALS:
    void changed();

protected:
    void started() override;

private:
    int m_pending = 0;
    int m_rejected = 0;
};
