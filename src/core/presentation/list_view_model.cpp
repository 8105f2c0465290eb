/*
 * Holds the filter, chips and empty-state values that QML reads, and passes a person's input on to
 * the list's write hooks. The two directions stay apart: the show methods store values and notify
 * QML, while setQuery, applyStatusChoice, toggleChip and clearFilter call a hook through act and
 * change no member here. What QML sees therefore moves only when the subclass calls a show method,
 * as it does when it follows its filter.
 */
#include "core/presentation/list_view_model.h"

ListViewModel::ListViewModel(LogCategory category, QList<QByteArray> roles, QObject* parent)
    : ViewModel(category, parent), m_rows(new PagedListModel(std::move(roles), this)),
      m_chips(new RowListModel({"key", "label", "icon", "mirrored", "selected", "groupStart"}, this))
{
}

ListViewModel::~ListViewModel() = default;

void ListViewModel::showFilter(const std::optional<QString>& query, const QVariant& status)
{
    m_query = query.value_or(QString());
    m_status = status;
    Q_EMIT filterChanged();
}

void ListViewModel::showStatusOptions(const QVariantList& options)
{
    m_statusOptions = options;
    Q_EMIT statusOptionsChanged();
}

void ListViewModel::showChips(const QList<ListChip>& chips)
{
    QList<QVariantMap> rows;
    rows.reserve(chips.size());
    for (const ListChip& chip : chips)
        rows.append(chip.toRow());
    m_chips->setRows(std::move(rows));
}

void ListViewModel::showEmpty(ListEmptyState empty)
{
    // Subclasses may call this at every filter or language change; an equal state emits nothing.
    if (empty == m_empty)
        return;
    m_empty = std::move(empty);
    Q_EMIT emptyChanged();
}

void ListViewModel::writeStatus(di::Container&, const std::optional<QVariant>&) {}

void ListViewModel::writeChip(di::Container&, const QString&, bool) {}

void ListViewModel::setQuery(const QString& text)
{
    const std::optional<QString> query = text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    act("Search not changed", [this, query](di::Container& c) { writeQuery(c, query); });
}

void ListViewModel::applyStatusChoice(const QVariant& choice)
{
    if (!choice.isValid() || choice.isNull())
        return;
    const QVariantMap map = choice.toMap();
    const auto value = map.constFind(QStringLiteral("value"));
    // A map without "value" gives none, which drops the status, while {value: "x"} passes "x". A
    // "value" that is present but null still reaches the hook, as a null QVariant.
    const std::optional<QVariant> status = value == map.constEnd() ? std::nullopt : std::optional<QVariant>(*value);
    act("Status filter not changed", [this, status](di::Container& c) { writeStatus(c, status); });
}

void ListViewModel::toggleChip(const QString& key, bool on)
{
    act("Filter not changed", [this, key, on](di::Container& c) { writeChip(c, key, on); });
}

void ListViewModel::clearFilter()
{
    act("Filter not cleared", [this](di::Container& c) { writeCleared(c); });
}
