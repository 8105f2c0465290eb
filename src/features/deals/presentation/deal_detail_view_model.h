#pragma once
// The deal detail at "/sales/deal/:id": the read of the deal, its page and its stage change.
// QML: `DealDetailViewModel { id: deal; name: route.args.id }`.

#include "core/crm/presentation/crm_detail_view_model.h"
#include "features/deals/application/deals_controller.h"
#include "features/deals/domain/deal.h"
#include "features/deals/presentation/deal_content.h"

#include <QtQml/qqmlregistration.h>

class DealDetailViewModel : public CrmDetailViewModel {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit DealDetailViewModel(QObject* parent = nullptr)
        : CrmDetailViewModel(std::make_unique<CrmRecordPage<Deal, dealProviders, dealDetailContent>>(), parent)
    {
    }
};
