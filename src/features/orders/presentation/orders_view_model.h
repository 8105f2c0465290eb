#pragma once
// The orders list: the paged order cards, the status and search of the orders filter (kept in the
// container, so they outlive the screen), the status sheet's options and the empty list's wording.
// A status travels to the sheet as its index among the eight. Each card's late mark is taken from
// the clock when its row is made.
//
//   OrdersViewModel { id: orders }
//   ListTab { viewModel: orders; filterTitle: L.ordersFilterTitle; delegate: ... }

#include "core/presentation/list_view_model.h"
#include "features/orders/application/orders_controller.h"

#include <memory>

class AppLocalizations;

class OrdersViewModel : public ListViewModel {
    Q_OBJECT
    QML_ELEMENT
    // Roles of `rows`: those of salesOrderCardRow (orders_list_content.h).
public:
    explicit OrdersViewModel(QObject* parent = nullptr);

protected:
    void started() override;
    void writeQuery(di::Container& container, std::optional<QString> query) override;
    void writeStatus(di::Container& container, const std::optional<QVariant>& status) override;
    void writeCleared(di::Container& container) override;

private:
    void update();
    void bindRows();

    OrdersFilter m_filter;
    std::shared_ptr<const AppLocalizations> m_l10n;
};
