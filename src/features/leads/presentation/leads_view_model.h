#pragma once
// The leads tab: its rows (lead cards), its filter and its empty state. QML: `LeadsViewModel { id: leads }`.

#include "core/presentation/stage_list_view_model.h"

#include <QtQml/qqmlregistration.h>

class LeadsViewModel : public StageListViewModel {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit LeadsViewModel(QObject* parent = nullptr);

protected:
    void bindRows() override;
    ListEmptyState emptyStateFor(const CrmFilter& filter, const AppLocalizations& l10n) const override;
};
