#pragma once
// Where one capture stands on its way from a customer's words to a sales order.

#include "features/enquiry_zuri/domain/capture_summary.h"
#include "features/enquiry_zuri/domain/measurement_result.h"
#include "features/enquiry_zuri/domain/order_accept_result.h"
#include "features/enquiry_zuri/domain/proposal.h"

#include <QString>
#include <optional>

// The steps in their order; a step is done when its number is lower than the current one's.
enum class EnquiryZuriStep { enquiry = 1, measurement = 2, proposal = 3, order = 4 };

inline int stepNumber(EnquiryZuriStep step) { return int(step); }

struct EnquiryZuriPipelineData {
    CaptureSummary capture;
    EnquiryZuriStep step = EnquiryZuriStep::enquiry;
    std::optional<QString> customerName;
    std::optional<QString> enquiry;                 // copied from the capture
    std::optional<MeasurementResult> measurement;
    std::optional<ProposalResult> proposal;         // the enquiry's newest quotation
    std::optional<OrderAcceptResult> order;         // the sales order made from it
    bool operator==(const EnquiryZuriPipelineData&) const = default;

    bool isEnquiryCreated() const { return enquiry && !enquiry->isEmpty(); }
};
