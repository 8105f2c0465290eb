/*
 * Decides which of four bodies an order's invoice section shows, and words the notices that follow
 * an attempt to issue an invoice. OrderInvoicingContent::of fills the status chip in every case,
 * then takes the first branch that matches and leaves the fields of the others empty. The two
 * notice functions work apart from it and keep no state.
 */
#include "features/orders/presentation/order_invoicing_content.h"

#include "core/api/frappe_exception.h"
#include "core/design/status_colors.h"
#include "core/format/formatting.h"
#include "l10n/app_localizations.h"

namespace {

QString row(const AppLocalizations& l10n, const char* labelKey, const QString& value)
{
    return l10n.text(QString::fromLatin1(labelKey)) + QStringLiteral(": ") + value;
}

}  // namespace

OrderInvoicingContent OrderInvoicingContent::of(const SalesOrder& order, const OrderInvoice& invoice,
                                                const AppLocalizations& l10n)
{
    const QString& language = l10n.localeName();
    OrderInvoicingContent content;
    content.statusLabel = l10n.text(invoice.status.labelKey());
    content.statusIntent = statusIntentName(invoice.status.intent());
    // Comes first, so an existing invoice is shown whatever the order's status or delivered share.
    // The name is dereferenced below, which relies on hasInvoice being true only when there is
    // one.
    if (invoice.hasInvoice()) {
        content.body = invoiceBody;
        content.number = row(l10n, "orderInvoiceNumber", *invoice.name);
        content.total = row(l10n, "orderInvoiceTotal", formatting::wholeTenge(invoice.grandTotal, language));
        if (invoice.postingDate)
            content.date = formatting::date(*invoice.postingDate, QStringLiteral("yMMMd"), language);
    } else if (order.status == SalesOrderStatus::draft) {
        // Tested before the delivered share: a draft order at 40 percent delivered still gets this
        // note, not the issue button.
        content.body = draftOrderBody;
        content.note = l10n.text(QStringLiteral("orderInvoiceDraftOrderNote"));
    } else if (order.perDelivered > 0) {
        content.body = issueBody;
    } else {
        content.body = nothingShippedBody;
        content.note = l10n.text(QStringLiteral("orderInvoiceNothingShippedNote"));
    }
    return content;
}

QString orderInvoicingSuccessText(const QString& invoice, const AppLocalizations& l10n)
{
    // Without a name the notice would have a gap in its sentence, so there is none.
    if (invoice.isEmpty())
        return {};
    return l10n.format(QStringLiteral("orderInvoicingSuccessNotice"), {{QStringLiteral("invoice"), invoice}});
}

QString orderInvoicingFailureText(const std::exception_ptr& failure, const AppLocalizations& l10n)
{
    // Trimmed first, so that a message of spaces alone also falls back to the general text.
    const QString text = errorText(failure).trimmed();
    return text.isEmpty() ? l10n.text(QStringLiteral("somethingWentWrong")) : text;
}
