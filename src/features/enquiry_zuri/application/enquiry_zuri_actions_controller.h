#pragma once
// The four steps of the enquiry flow as the screen performs them. Each reads the repositories from
// the container at the moment of the call (so it talks with the current session) and, after a
// success only, invalidates the reads the write changed. Failures pass to the caller unchanged:
// the FrappeException kinds, AmbiguousCustomerException, TypeFailure, PickedImageReadFailure.
//
//   auto actions = container.read(enquiryZuriActionsProvider);
//   co_await actions->draftProposal(capture, enquiry, {ProposalItem{QStringLiteral("Шкаф-купе"), 1, 640000, {}}});

#include "core/di/container.h"
#include "features/enquiry_zuri/domain/convert_result.h"
#include "features/enquiry_zuri/domain/measurement_result.h"
#include "features/enquiry_zuri/domain/order_accept_result.h"
#include "features/enquiry_zuri/domain/picked_image.h"
#include "features/enquiry_zuri/domain/proposal.h"
#include "features/team/domain/team_models.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class EnquiryZuriActionsController {
public:
    explicit EnquiryZuriActionsController(di::Container* container) : m_container(container) {}

    // Then the capture's pipeline and the recent captures (the capture's status changed) reload.
    QCoro::Task<ConvertResult> convert(QString capture, std::optional<QString> chosenCustomer, QString customerName,
                                       std::optional<QString> measurer) const;
    // Uploads the images one by one, then records the measurement; a failed upload stops before the
    // record. No image, no upload request.
    QCoro::Task<MeasurementResult> recordMeasurement(QString capture, QString enquiry,
                                                     std::optional<QString> dimensions, std::optional<QString> notes,
                                                     QString addressLine, QString city,
                                                     QList<PickedImage> images) const;
    QCoro::Task<ProposalResult> draftProposal(QString capture, QString enquiry, QList<ProposalItem> items) const;
    QCoro::Task<OrderAcceptResult> acceptOrder(QString capture, QString deliverOn, QString quotation) const;

private:
    QPointer<di::Container> m_container;
};

extern const di::Provider<std::shared_ptr<EnquiryZuriActionsController>> enquiryZuriActionsProvider;

// What an accepted quotation changes outside the flow: the new sales order joins the orders list
// where that list is kept. Joined in app/composition.cpp; called after the acceptance succeeded.
using AcceptedOrderReads = std::function<void(di::Container&)>;
extern const di::Provider<AcceptedOrderReads> acceptedOrderReadsProvider;

// The staff a measurer is chosen from: the team feature's list (joined in app/composition.cpp).
extern const di::FutureProvider<QList<TeamMember>>& enquiryMeasurersProvider;
