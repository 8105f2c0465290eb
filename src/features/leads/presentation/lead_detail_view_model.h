#pragma once
// The lead detail at "/sales/lead/:id": the read of the lead, its page and its stage change.
// QML: `LeadDetailViewModel { id: lead; name: route.args.id }`.

#include "core/crm/presentation/crm_detail_view_model.h"
#include "features/leads/domain/lead.h"

#include <QtQml/qqmlregistration.h>

class LeadDetailViewModel : public CrmDetailViewModel {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit LeadDetailViewModel(QObject* parent = nullptr);

    QString currentStage() const override { return m_lead ? m_lead->status : QString(); }
    void refresh() override;

protected:
    void startReading(const QString& name) override;
    QVariantMap makeContent() const override;
    QCoro::Task<bool> sendStage(di::Container& container, std::optional<QString> picked) override;

private:
    std::optional<Lead> m_lead;
};
