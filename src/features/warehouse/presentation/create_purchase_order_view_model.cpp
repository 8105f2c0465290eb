#include "features/warehouse/presentation/create_purchase_order_view_model.h"

#include "core/design/widgets/app_feedback.h"  // errorMessageOf
#include "core/logging/log_categories.h"
#include "core/logging/start_detached.h"
#include "core/outbox/pending_mutation.h"
#include "features/warehouse/application/warehouse_providers.h"
#include "features/warehouse/data/receiving_repository.h"
#include "features/warehouse/presentation/purchase_order_content.h"
#include "l10n/app_localizations.h"

#include <QPointer>

CreatePurchaseOrderViewModel::CreatePurchaseOrderViewModel(QObject* parent)
    : ViewModel(logLists, parent),
      m_requests(new AsyncState(this)),
      m_rows(new RowListModel({"name", "title", "subtitle"}, this)),
      m_l10n(lookupAppLocalizations(QStringLiteral("en")))
{
}

void CreatePurchaseOrderViewModel::started()
{
    if (!container())
        return;
    follow(appLocalizationsProvider, [this](const std::shared_ptr<const AppLocalizations>& l10n) {
        if (!l10n)
            return;
        m_l10n = l10n;
        rebuild();
    });
    // Watched for the dialog's life only, so each opening reads the requests afresh.
    follow(orderableMaterialRequestsProvider, [this](const di::AsyncValue<QList<OrderableMaterialRequest>>& next) {
        m_value = next;
        m_requests->set(next);
        rebuild();
    });
}

void CreatePurchaseOrderViewModel::setInitialRequest(const QString& request)
{
    if (m_initial == request)
        return;
    m_initial = request;
    Q_EMIT changed();
}

QString CreatePurchaseOrderViewModel::phase() const
{
    if (m_value.hasError())
        return QStringLiteral("error");
    if (m_value.isLoading() || !m_value.hasValue())
        return QStringLiteral("loading");
    return m_value.value()->isEmpty() ? QStringLiteral("empty") : QStringLiteral("rows");
}

QList<OrderableMaterialRequest> CreatePurchaseOrderViewModel::loaded() const
{
    if (phase() != QLatin1String("rows"))
        return {};
    return *m_value.value();
}

QString CreatePurchaseOrderViewModel::selected() const
{
    const std::optional<QString> wanted = m_chosen ? m_chosen : std::optional<QString>(m_initial);
    return requestToOrder(loaded(), wanted);
}

void CreatePurchaseOrderViewModel::rebuild()
{
    QList<QVariantMap> rows;
    for (const OrderableMaterialRequest& request : loaded())
        rows.append(MaterialRequestRow::of(request, l10n()).toRow());
    m_rows->setRows(std::move(rows));
    Q_EMIT changed();
}

void CreatePurchaseOrderViewModel::select(const QString& name)
{
    if (name.isEmpty() || (m_chosen && *m_chosen == name))
        return;
    m_chosen = name;
    Q_EMIT changed();
}

void CreatePurchaseOrderViewModel::retry()
{
    act("Material requests not read again",
        [](di::Container& c) { c.invalidate(orderableMaterialRequestsProvider); });
}

void CreatePurchaseOrderViewModel::submit(const QString& supplier)
{
    if (!canSubmit())
        return;
    QPointer<CreatePurchaseOrderViewModel> self(this);
    startDetached(category(), "Purchase order not created", [self, supplier]() -> QCoro::Task<void> {
        if (self)
            co_await self->submitNow(supplier);
    });
}

QCoro::Task<void> CreatePurchaseOrderViewModel::submitNow(QString supplier)
{
    QPointer<di::Container> container(this->container());
    // Taken from the loaded rows at the press: nothing but a listed request's name is ever sent.
    const QString request = selected();
    if (m_busy || request.isEmpty() || !container)
        co_return;
    m_busy = true;
    m_errorText.clear();
    Q_EMIT changed();

    QPointer<CreatePurchaseOrderViewModel> self(this);
    std::optional<PurchaseOrderResult> result;
    bool queued = false;
    std::exception_ptr failure;
    try {
        // Read at the press: the repository of the session in effect, with its outbox.
        const std::shared_ptr<ReceivingRepository> repository = container->read(receivingRepositoryProvider);
        auto task = repository->order(request, supplierToSend(supplier));
        result = co_await std::move(task);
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
    const PurchaseOrderOutcome outcome =
        queued ? PurchaseOrderOutcome::queued(l10n()) : PurchaseOrderOutcome::of(*result, l10n());
    Q_EMIT finished(outcome.notice, outcome.refresh);
}
