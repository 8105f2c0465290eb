#pragma once
// The customers tab: the paged rows of the customers controller, the search text (kept in the
// container, so it outlives the tab) and the empty list's wording; no status filter.
//
//   CustomersViewModel { id: customers }
//   ListTab { viewModel: customers; historyKey: "customers"; ... }

#include "core/presentation/list_view_model.h"

#include <memory>
#include <optional>

class AppLocalizations;

class CustomersViewModel : public ListViewModel {
    Q_OBJECT
    QML_ELEMENT
    // Roles of `rows`: name, title, subtitle, meta, path, heroId.
public:
    explicit CustomersViewModel(QObject* parent = nullptr);

protected:
    void started() override;
    void writeQuery(di::Container& container, std::optional<QString> query) override;
    void writeCleared(di::Container& container) override;

private:
    void updateEmpty();

    std::optional<QString> m_search;
    std::shared_ptr<const AppLocalizations> m_l10n;
};
