/*
 * Turns outbox snapshots into two counts for QML and passes "Send now" on to flushOutboxNow, using
 * the container of the view model base.
 */
#include "core/outbox/presentation/outbox_banner_view_model.h"

#include "core/outbox/outbox_providers.h"


OutboxBannerViewModel::OutboxBannerViewModel(QObject* parent) : ViewModel(logOutbox, parent) {}

void OutboxBannerViewModel::started()
{
    follow(mutationOutboxSnapshotProvider, [this](const di::AsyncValue<OutboxSnapshot>& next) {
        if (next.hasValue())
            setCounts(next.value()->pendingCount(), next.value()->rejectedCount());
    });
}

void OutboxBannerViewModel::setCounts(int pending, int rejected)
{
    // Snapshots can change without altering either count; bindings are then left alone.
    if (pending == m_pending && rejected == m_rejected)
        return;
    m_pending = pending;
    m_rejected = rejected;
    Q_EMIT changed();
}

void OutboxBannerViewModel::sendNow()
{
    if (auto* c = container())
        flushOutboxNow(*c);
}
