/*
 * Builds a measurement either from the answer to recording one or from a comment row, leaving
 * empty what the source does not give.
 */
#include "features/enquiry_zuri/domain/measurement_result.h"

#include "features/enquiry_zuri/domain/enquiry_json.h"

MeasurementResult MeasurementResult::fromAnswer(const Json& body, std::optional<QString> dimensions,
                                                QStringList photos)
{
    using namespace enquiry_json;
    const Json& payload = answerPayload(body);
    MeasurementResult out;
    out.enquiry = anyText(payload, "enquiry");
    out.address = strictText(payload, "address");
    out.taskClosed = strictText(payload, "task_closed");
    out.measuredOn = anyText(payload, "measured_on");
    out.dimensions = std::move(dimensions);
    out.photos = std::move(photos);
    return out;
}

MeasurementResult MeasurementResult::fromComment(const Json& row, const QString& content)
{
    MeasurementResult out;
    // The comment's creation time stands in for measured_on. Photos stay empty, so a count taken
    // from this result is 0.
    out.measuredOn = enquiry_json::anyText(row, "creation");
    out.dimensions = content;
    return out;
}
