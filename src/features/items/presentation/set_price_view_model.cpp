/*
 * Checks the typed price and sends it for the item's code. submit starts submitNow as a detached
 * task; submitNow ends early while a write is running or when the field is refused, and otherwise
 * hands the server call to runWrite.
 */
#include "features/items/presentation/set_price_view_model.h"

#include "features/items/application/items_controller.h"
#include "features/items/data/items_repository.h"
#include "features/items/presentation/item_rules.h"

#include <QPointer>

void SetPriceViewModel::setCode(const QString& code)
{
    if (m_code == code)
        return;
    m_code = code;
    Q_EMIT codeChanged();
}

void SetPriceViewModel::submit(const QString& price)
{
    // The QPointer turns null when the dialog is destroyed, so a task that starts after that sends
    // nothing.
    QPointer<SetPriceViewModel> self(this);
    startDetached(category(), "Price not set", [self, price]() -> QCoro::Task<void> {
        if (self)
            co_await self->submitNow(price);
    });
}

QCoro::Task<void> SetPriceViewModel::submitNow(QString price)
{
    if (busy())
        co_return;
    std::map<QString, QString> refused;
    if (const auto key = ItemFormChecks::requiredPrice(price))
        refused[QStringLiteral("price")] = *key;
    if (!setFieldErrors(std::move(refused)))
        co_return;
    const auto value = ItemFormChecks::priceOf(price);
    if (!value)
        co_return;
    // Code and amount are copied into the write, so a later setCode cannot change which item gets
    // this price.
    const Write write = [code = m_code, amount = *value](
                            const ItemsRepository& repository) -> QCoro::Task<void> {
        co_await repository.setPrice(code, amount);
    };
    co_await runWrite(write, QStringLiteral("itemsPriceUpdated"));
}
