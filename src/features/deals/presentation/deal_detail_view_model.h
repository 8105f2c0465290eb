#pragma once
// The deal detail at "/sales/deal/:id": the read of the deal, its page and its stage change.
// QML: `DealDetailViewModel { id: deal; name: route.args.id }`.

#include "core/crm/presentation/crm_detail_view_model.h"
#include "features/deals/domain/deal.h"

#include <QtQml/qqmlregistration.h>

class DealDetailViewModel : public CrmDetailViewModel {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit DealDetailViewModel(QObject* parent = nullptr);

    QString currentStage() const override { return m_deal ? m_deal->status : QString(); }
    void refresh() override;

protected:
    void startReading(const QString& name) override;
    QVariantMap makeContent() const override;
    QCoro::Task<bool> sendStage(di::Container& container, std::optional<QString> picked) override;

private:
    std::optional<Deal> m_deal;
};
