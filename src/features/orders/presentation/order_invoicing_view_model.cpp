#include "features/orders/presentation/order_invoicing_view_model.h"

#include "core/logging/log_categories.h"
#include "features/orders/application/order_detail_controller.h"
#include "features/orders/application/order_invoice_actions_controller.h"
#include "l10n/app_localizations.h"

OrderInvoicingViewModel::OrderInvoicingViewModel(QObject* parent) : OrderSectionViewModel(logSales, parent) {}

void OrderInvoicingViewModel::followOrder()
{
    m_order.reset();
    m_invoice = di::AsyncValue<OrderInvoice>::loading();
    // Notices belong to the order they were given for.
    m_error.clear();
    m_success.clear();
    Q_EMIT actionChanged();
    rebuild();
    if (!hasOrderToRead())
        return;
    // The page reads the order and keeps it; this only follows what it shows.
    followForOrder(orderDetailProvider, [this](const di::AsyncValue<SalesOrder>& next) {
        if (next.hasValue())
            m_order = *next.value();
        rebuild();
    });
    followRead(orderInvoiceProvider, "Invoice not read again", [this](const di::AsyncValue<OrderInvoice>& next) {
        m_invoice = next;
        rebuild();
    });
}

void OrderInvoicingViewModel::rebuild()
{
    // The last read failed, also one again over an invoice read before: the error view with "Try
    // again", not an invoice that may be out of date. While read again the invoice stays.
    const AsyncState::Facts facts{.hasValue = m_invoice.hasValue() && m_order && l10n(), .hasError = m_invoice.hasError()};
    if (AsyncState::decide(facts) == QLatin1String("content"))
        m_content = OrderInvoicingContent::of(*m_order, *m_invoice.value(), *l10n());
    setPhase(facts);
    Q_EMIT changed();
}

void OrderInvoicingViewModel::issue()
{
    if (m_busy || !l10n() || orderName().isEmpty() || !container())
        return;
    // The notice is written in the language of the press, whatever the language when the answer comes.
    const std::shared_ptr<const AppLocalizations> texts = l10n();
    const QString name = orderName();
    auto invoice = std::make_shared<QString>();
    m_success.clear();
    launchAction(
        "Invoice not drafted", m_busy, m_error, [this] { Q_EMIT actionChanged(); },
        [name, invoice](di::Container& c) -> QCoro::Task<void> {
            const std::shared_ptr<OrderInvoiceActionsController> actions = c.read(orderInvoiceActionsProvider);
            auto draft = actions->draft(name);
            const Json answer = co_await std::move(draft);
            *invoice = draftedInvoiceName(answer);
        },
        [texts](const std::exception_ptr& failure) { return orderInvoicingFailureText(failure, *texts); },
        [this, invoice, texts, name] {
            if (name != orderName())
                return;
            m_success = orderInvoicingSuccessText(*invoice, *texts);
            Q_EMIT actionChanged();
        });
}
