#pragma once
// What the materials screen shows and does: the search text and the chips as the filter holds them,
// the paged cards, and the empty state's words. The filter and the list live in the container, so
// a screen opened again shows them as they were, without a request.
//
//   MaterialsViewModel { id: materials }
//   AppSearchField { onChanged: (text) => materials.setQuery(text) }   // the box follows `query`
//   SelectableChip { toggles: true; onToggled: (on) => materials.toggleChip(model.key, on) }
//   PagedListView { model: materials.rows }

#include "core/pagination/paged_list_model.h"
#include "core/presentation/row_list_model.h"
#include "core/presentation/view_model.h"
#include "features/materials/domain/materials_filter.h"

#include <memory>

class AppLocalizations;

class MaterialsViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    // Roles: key, title, subtitle, statusLabel, statusIntent, leadingIcon, meta.
    Q_PROPERTY(PagedListModel* rows READ rows CONSTANT)
    // Roles: key, label, icon, selected, groupStart.
    Q_PROPERTY(RowListModel* chips READ chips CONSTANT)
    // The filter's search text ("" when none): the box shows it, so a chip that changes the query
    // changes the box too.
    Q_PROPERTY(QString query READ query NOTIFY filterChanged)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY filterChanged)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY filterChanged)
    Q_PROPERTY(bool canClearFilter READ canClearFilter NOTIFY filterChanged)
public:
    explicit MaterialsViewModel(QObject* parent = nullptr);

    PagedListModel* rows() const { return m_rows; }
    RowListModel* chips() const { return m_chips; }
    QString query() const { return m_filter.query.value_or(QString()); }
    QString emptyTitle() const { return m_emptyTitle; }
    QString emptyMessage() const { return m_emptyMessage; }
    bool canClearFilter() const { return m_filter.isFiltered(); }

    // The search box's text once the user pauses; trimmed, a blank one clears the query.
    Q_INVOKABLE void setQuery(const QString& text);
    // A chip's tap with the state it asks for (see applyMaterialChip).
    Q_INVOKABLE void toggleChip(const QString& key, bool on);
    // The empty state's "Clear filter": back to "All".
    Q_INVOKABLE void clearFilter();

Q_SIGNALS:
    void filterChanged();

protected:
    void started() override;

private:
    void rebuild();
    void bindRows();

    PagedListModel* m_rows;
    RowListModel* m_chips;
    MaterialsFilter m_filter;
    std::shared_ptr<const AppLocalizations> m_l10n;
    QString m_emptyTitle;
    QString m_emptyMessage;
};
