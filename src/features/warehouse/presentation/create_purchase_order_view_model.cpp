/*
 * Drives the purchase-order dialog. The watched request list fills both the loading state and the
 * displayed rows, and the selection is worked out from the loaded list whenever it is asked for. A
 * submission fixes the selected name, then sends the order through the base class's send.
 */
#include "features/warehouse/presentation/create_purchase_order_view_model.h"

#include "core/logging/start_detached.h"
#include "features/warehouse/application/warehouse_providers.h"
#include "features/warehouse/data/receiving_repository.h"
#include "features/warehouse/presentation/purchase_order_content.h"

#include <QPointer>

// The row keys must match those written by MaterialRequestRow::toRow().
CreatePurchaseOrderViewModel::CreatePurchaseOrderViewModel(QObject* parent)
    : ReceivingDialogViewModel(parent),
      m_requests(new AsyncState(this)),
      m_rows(new RowListModel({"name", "title", "subtitle"}, this))
{
}

void CreatePurchaseOrderViewModel::startDialog()
{
    // Watched for the dialog's life only, so each opening reads the requests afresh.
    follow(orderableMaterialRequestsProvider, [this](const di::AsyncValue<QList<OrderableMaterialRequest>>& next) {
        // Stored before relabel(), which reads the rows back through loaded().
        m_value = next;
        takeList(next, m_requests);
        relabel();
    });
}

void CreatePurchaseOrderViewModel::setInitialRequest(const QString& request)
{
    if (m_initial == request)
        return;
    m_initial = request;
    Q_EMIT changed();
}

// The phase check guards the dereference: outside "content" there may be no value to read.
QList<OrderableMaterialRequest> CreatePurchaseOrderViewModel::loaded() const
{
    if (phase() != QLatin1String("content"))
        return {};
    return *m_value.value();
}

// The user's choice comes before the caller's initial request; requestToOrder then falls back to
// the first row if the wanted name is not listed.
QString CreatePurchaseOrderViewModel::selected() const
{
    const std::optional<QString> wanted = chosen() ? chosen() : std::optional<QString>(m_initial);
    return requestToOrder(loaded(), wanted);
}

// Rebuilds all rows, as their dates and titles depend on the language.
void CreatePurchaseOrderViewModel::relabel()
{
    QList<QVariantMap> rows;
    for (const OrderableMaterialRequest& request : loaded())
        rows.append(MaterialRequestRow::of(request, l10n()).toRow());
    m_rows->setRows(std::move(rows));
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
    // The detached task may outlive the dialog's object, so it holds a QPointer and starts nothing
    // once the object is gone.
    QPointer<CreatePurchaseOrderViewModel> self(this);
    startDetached(category(), "Purchase order not created", [self, supplier]() -> QCoro::Task<void> {
        if (self)
            co_await self->submitNow(supplier);
    });
}

QCoro::Task<void> CreatePurchaseOrderViewModel::submitNow(QString supplier)
{
    // Taken from the loaded rows at the press: nothing but a listed request's name is ever sent.
    const QString request = selected();
    if (request.isEmpty())
        co_return;
    // Captures copies instead of `this`, so the work does not depend on the view model's members.
    WorkFor<PurchaseOrderResult> order = [request, supplier](di::Container& c) -> QCoro::Task<PurchaseOrderResult> {
        // Read at the press: the repository of the session in effect, with its outbox.
        const std::shared_ptr<ReceivingRepository> repository = c.read(receivingRepositoryProvider);
        // The local shared_ptr keeps the repository alive until the command ends, even if the
        // session changes meanwhile.
        auto task = repository->order(request, supplierToSend(supplier));
        co_return co_await std::move(task);
    };
    auto sending = send<PurchaseOrderOutcome, PurchaseOrderResult>(std::move(order));
    co_await std::move(sending);
}
