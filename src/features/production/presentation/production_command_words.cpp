/*
 * Describes production commands for the outbox: each describer turns a command's stored parameters
 * into an icon, a title key, a subject and detail lines. productionCommandDescribers pairs each
 * describer with the repository path of its command, so the path decides which one is used.
 */
#include "features/production/presentation/production_command_words.h"

#include "core/design/icons.h"
#include "features/production/data/production_command_repository.h"

namespace {

using outbox_words::param;

// A scrap of 0 (or "0.0") is no detail worth a line.
bool isZero(const Json& value) { return json::asNumber(value) == 0.0; }

OutboxCommandWords startProductionWords(const Json& params, const AppLocalizations&)
{
    // The sales order is the subject, so the details stay empty.
    return {Icons::PrecisionManufacturing, QStringLiteral("outboxCommandStartProduction"), param(params, "sales_order"),
            {}};
}

OutboxCommandWords completeOperationWords(const Json& params, const AppLocalizations& l10n)
{
    using outbox_words::withValue;
    OutboxCommandWords words{Icons::PrecisionManufacturing, QStringLiteral("outboxCommandCompleteOperation"),
                             param(params, "operation"), {}};
    const QString workOrder = param(params, "work_order");
    // Without an operation the work order becomes the subject; it is still listed among the
    // details below.
    if (words.subject.isEmpty())
        words.subject = workOrder;
    if (!workOrder.isEmpty())
        words.details << withValue(l10n, QStringLiteral("outboxParamWorkOrder"), workOrder);
    if (const QString qty = param(params, "qty"); !qty.isEmpty())
        words.details << withValue(l10n, QStringLiteral("outboxParamCompletedQty"), qty);
    // Taken as Json rather than as text so that it can be compared as a number: 0 and "0.0" get no
    // line, 2 does.
    if (const Json* scrap = json::present(params, "scrap_qty"); scrap && !isZero(*scrap)) {
        if (const QString text = json::textForm(*scrap); !text.isEmpty())
            words.details << withValue(l10n, QStringLiteral("outboxParamScrapQty"), text);
    }
    return words;
}

}  // namespace

OutboxCommandDescribers productionCommandDescribers()
{
    return {{ProductionCommandRepository::startPath, startProductionWords},
            {ProductionCommandRepository::completePath, completeOperationWords}};
}
