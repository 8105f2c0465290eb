/*
 * Connects the page of one lead to the lead providers. startReading mirrors the read into m_lead,
 * and makeContent and sendStage both work from that copy; refresh invalidates the read for the
 * current name.
 */
#include "features/leads/presentation/lead_detail_view_model.h"

#include "core/logging/log_categories.h"
#include "features/leads/application/leads_controller.h"
#include "features/leads/presentation/lead_content.h"

LeadDetailViewModel::LeadDetailViewModel(QObject* parent)
    : CrmDetailViewModel(logSales, leadStatusCatalogProvider, parent)
{
}

void LeadDetailViewModel::startReading(const QString& name)
{
    mirror(leadDetailProvider(name), state(), [this](const Lead& lead) {
        m_lead = lead;
        recordChanged();
    });
}

void LeadDetailViewModel::refresh()
{
    // Copied for the lambda, which then needs nothing of this object.
    const QString name = this->name();
    act("Lead not read again", [name](di::Container& c) { c.invalidate(leadDetailProvider(name)); });
}

QVariantMap LeadDetailViewModel::makeContent() const
{
    // Until a first lead has arrived the page is an empty map.
    return m_lead ? leadDetailContent(*m_lead, catalog(), *l10n()) : QVariantMap();
}

QCoro::Task<bool> LeadDetailViewModel::sendStage(di::Container& container, std::optional<QString> picked)
{
    // A converted lead's stage belongs to its deal now.
    if (!m_lead || m_lead->converted)
        return [] () -> QCoro::Task<bool> { co_return false; }();
    return changeLeadStage(QPointer<di::Container>(&container), *m_lead, std::move(picked));
}
