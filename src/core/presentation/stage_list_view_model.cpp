/*
 * Connects a stage-filtered list to three sources: the language, the filter and the status
 * catalogue. Each follower stores its value, then refreshes what depends on it; the rows are bound
 * once at the end of started and again when the language or catalogue changes. Writes go to the
 * filter's notifier, and their result comes back through the filter's follower.
 */
#include "core/presentation/stage_list_view_model.h"

#include "core/crm/presentation/crm_content.h"

// Both providers are kept by reference, so they must outlive this view model.
StageListViewModel::StageListViewModel(LogCategory category, const di::NotifierProvider<CrmFilterNotifier>& filter,
                                       const di::Provider<di::AsyncValue<StatusCatalog>>& catalog,
                                       QList<QByteArray> roles, QObject* parent)
    : ListViewModel(category, std::move(roles), parent), m_filterProvider(filter), m_catalogProvider(catalog)
{
}

void StageListViewModel::started()
{
    // Followed first because a follower is called with the current value at once: the empty state
    // and the rows made further down need m_l10n.
    follow(appLocalizationsProvider, [this](const std::shared_ptr<const AppLocalizations>& l10n) {
        m_l10n = l10n;
        updateEmpty();
        rebindRows();
    });
    follow(m_filterProvider, [this](const CrmFilter& filter) {
        m_filter = filter;
        showFilter(filter.search, filter.status ? QVariant(*filter.status) : QVariant());
        updateEmpty();
    });
    follow(m_catalogProvider, [this](const di::AsyncValue<StatusCatalog>& value) {
        m_catalog = value.hasValue() ? *value.value() : StatusCatalog::empty;
        showStatusOptions(crmStageOptions(m_catalog));
        rebindRows();
    });
    // Set last, so the followers' first calls above find m_bound false and do not bind rows from
    // half-filled members.
    m_bound = guarded("Rows not bound", [this] { bindRows(); });
}

void StageListViewModel::rebindRows()
{
    // A failure here leaves m_bound true, so the next change tries again.
    if (m_bound)
        guarded("Rows not made again", [this] { bindRows(); });
}

void StageListViewModel::updateEmpty()
{
    if (m_l10n)
        showEmpty(emptyStateFor(m_filter, *m_l10n));
}

void StageListViewModel::writeQuery(di::Container& container, std::optional<QString> query)
{
    container.notifier(m_filterProvider)->setSearch(std::move(query));
}

void StageListViewModel::writeStatus(di::Container& container, const std::optional<QVariant>& status)
{
    // None and a null value both clear the stage; anything else is stored as its string.
    const bool stage = status && status->isValid() && !status->isNull();
    container.notifier(m_filterProvider)->setStatus(stage ? std::optional<QString>(status->toString()) : std::nullopt);
}

void StageListViewModel::writeCleared(di::Container& container)
{
    container.notifier(m_filterProvider)->clear();
}
