#pragma once
// The lead detail at "/sales/lead/:id": the read of the lead, its page and its stage change; a
// converted lead's stage belongs to its deal now, so its page changes none.
// QML: `LeadDetailViewModel { id: lead; name: route.args.id }`.

#include "core/crm/presentation/crm_detail_view_model.h"
#include "features/leads/application/leads_controller.h"
#include "features/leads/domain/lead.h"
#include "features/leads/presentation/lead_content.h"

#include <QtQml/qqmlregistration.h>

class LeadDetailViewModel : public CrmDetailViewModel {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit LeadDetailViewModel(QObject* parent = nullptr)
        : CrmDetailViewModel(
              std::make_unique<CrmRecordPage<Lead, leadProviders, leadDetailContent, leadStageChangeable>>(), parent)
    {
    }
};
