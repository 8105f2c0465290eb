#pragma once
// What a searched list shows and does beside its rows, in one vocabulary for every such list (the
// sales tabs, orders, production, stock, materials, hardware): the search text and status of its
// filter, the statuses its filter sheet offers, its filter chips, and what its empty state says. A
// list's own view model follows its providers, makes its rows, words its empty state, and writes
// its filter through the hooks:
//
//   class HardwareViewModel : public ListViewModel {
//       HardwareViewModel(QObject* parent) : ListViewModel(logLists, roles, parent) {}
//       void started() override;  // follows the filter: showFilter(...), showChips(...), showEmpty(...)
//       void writeQuery(di::Container&, std::optional<QString>) override;
//       void writeChip(di::Container&, const QString& key, bool on) override;
//       void writeCleared(di::Container&) override;
//   };
//
// A list with a status sheet shows its options (`showStatusOptions`) and writes the sheet's answer
// in `writeStatus`; a list with chips shows them (`showChips`) and writes a tap in `writeChip`.
// QML: `ListTab { viewModel: hardware; ... }` lays any of them out. The search box follows `query`,
// so clearing the filter empties the box too.

#include "core/pagination/paged_list_model.h"
#include "core/presentation/list_chip.h"
#include "core/presentation/list_empty_state.h"
#include "core/presentation/row_list_model.h"
#include "core/presentation/view_model.h"

#include <QList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

class ListViewModel : public ViewModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(PagedListModel* rows READ rows CONSTANT)
    // The search as the filter holds it; "" when there is none.
    Q_PROPERTY(QString query READ query NOTIFY filterChanged)
    // The value of the filter sheet's option the list is filtered by; null when every status shows.
    Q_PROPERTY(QVariant status READ status NOTIFY filterChanged)
    Q_PROPERTY(bool filterActive READ filterActive NOTIFY filterChanged)
    // The filter sheet's options, {value, label}; none for a list without a status filter.
    Q_PROPERTY(QVariantList statusOptions READ statusOptions NOTIFY statusOptionsChanged)
    // The filter chips (see ListChip::toRow); none for a list without chips.
    Q_PROPERTY(RowListModel* chips READ chips CONSTANT)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY emptyChanged)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY emptyChanged)
    Q_PROPERTY(bool canClearFilter READ canClearFilter NOTIFY emptyChanged)

public:
    ~ListViewModel() override;

    PagedListModel* rows() const { return m_rows; }
    QString query() const { return m_query; }
    QVariant status() const { return m_status; }
    bool filterActive() const { return !m_status.isNull(); }
    QVariantList statusOptions() const { return m_statusOptions; }
    RowListModel* chips() const { return m_chips; }
    QString emptyTitle() const { return m_empty.title; }
    QString emptyMessage() const { return m_empty.message; }
    bool canClearFilter() const { return m_empty.canClearFilter; }

    // The search box's text: "" is no search, anything else is kept as typed. The status stays.
    Q_INVOKABLE void setQuery(const QString& text);
    // The filter sheet's answer: null (closed without a choice) changes nothing, a choice without a
    // value ("All") drops the status, a choice with a value filters by it. The search stays.
    Q_INVOKABLE void applyStatusChoice(const QVariant& choice);
    // A chip's tap with the state it asks for (on or off); what that does is the list's own.
    Q_INVOKABLE void toggleChip(const QString& key, bool on);
    // "Clear filter": the whole filter goes.
    Q_INVOKABLE void clearFilter();

Q_SIGNALS:
    void filterChanged();
    void statusOptionsChanged();
    void emptyChanged();

protected:
    ListViewModel(LogCategory category, QList<QByteArray> roles, QObject* parent);

    // What the list's filter holds: the search (none for none) and the chosen option's value (null
    // for none).
    void showFilter(const std::optional<QString>& query, const QVariant& status);
    void showStatusOptions(const QVariantList& options);
    void showChips(const QList<ListChip>& chips);
    void showEmpty(ListEmptyState empty);

    // Write the list's filter in the container. `status` is none for "All"; a value that names no
    // status changes nothing, nor does a key that names no chip. A list without a status filter or
    // without chips keeps the defaults, which ignore them.
    virtual void writeQuery(di::Container& container, std::optional<QString> query) = 0;
    virtual void writeStatus(di::Container& container, const std::optional<QVariant>& status);
    virtual void writeChip(di::Container& container, const QString& key, bool on);
    virtual void writeCleared(di::Container& container) = 0;

private:
    PagedListModel* m_rows;
    RowListModel* m_chips;
    QString m_query;
    QVariant m_status;
    QVariantList m_statusOptions;
    ListEmptyState m_empty;
};
