#include "features/items/presentation/set_price_view_model.h"

#include "features/items/application/items_controller.h"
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
    QPointer<di::Container> container(this->container());
    if (!value || !container)
        co_return;

    setBusy(true);
    clearError();
    QPointer<SetPriceViewModel> self(this);
    const QString code = m_code;
    std::exception_ptr failure;
    try {
        const auto repository = container->read(itemsRepositoryProvider);
        co_await repository->setPrice(code, *value);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (self) {
            self->setBusy(false);
            self->setFailure(failure);
        }
        co_return;
    }
    if (container)
        container->invalidate(itemsListProvider);
    if (self)
        Q_EMIT self->finished(self->l10n().text(QStringLiteral("itemsPriceUpdated")));
}
