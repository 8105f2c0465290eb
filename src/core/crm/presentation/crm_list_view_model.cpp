#include "core/crm/presentation/crm_list_view_model.h"

std::optional<QString> crmNoMatchesMessage(const CrmFilter& filter, const AppLocalizations& l10n)
{
    if (filter.search)
        return l10n.format(QStringLiteral("listNoMatches"), {{QStringLiteral("query"), *filter.search}});
    if (filter.status)
        return l10n.text(QStringLiteral("listNoMatchesFilter"));
    return std::nullopt;
}

QVariantList crmStageOptions(const StatusCatalog& catalog)
{
    QVariantList options;
    for (const CrmStatus& status : catalog.statuses)
        options.append(QVariantMap{{QStringLiteral("value"), status.name}, {QStringLiteral("label"), status.name}});
    return options;
}

CrmListViewModel::CrmListViewModel(LogCategory category, const di::NotifierProvider<CrmFilterNotifier>& filter,
                                   const di::Provider<di::AsyncValue<StatusCatalog>>& catalog,
                                   QList<QByteArray> roles, QObject* parent)
    : ViewModel(category, parent), m_filterProvider(filter), m_catalogProvider(catalog),
      m_rows(new PagedListModel(std::move(roles), this))
{
}

CrmListViewModel::~CrmListViewModel() = default;

void CrmListViewModel::started()
{
    follow(appLocalizationsProvider, [this](const std::shared_ptr<const AppLocalizations>& l10n) {
        m_l10n = l10n;
        updateEmpty();
        rebindRows();
    });
    follow(m_filterProvider, [this](const CrmFilter& filter) {
        m_filter = filter;
        Q_EMIT filterChanged();
        updateEmpty();
    });
    follow(m_catalogProvider, [this](const di::AsyncValue<StatusCatalog>& value) {
        m_catalog = value.hasValue() ? *value.value() : StatusCatalog::empty;
        Q_EMIT stagesChanged();
        rebindRows();
    });
    m_bound = guarded("Rows not bound", [this] { bindRows(); });
}

void CrmListViewModel::rebindRows()
{
    if (m_bound)
        guarded("Rows not made again", [this] { bindRows(); });
}

void CrmListViewModel::updateEmpty()
{
    if (!m_l10n)
        return;
    CrmEmptyState next = emptyStateFor(m_filter, *m_l10n);
    if (next == m_empty)
        return;
    m_empty = std::move(next);
    Q_EMIT emptyChanged();
}

void CrmListViewModel::setSearch(const QString& text)
{
    const std::optional<QString> search = text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    act("Search not changed", [this, search](di::Container& c) { c.notifier(m_filterProvider)->setSearch(search); });
}

void CrmListViewModel::setStatus(const QVariant& value)
{
    const std::optional<QString> status =
        value.isValid() && !value.isNull() ? std::optional<QString>(value.toString()) : std::nullopt;
    act("Stage filter not changed",
        [this, status](di::Container& c) { c.notifier(m_filterProvider)->setStatus(status); });
}

void CrmListViewModel::clearFilter()
{
    act("Filter not cleared", [this](di::Container& c) { c.notifier(m_filterProvider)->clear(); });
}
