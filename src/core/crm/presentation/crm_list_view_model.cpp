/*
 * Holds what a CRM list shows besides its rows and passes the user's filter choices on. Data goes
 * round in one direction: setQuery, applyStatusChoice and clearFilter write to the filter through
 * the virtual hooks, and the stage list sees the result only by following its filter provider,
 * which leads to showFilter and a new empty state. The stage list also follows the texts and the
 * catalogue, either of which makes the rows again once they have been bound.
 */
#include "core/crm/presentation/crm_list_view_model.h"

std::optional<QString> crmNoMatchesMessage(const CrmFilter& filter, const AppLocalizations& l10n)
{
    // Search comes before stage: with "acme" typed and a stage chosen, the text names "acme" only.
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

CrmListViewModel::CrmListViewModel(LogCategory category, QList<QByteArray> roles, QObject* parent)
    : ViewModel(category, parent), m_rows(new PagedListModel(std::move(roles), this))
{
}

CrmListViewModel::~CrmListViewModel() = default;

void CrmListViewModel::showFilter(const std::optional<QString>& query, const QVariant& status)
{
    m_query = query.value_or(QString());
    m_status = status;
    // One signal covers query, status and filterActive, so both fields are stored before it is
    // sent.
    Q_EMIT filterChanged();
}

void CrmListViewModel::showStatusOptions(const QVariantList& options)
{
    m_statusOptions = options;
    Q_EMIT statusOptionsChanged();
}

void CrmListViewModel::showEmpty(CrmEmptyState empty)
{
    // Callers may pass the same state repeatedly, as every filter change does; QML is told only of
    // a real difference.
    if (empty == m_empty)
        return;
    m_empty = std::move(empty);
    Q_EMIT emptyChanged();
}

void CrmListViewModel::writeStatus(di::Container&, const std::optional<QVariant>&) {}

void CrmListViewModel::setQuery(const QString& text)
{
    // An empty box becomes nullopt here, so the hooks never receive an empty search text from this
    // call.
    const std::optional<QString> query = text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    act("Search not changed", [this, query](di::Container& c) { writeQuery(c, query); });
}

void CrmListViewModel::applyStatusChoice(const QVariant& choice)
{
    // A sheet closed without a choice must stop here, because toMap() would turn it into an empty
    // map, which below means "All" and would drop the status.
    if (!choice.isValid() || choice.isNull())
        return;
    const QVariantMap map = choice.toMap();
    const auto value = map.constFind(QStringLiteral("value"));
    // {value: "Won"} gives "Won" and {} gives nullopt. A value that is present but null is still
    // passed on, and the hook decides what it means.
    const std::optional<QVariant> status = value == map.constEnd() ? std::nullopt : std::optional<QVariant>(*value);
    act("Status filter not changed", [this, status](di::Container& c) { writeStatus(c, status); });
}

void CrmListViewModel::clearFilter()
{
    act("Filter not cleared", [this](di::Container& c) { writeCleared(c); });
}

CrmStageListViewModel::CrmStageListViewModel(LogCategory category,
                                             const di::NotifierProvider<CrmFilterNotifier>& filter,
                                             const di::Provider<di::AsyncValue<StatusCatalog>>& catalog,
                                             QList<QByteArray> roles, QObject* parent)
    : CrmListViewModel(category, std::move(roles), parent), m_filterProvider(filter), m_catalogProvider(catalog)
{
}

void CrmStageListViewModel::started()
{
    // The texts go into both the empty state and the rows, so both are redone when the language
    // changes.
    follow(appLocalizationsProvider, [this](const std::shared_ptr<const AppLocalizations>& l10n) {
        m_l10n = l10n;
        updateEmpty();
        rebindRows();
    });
    // The rows are not made again here; a filter change updates only the filter properties and the
    // empty state.
    follow(m_filterProvider, [this](const CrmFilter& filter) {
        m_filter = filter;
        showFilter(filter.search, filter.status ? QVariant(*filter.status) : QVariant());
        updateEmpty();
    });
    follow(m_catalogProvider, [this](const di::AsyncValue<StatusCatalog>& value) {
        // A catalogue without a value also empties the sheet's options until one arrives.
        m_catalog = value.hasValue() ? *value.value() : StatusCatalog::empty;
        showStatusOptions(crmStageOptions(m_catalog));
        rebindRows();
    });
    // This comes after the three follow() calls, so that values they deliver at once are in place
    // for the first binding. Until then m_bound is false and rebindRows() does nothing, which
    // avoids binding early.
    m_bound = guarded("Rows not bound", [this] { bindRows(); });
}

void CrmStageListViewModel::rebindRows()
{
    if (m_bound)
        guarded("Rows not made again", [this] { bindRows(); });
}

void CrmStageListViewModel::updateEmpty()
{
    // Without texts there is nothing to word; the follower of the texts calls this again when they
    // come.
    if (m_l10n)
        showEmpty(emptyStateFor(m_filter, *m_l10n));
}

void CrmStageListViewModel::writeQuery(di::Container& container, std::optional<QString> query)
{
    container.notifier(m_filterProvider)->setSearch(std::move(query));
}

void CrmStageListViewModel::writeStatus(di::Container& container, const std::optional<QVariant>& status)
{
    // A none and a null value both clear the stage; anything else is stored as its text.
    const bool stage = status && status->isValid() && !status->isNull();
    container.notifier(m_filterProvider)->setStatus(stage ? std::optional<QString>(status->toString()) : std::nullopt);
}

void CrmStageListViewModel::writeCleared(di::Container& container)
{
    container.notifier(m_filterProvider)->clear();
}
