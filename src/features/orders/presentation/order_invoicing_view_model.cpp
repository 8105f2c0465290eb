#include "features/orders/presentation/order_invoicing_view_model.h"

#include "core/logging/log_categories.h"
#include "features/orders/application/order_detail_controller.h"
#include "features/orders/application/order_invoice_actions_controller.h"
#include "l10n/app_localizations.h"

OrderInvoicingViewModel::OrderInvoicingViewModel(QObject* parent)
    : ViewModel(logSales, parent), m_state(new AsyncState(this))
{
}

void OrderInvoicingViewModel::setOrderName(const QString& name)
{
    if (name == m_orderName)
        return;
    m_orderName = name;
    Q_EMIT orderNameChanged();
    if (m_started)
        followOrder();
}

void OrderInvoicingViewModel::started()
{
    m_started = true;
    if (!container())
        return;
    follow(appLocalizationsProvider, [this](const std::shared_ptr<const AppLocalizations>& l10n) {
        m_l10n = l10n;
        rebuild();
    });
    followOrder();
}

void OrderInvoicingViewModel::followOrder()
{
    m_orderSubscription = {};
    m_invoiceSubscription = {};
    m_order.reset();
    m_invoice = di::AsyncValue<OrderInvoice>::loading();
    // Notices belong to the order they were given for.
    m_error.clear();
    m_success.clear();
    Q_EMIT actionChanged();
    rebuild();
    if (!container() || m_orderName.isEmpty())
        return;
    // The page reads the order and keeps it; this only follows what it shows.
    m_orderSubscription = subscribe(orderDetailProvider(m_orderName), [this](const di::AsyncValue<SalesOrder>& next) {
        if (next.hasValue())
            m_order = *next.value();
        rebuild();
    });
    m_invoiceSubscription = subscribe(orderInvoiceProvider(m_orderName), [this](const di::AsyncValue<OrderInvoice>& next) {
        m_invoice = next;
        m_state->set(next);
        rebuild();
    });
}

void OrderInvoicingViewModel::rebuild()
{
    QString phase = QStringLiteral("loading");
    if (m_invoice.hasValue() && m_order && m_l10n) {
        m_content = OrderInvoicingContent::of(*m_order, *m_invoice.value(), *m_l10n);
        phase = QStringLiteral("content");
    } else if (m_invoice.hasError() && !m_invoice.hasValue()) {
        phase = QStringLiteral("error");
    }
    m_phase = phase;
    Q_EMIT changed();
}

void OrderInvoicingViewModel::issue()
{
    if (m_busy || !m_l10n || m_orderName.isEmpty() || !container())
        return;
    // The notice is written in the language of the press, whatever the language when the answer comes.
    const std::shared_ptr<const AppLocalizations> l10n = m_l10n;
    const QString name = m_orderName;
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
        [l10n](const std::exception_ptr& failure) { return orderInvoicingFailureText(failure, *l10n); },
        [this, invoice, l10n, name] {
            if (name != m_orderName)
                return;
            m_success = orderInvoicingSuccessText(*invoice, *l10n);
            Q_EMIT actionChanged();
        });
}

void OrderInvoicingViewModel::retry()
{
    const QString name = m_orderName;
    if (!name.isEmpty())
        act("Invoice not read again", [name](di::Container& c) { c.invalidate(orderInvoiceProvider(name)); });
}
