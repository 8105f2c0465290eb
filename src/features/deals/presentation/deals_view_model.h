#pragma once
// The deals tab: its rows (deal cards), its filter and its empty state. QML: `DealsViewModel { id: deals }`.

#include "core/presentation/stage_list_view_model.h"

#include <QtQml/qqmlregistration.h>

class DealsViewModel : public StageListViewModel {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit DealsViewModel(QObject* parent = nullptr);

protected:
    void bindRows() override;
    ListEmptyState emptyStateFor(const CrmFilter& filter, const AppLocalizations& l10n) const override;
};
