/*
 * Finds an order's invoice in two steps: the invoice lines that name the order give their parents'
 * names, and a second query picks one invoice among those names. An order without an invoice gives
 * an empty OrderInvoice, not an error. Drafting a new invoice is a single post through
 * postOrderMethod.
 */
#include "features/orders/data/order_invoice_repository.h"

#include "core/api/api_providers.h"
#include "features/orders/data/order_section_calls.h"

#include <QStringList>

QCoro::Task<OrderInvoice> OrderInvoiceRepository::fetchInvoice(QString salesOrder) const
{
    // Copied before the first suspension: this repository may be replaced by a session change.
    const std::shared_ptr<FrappeClient> client = m_client;
    FrappeQuery lines;
    lines.fields = {QStringLiteral("parent")};
    lines.filters = {FrappeFilter(QStringLiteral("sales_order"), QStringLiteral("="), json::fromQString(salesOrder)),
                     FrappeFilter(QStringLiteral("parenttype"), QStringLiteral("="), Json("Sales Invoice"))};
    lines.limitStart = 0;
    lines.limitPageLength = kLinesRead;
    auto readLines = client->getList(lineDoctype, std::move(lines));
    const QList<Json> lineRows = co_await std::move(readLines);

    // Several lines of one invoice share a parent, so each name is kept once: A, B, A becomes A,
    // B. A row that gives no parent text is passed over.
    QStringList parents;
    for (const Json& row : lineRows) {
        const auto parent = json::text(row, "parent");
        if (parent && !parents.contains(*parent))
            parents.append(*parent);
    }
    // Without names there is nothing to look for, so the second request is not sent.
    if (parents.isEmpty())
        co_return OrderInvoice{};

    Json names = Json::array();
    for (const QString& parent : parents)
        names.push_back(parent.toStdString());
    FrappeQuery invoices;
    invoices.fields = {QStringLiteral("name"), QStringLiteral("grand_total"), QStringLiteral("status"),
                       QStringLiteral("posting_date"), QStringLiteral("docstatus")};
    // Frappe's docstatus is 0 for a draft, 1 for submitted and 2 for cancelled, so a draft counts
    // as the order's invoice too. If the newest is cancelled, the one before it is taken.
    invoices.filters = {FrappeFilter(QStringLiteral("name"), QStringLiteral("in"), std::move(names)),
                        FrappeFilter(QStringLiteral("docstatus"), QStringLiteral("<"), Json(2))};
    // By creation, not by posting_date: an invoice made last but dated back still comes first.
    invoices.orderBy = QStringLiteral("creation desc");
    invoices.limitStart = 0;
    invoices.limitPageLength = 1;
    auto readInvoices = client->getList(invoiceDoctype, std::move(invoices));
    const QList<Json> invoiceRows = co_await std::move(readInvoices);
    co_return invoiceRows.isEmpty() ? OrderInvoice{} : OrderInvoice::fromDoc(invoiceRows.first());
}

QCoro::Task<Json> OrderInvoiceRepository::draftInvoice(QString salesOrder) const
{
    // This only posts. To see the draft, the invoice has to be fetched again.
    Json params = Json::object();
    params["sales_order"] = salesOrder.toStdString();
    return postOrderMethod(m_client, draftPath, std::move(params));
}

constinit const di::Provider<std::shared_ptr<OrderInvoiceRepository>> orderInvoiceRepositoryProvider(
    u"orderInvoiceRepositoryProvider",
    [](di::Ref ref) { return std::make_shared<OrderInvoiceRepository>(ref.watch(frappeClientProvider)); });
