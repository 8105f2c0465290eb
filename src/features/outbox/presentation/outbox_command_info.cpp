#include "features/outbox/presentation/outbox_command_info.h"

#include "core/design/icons.h"
#include "l10n/app_localizations.h"

#include <optional>

namespace {

const QString startProduction = QStringLiteral("tavrin_manufacturing.api.production.start_production");
const QString completeOperation = QStringLiteral("tavrin_manufacturing.api.production.complete_operation");
const QString receivePurchaseOrder = QStringLiteral("tavrin_manufacturing.api.purchasing.receive_purchase_order");
const QString createPurchaseOrder = QStringLiteral("tavrin_manufacturing.api.purchasing.create_purchase_order");
const QString createDelivery = QStringLiteral("tavrin_manufacturing.api.dispatch.create_delivery");

// A parameter's text form; none when it is missing (absent or null).
std::optional<QString> param(const Json& params, const char* name)
{
    if (!params.is_object())
        return std::nullopt;
    const auto it = params.find(name);
    if (it == params.end() || it->is_null())
        return std::nullopt;
    return json::textForm(*it);
}

QString subjectOf(const Json& params, const char* name) { return param(params, name).value_or(QString()); }

bool isZero(const Json& params, const char* name)
{
    const auto it = params.find(name);
    if (it->is_number())
        return it->get<double>() == 0;
    bool ok = false;
    const double value = param(params, name)->trimmed().toDouble(&ok);
    return ok && value == 0;
}

QString withValue(const AppLocalizations& l10n, const char* key, const QString& value)
{
    return l10n.format(QString::fromLatin1(key), {{QStringLiteral("value"), value}});
}

}  // namespace

OutboxCommandInfo describeCommand(const QString& path, const Json& params, const AppLocalizations& l10n)
{
    OutboxCommandInfo info;
    QString subject;
    const char* titleKey = nullptr;

    if (path == startProduction) {
        info.icon = Icons::PrecisionManufacturing;
        titleKey = "outboxCommandStartProduction";
        subject = subjectOf(params, "sales_order");
    } else if (path == completeOperation) {
        info.icon = Icons::PrecisionManufacturing;
        titleKey = "outboxCommandCompleteOperation";
        subject = subjectOf(params, "operation");
        const QString workOrder = subjectOf(params, "work_order");
        if (subject.isEmpty())
            subject = workOrder;
        if (!workOrder.isEmpty())
            info.details << withValue(l10n, "outboxParamWorkOrder", workOrder);
        if (const auto qty = param(params, "qty"); qty && !qty->isEmpty())
            info.details << withValue(l10n, "outboxParamCompletedQty", *qty);
        if (const auto scrap = param(params, "scrap_qty"); scrap && !scrap->isEmpty() && !isZero(params, "scrap_qty"))
            info.details << withValue(l10n, "outboxParamScrapQty", *scrap);
    } else if (path == receivePurchaseOrder) {
        info.icon = Icons::Warehouse;
        titleKey = "outboxCommandReceiveReceipt";
        subject = subjectOf(params, "purchase_order");
    } else if (path == createPurchaseOrder) {
        info.icon = Icons::Warehouse;
        titleKey = "outboxCommandCreatePurchaseOrder";
        subject = subjectOf(params, "material_request");
        if (const auto supplier = param(params, "supplier"); supplier && !supplier->isEmpty())
            info.details << withValue(l10n, "outboxParamSupplier", *supplier);
    } else if (path == createDelivery) {
        info.icon = Icons::Handshake;
        titleKey = "outboxCommandCreateDelivery";
        subject = subjectOf(params, "sales_order");
    } else {
        info.icon = Icons::Refresh;
    }

    info.title = titleKey && !subject.isEmpty() ? withValue(l10n, titleKey, subject)
                                                : withValue(l10n, "outboxCommandGeneric", path);
    return info;
}
