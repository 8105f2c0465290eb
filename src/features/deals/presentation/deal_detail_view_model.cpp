/*
 * Feeds the deal page: startReading() mirrors the deal's provider into m_deal, from which the
 * content is built and stage changes are sent.
 */
#include "features/deals/presentation/deal_detail_view_model.h"

#include "core/logging/log_categories.h"
#include "features/deals/application/deals_controller.h"
#include "features/deals/presentation/deal_content.h"

DealDetailViewModel::DealDetailViewModel(QObject* parent)
    : CrmDetailViewModel(logSales, dealStatusCatalogProvider, parent)
{
}

void DealDetailViewModel::startReading(const QString& name)
{
    mirror(dealDetailProvider(name), state(), [this](const Deal& deal) {
        m_deal = deal;
        recordChanged();
    });
}

void DealDetailViewModel::refresh()
{
    // Copied so that the action captures the text and not this object.
    const QString name = this->name();
    act("Deal not read again", [name](di::Container& c) { c.invalidate(dealDetailProvider(name)); });
}

QVariantMap DealDetailViewModel::makeContent() const
{
    return m_deal ? dealDetailContent(*m_deal, catalog(), *l10n()) : QVariantMap();
}

QCoro::Task<bool> DealDetailViewModel::sendStage(di::Container& container, std::optional<QString> picked)
{
    // Until a deal has been read there is nothing to move, yet the caller still gets a task it can
    // await.
    if (!m_deal)
        return [] () -> QCoro::Task<bool> { co_return false; }();
    return changeDealStage(QPointer<di::Container>(&container), *m_deal, std::move(picked));
}
