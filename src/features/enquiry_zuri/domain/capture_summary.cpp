#include "features/enquiry_zuri/domain/capture_summary.h"

#include "features/enquiry_zuri/domain/enquiry_json.h"

CaptureSummary CaptureSummary::fromJson(const Json& row)
{
    using namespace enquiry_json;
    CaptureSummary out;
    out.name = anyText(row, "name");
    out.spokenText = anyText(row, "spoken_text");
    out.customerHint = strictText(row, "customer_hint");
    out.productHint = strictText(row, "product_hint");
    out.dueHint = strictText(row, "due_hint");
    out.status = anyText(row, "status", QStringLiteral("Recorded"));
    out.enquiry = strictText(row, "enquiry");
    out.task = strictText(row, "task");
    // Only a text can be a time; a number or a garbled text leaves it unknown rather than failing.
    const Json* creation = json::member(row, "creation");
    if (creation && creation->is_string())
        out.createdAt = json::parseDateTime(QString::fromStdString(creation->get<std::string>()));
    return out;
}
