#pragma once
// The production list: the paged work-order cards, the status and search of the production filter
// (kept in the container, so they outlive the tab), the status sheet's options and the empty list's
// wording. A status travels to the sheet as its index among the ten. Each card's late mark is taken
// from the clock when its row is made.
//
//   ProductionViewModel { id: production }
//   ListTab { viewModel: production; filterTitle: L.filterTitle; delegate: ... }

#include "core/presentation/list_view_model.h"
#include "features/production/application/production_controller.h"

#include <memory>

class AppLocalizations;

class ProductionViewModel : public ListViewModel {
    Q_OBJECT
    QML_ELEMENT
    // Roles of `rows`: those of workOrderCardRow (production_list_content.h).
public:
    explicit ProductionViewModel(QObject* parent = nullptr);

protected:
    void started() override;
    void writeQuery(di::Container& container, std::optional<QString> query) override;
    void writeStatus(di::Container& container, const std::optional<QVariant>& status) override;
    void writeCleared(di::Container& container) override;

private:
    void update();
    void bindRows();

    ProductionFilter m_filter;
    std::shared_ptr<const AppLocalizations> m_l10n;
};
