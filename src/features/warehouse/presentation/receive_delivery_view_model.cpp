#include "features/warehouse/presentation/receive_delivery_view_model.h"

#include "core/design/widgets/app_feedback.h"  // errorMessageOf
#include "core/logging/log_categories.h"
#include "core/logging/start_detached.h"
#include "core/outbox/pending_mutation.h"
#include "features/warehouse/application/warehouse_providers.h"
#include "features/warehouse/data/receiving_repository.h"
#include "features/warehouse/presentation/stock_detail_content.h"
#include "l10n/app_localizations.h"

#include <QPointer>

ReceiveDeliveryViewModel::ReceiveDeliveryViewModel(QObject* parent)
    : ViewModel(logLists, parent),
      m_orders(new AsyncState(this)),
      m_rows(new RowListModel({"name", "title", "subtitle", "amount"}, this)),
      m_l10n(lookupAppLocalizations(QStringLiteral("en")))
{
}

void ReceiveDeliveryViewModel::started()
{
    if (!container())
        return;
    follow(appLocalizationsProvider, [this](const std::shared_ptr<const AppLocalizations>& l10n) {
        if (!l10n)
            return;
        m_l10n = l10n;
        rebuild();
    });
    // Watched for the dialog's life only, so each opening reads the orders afresh.
    follow(receivablePurchaseOrdersProvider, [this](const di::AsyncValue<QList<ReceivablePurchaseOrder>>& next) {
        m_value = next;
        m_orders->set(next);
        rebuild();
    });
}

QString ReceiveDeliveryViewModel::phase() const
{
    if (m_value.hasError())
        return QStringLiteral("error");
    if (m_value.isLoading() || !m_value.hasValue())
        return QStringLiteral("loading");
    return m_value.value()->isEmpty() ? QStringLiteral("empty") : QStringLiteral("rows");
}

QString ReceiveDeliveryViewModel::selected() const
{
    if (m_chosen)
        return *m_chosen;
    if (phase() == QLatin1String("rows"))
        return m_value.value()->first().name;
    return {};
}

void ReceiveDeliveryViewModel::rebuild()
{
    QList<QVariantMap> rows;
    if (m_value.hasValue() && !m_value.hasError()) {
        for (const ReceivablePurchaseOrder& order : *m_value.value())
            rows.append(ReceivableOrderRow::of(order, l10n()).toRow());
    }
    m_rows->setRows(std::move(rows));
    Q_EMIT changed();
}

void ReceiveDeliveryViewModel::select(const QString& name)
{
    if (name.isEmpty() || (m_chosen && *m_chosen == name))
        return;
    m_chosen = name;
    Q_EMIT changed();
}

void ReceiveDeliveryViewModel::retry()
{
    act("Orders not read again", [](di::Container& c) { c.invalidate(receivablePurchaseOrdersProvider); });
}

void ReceiveDeliveryViewModel::submit()
{
    const QString order = selected();
    if (order.isEmpty() || m_busy)
        return;
    QPointer<ReceiveDeliveryViewModel> self(this);
    startDetached(category(), "Delivery not received", [self, order]() -> QCoro::Task<void> {
        if (self)
            co_await self->submitNow(order);
    });
}

QCoro::Task<void> ReceiveDeliveryViewModel::submitNow(QString order)
{
    QPointer<di::Container> container(this->container());
    if (m_busy || order.isEmpty() || !container)
        co_return;
    m_busy = true;
    m_errorText.clear();
    Q_EMIT changed();

    QPointer<ReceiveDeliveryViewModel> self(this);
    std::optional<ReceiptResult> result;
    bool queued = false;
    std::exception_ptr failure;
    try {
        // Read at the press: the repository of the session in effect, with its outbox.
        const std::shared_ptr<ReceivingRepository> repository = container->read(receivingRepositoryProvider);
        result = co_await repository->receive(order);
    } catch (const MutationQueued&) {
        queued = true;
    } catch (...) {
        failure = std::current_exception();
    }
    // The dialog went while the command ran (a tap outside): no notice, no refresh.
    if (!self)
        co_return;
    m_busy = false;
    if (failure) {
        m_errorText = errorMessageOf(failure, l10n());
        Q_EMIT changed();
        Q_EMIT failed(m_errorText);
        co_return;
    }
    Q_EMIT changed();
    const ReceiptOutcome outcome = queued ? ReceiptOutcome::queued(l10n()) : ReceiptOutcome::of(*result, l10n());
    Q_EMIT finished(outcome.notice, outcome.refresh);
}
