/*
 * Works out how far one capture has come by following its links: capture, enquiry, measurement,
 * quotation, order. Each read needs a key from an earlier one, so they run one after another, and
 * the step is derived at the end from what was found. The providers at the bottom offer this, and
 * the list of recent captures, to the rest of the program.
 */
#include "features/enquiry_zuri/application/enquiry_pipeline.h"

// Tested from the furthest stage back, so the latest find decides. A proposal without an order
// already means the order step, and a measurement alone means the proposal step.
EnquiryZuriStep currentStep(const EnquiryZuriPipelineData& pipeline)
{
    if (pipeline.order || pipeline.proposal)
        return EnquiryZuriStep::order;
    if (pipeline.measurement)
        return EnquiryZuriStep::proposal;
    if (pipeline.isEnquiryCreated())
        return EnquiryZuriStep::measurement;
    return EnquiryZuriStep::enquiry;
}

// Both parameters are taken by value, so the coroutine owns them across its suspensions, after the
// caller's own copies are gone.
QCoro::Task<EnquiryZuriPipelineData> loadEnquiryPipeline(std::shared_ptr<EnquiryZuriRepository> repository,
                                                         QString capture)
{
    EnquiryZuriPipelineData out;
    // Outside the `try` below: without the capture there is nothing to show, so this failure goes
    // to the caller.
    out.capture = co_await repository->fetchCapture(capture);
    out.enquiry = out.capture.enquiry;
    // A provisional name, which stays if there is no enquiry or its read fails.
    out.customerName = out.capture.customerHint;
    if (out.isEnquiryCreated()) {
        const QString enquiry = *out.enquiry;
        // Each value is set only once its read (and parse) succeeded, so a failure keeps everything
        // found before it. The screen shows what is known rather than an error: the capture itself
        // was read, and the step follows from what the later reads found.
        try {
            const Json opportunity = co_await repository->fetchEnquiry(enquiry);
            const Json* party = json::member(opportunity, "party_name");
            // A missing or null party falls back to the hint, and to an empty text when there is
            // no hint either.
            out.customerName = party && !party->is_null() ? json::textForm(*party)
                                                          : out.capture.customerHint.value_or(QString());
            // Finding no measurement does not stop the search for a quotation, but a failed read
            // here skips both the quotation and the order.
            out.measurement = co_await repository->fetchMeasurementForEnquiry(enquiry);
            const std::optional<Json> quotation = co_await repository->fetchQuotationForEnquiry(enquiry);
            if (quotation) {
                out.proposal = ProposalResult::fromQuotationRow(*quotation);
                const QString quotationName = out.proposal->quotation;
                // The order is looked up by the quotation's name, so it can only be read once the
                // quotation has been parsed.
                const std::optional<Json> item = co_await repository->fetchOrderForQuotation(quotationName);
                if (item)
                    out.order = OrderAcceptResult::fromOrderItemRow(*item, *quotation, quotationName);
            }
        } catch (...) {
        }
    }
    // Runs after a failure too: if the quotation read throws once a measurement was found, the
    // step is the proposal.
    out.step = currentStep(out);
    co_return out;
}

namespace {

QCoro::Task<QList<CaptureSummary>> loadRecentCaptures(std::shared_ptr<EnquiryZuriRepository> repository)
{
    co_return co_await repository->fetchRecentCaptures();
}

}  // namespace

constinit const di::FutureProvider<QList<CaptureSummary>> recentCapturesProvider(
    u"recentCapturesProvider",
    [](di::Ref ref) { return loadRecentCaptures(ref.watch(enquiryZuriRepositoryProvider)); });

// Keyed by the capture, so each one has a pipeline of its own.
constinit const di::Family<di::FutureProvider<EnquiryZuriPipelineData>, QString> enquiryPipelineProvider(
    u"enquiryPipelineProvider", [](di::Ref ref, const QString& capture) {
        return loadEnquiryPipeline(ref.watch(enquiryZuriRepositoryProvider), capture);
    });
