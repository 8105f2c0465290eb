#pragma once
// What the materials screen shows and does: the list kit's vocabulary (ListViewModel) over the
// materials filter: the search text and the chips as the filter holds them, the paged cards, and
// the empty state's words. The filter and the list live in the container, so a screen opened again
// shows them as they were, without a request.
//
//   MaterialsViewModel { id: materials }
//   AppSearchField { onChanged: (text) => materials.setQuery(text) }   // the box follows `query`
//   ListChipRow { viewModel: materials }                               // a tap: toggleChip(key, on)
//   PagedListView { model: materials.rows }

#include "core/presentation/list_view_model.h"
#include "features/materials/domain/materials_filter.h"

#include <QtQml/qqmlregistration.h>
#include <memory>

class AppLocalizations;

class MaterialsViewModel : public ListViewModel {
    Q_OBJECT
    QML_ELEMENT
    // Roles of `rows`: key, title, subtitle, statusLabel, statusIntent, leadingIcon, meta. `query` is
    // the filter's search text, so a chip that changes the query changes the box too. A tap of a
    // chip does what applyMaterialChip says; "Clear filter" goes back to "All".
public:
    explicit MaterialsViewModel(QObject* parent = nullptr);

protected:
    void started() override;
    // The search box's text once the user pauses; trimmed, a blank one clears the query.
    void writeQuery(di::Container& container, std::optional<QString> query) override;
    void writeChip(di::Container& container, const QString& key, bool on) override;
    void writeCleared(di::Container& container) override;

private:
    void rebuild();
    void bindRows();

    MaterialsFilter m_filter;
    std::shared_ptr<const AppLocalizations> m_l10n;
};
