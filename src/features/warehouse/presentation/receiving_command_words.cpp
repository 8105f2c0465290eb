/*
 * Maps each receiving or shipping command path to a function that builds its outbox words from the
 * command's JSON parameters. Each takes the document's name from a parameter of its own, and only
 * the purchase order may add a detail.
 */
#include "features/warehouse/presentation/receiving_command_words.h"

#include "core/design/icons.h"
#include "features/warehouse/data/receiving_repository.h"

namespace {

using outbox_words::param;

OutboxCommandWords receive(const Json& params, const AppLocalizations&)
{
    return {Icons::Warehouse, QStringLiteral("outboxCommandReceiveReceipt"), param(params, "purchase_order"), {}};
}

OutboxCommandWords order(const Json& params, const AppLocalizations& l10n)
{
    OutboxCommandWords words{Icons::Warehouse, QStringLiteral("outboxCommandCreatePurchaseOrder"),
                             param(params, "material_request"), {}};
    // The supplier is optional in this command; an empty one adds no detail instead of a label
    // without a value.
    if (const QString supplier = param(params, "supplier"); !supplier.isEmpty())
        words.details << outbox_words::withValue(l10n, QStringLiteral("outboxParamSupplier"), supplier);
    return words;
}

OutboxCommandWords ship(const Json& params, const AppLocalizations&)
{
    return {Icons::Handshake, QStringLiteral("outboxCommandCreateDelivery"), param(params, "sales_order"), {}};
}

}  // namespace

OutboxCommandDescribers receivingCommandDescribers()
{
    // The keys are the repository's own path constants, so a changed path stays in step here.
    return {{ReceivingRepository::receivePath, receive},
            {ReceivingRepository::orderPath, order},
            {ReceivingRepository::shipPath, ship}};
}
