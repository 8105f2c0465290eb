/*
 * Turns the steps of the enquiry flow into server requests and their answers into domain values.
 * Reads fetch one document by name or a short filtered list; most writes build a JSON body and go
 * through the Frappe client's callMethod. The conversion alone posts on the HTTP client, because
 * it has to look into the body of a refusal. The coroutines take their arguments by value, so
 * these stay valid across the suspensions.
 */
#include "features/enquiry_zuri/data/enquiry_zuri_repository.h"

#include "core/api/api_providers.h"
#include "core/api/frappe_exception.h"
#include "features/enquiry_zuri/domain/enquiry_json.h"

namespace {

// Treats an absent text and one of blanks alike: both come back empty, which recordParams takes as
// nothing to send.
QString nonBlank(const std::optional<QString>& text)
{
    return text ? text->trimmed() : QString();
}

// No row means "none" and is not an error. The callers ask the server for one row at most.
std::optional<Json> firstRow(const QList<Json>& rows)
{
    return rows.isEmpty() ? std::nullopt : std::optional<Json>(rows.first());
}

// A 409 refusal of the conversion: the payload is the body's `message` object, else the body
// object itself, else nothing.
std::optional<AmbiguousCustomerException> ambiguityOf(const TransportError& error)
{
    // This test comes before the response is dereferenced, so only an error that carries a 409
    // status gets that far.
    if (error.statusCode() != 409)
        return std::nullopt;
    const Json& body = error.response()->data;
    // A body that is no object, such as plain text, is replaced by an empty object, so fromPayload
    // is handed an object in that case too. When it finds no ambiguity there, convertCapture
    // raises the ordinary failure.
    const Json payload = body.is_object() ? enquiry_json::answerPayload(body) : Json::object();
    return AmbiguousCustomerException::fromPayload(payload);
}

}  // namespace

EnquiryZuriRepository::EnquiryZuriRepository(std::shared_ptr<FrappeClient> client, std::shared_ptr<HttpClient> http)
    : m_client(std::move(client)), m_http(std::move(http))
{
}

// Every coroutine copies the client before its first suspension: a session change may replace this
// repository while a call is under way.

QCoro::Task<QList<CaptureSummary>> EnquiryZuriRepository::fetchRecentCaptures() const
{
    const auto client = m_client;
    // The values are positional: the fields, no filter, the sort order, and at most 20 rows. The
    // server returns only the fields named here, so one that CaptureSummary comes to need must be
    // added to this list.
    const FrappeQuery query{{QStringLiteral("name"), QStringLiteral("spoken_text"), QStringLiteral("customer_hint"),
                             QStringLiteral("product_hint"), QStringLiteral("due_hint"), QStringLiteral("status"),
                             QStringLiteral("enquiry"), QStringLiteral("task"), QStringLiteral("creation")},
                            {},
                            QStringLiteral("creation desc"),
                            0,
                            20};
    const QList<Json> rows = co_await client->getList(QStringLiteral("Capture"), query);
    QList<CaptureSummary> captures;
    captures.reserve(rows.size());
    for (const Json& row : rows)
        captures.append(CaptureSummary::fromJson(row));
    co_return captures;
}

QCoro::Task<CaptureSummary> EnquiryZuriRepository::fetchCapture(QString name) const
{
    const auto client = m_client;
    const Json doc = co_await client->getDoc(QStringLiteral("Capture"), name.toStdString());
    co_return CaptureSummary::fromJson(doc);
}

QCoro::Task<Json> EnquiryZuriRepository::fetchEnquiry(QString name) const
{
    const auto client = m_client;
    co_return co_await client->getDoc(QStringLiteral("Opportunity"), name.toStdString());
}

QCoro::Task<std::optional<MeasurementResult>> EnquiryZuriRepository::fetchMeasurementForEnquiry(QString enquiry) const
{
    const auto client = m_client;
    // Type and name are filtered together, since a name alone could also match a document of
    // another type.
    const FrappeQuery query{{QStringLiteral("name"), QStringLiteral("content"), QStringLiteral("creation")},
                            {FrappeFilter(QStringLiteral("reference_doctype"), QStringLiteral("="), "Opportunity"),
                             FrappeFilter(QStringLiteral("reference_name"), QStringLiteral("="), enquiry.toStdString()),
                             FrappeFilter(QStringLiteral("comment_type"), QStringLiteral("="), "Info")},
                            QStringLiteral("creation desc"),
                            0,
                            20};
    const QList<Json> rows = co_await client->getList(QStringLiteral("Comment"), query);
    // The rows come newest first, so the first match is the latest measurement: with the marker in
    // the third and seventh rows, the third is returned. A marker comment older than the 20 rows
    // fetched is not seen, and the answer is then none.
    for (const Json& row : rows) {
        const QString content = enquiry_json::anyText(row, "content");
        // Case matters: the server writes the marker exactly so, and a note that merely mentions a
        // measurement must not count as one.
        if (content.contains(measurementMarker, Qt::CaseSensitive))
            co_return MeasurementResult::fromComment(row, content);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<Json>> EnquiryZuriRepository::fetchQuotationForEnquiry(QString enquiry) const
{
    const auto client = m_client;
    // Sorting by creation and taking one row gives the newest quotation. Nothing filters on its
    // state, so a draft or cancelled one is returned too; the row carries status and docstatus for
    // the caller to judge by.
    const FrappeQuery query{{QStringLiteral("name"), QStringLiteral("status"), QStringLiteral("docstatus"),
                             QStringLiteral("valid_till"), QStringLiteral("net_total"), QStringLiteral("grand_total"),
                             QStringLiteral("creation")},
                            {FrappeFilter(QStringLiteral("opportunity"), QStringLiteral("="), enquiry.toStdString())},
                            QStringLiteral("creation desc"),
                            0,
                            1};
    co_return firstRow(co_await client->getList(QStringLiteral("Quotation"), query));
}

QCoro::Task<std::optional<Json>> EnquiryZuriRepository::fetchOrderForQuotation(QString quotation) const
{
    const auto client = m_client;
    // The link to the quotation is held by the order's item rows, so those are searched instead of
    // the orders. One row is enough, as the items of one order share the same parent. No sort
    // order is given: if several orders came from the quotation, the server decides whose row is
    // returned.
    const FrappeQuery query{{QStringLiteral("parent"), QStringLiteral("delivery_date")},
                            {FrappeFilter(QStringLiteral("prevdoc_docname"), QStringLiteral("="), quotation.toStdString()),
                             FrappeFilter(QStringLiteral("parenttype"), QStringLiteral("="), "Sales Order")},
                            std::nullopt,
                            0,
                            1};
    co_return firstRow(co_await client->getList(QStringLiteral("Sales Order Item"), query));
}

// Only the capture is always present. The customer and the typed name are independent of each
// other: when both are given, both are sent.
Json EnquiryZuriRepository::convertBody(const QString& capture, const std::optional<QString>& customer,
                                        const QString& customerName, const std::optional<QString>& measurer)
{
    Json body = Json::object();
    body["capture"] = capture.toStdString();
    if (customer && !customer->isEmpty())
        body["customer"] = customer->toStdString();
    // Sent as typed: the screen trims it, and a name of blanks is the user's to send.
    if (!customerName.isEmpty())
        body["customer_name"] = customerName.toStdString();
    if (measurer && !measurer->isEmpty())
        body["assign_measurer"] = measurer->toStdString();
    return body;
}

QCoro::Task<ConvertResult> EnquiryZuriRepository::convertCapture(QString capture, std::optional<QString> customer,
                                                                 QString customerName,
                                                                 std::optional<QString> measurer) const
{
    // The conversion answers a refusal the gateway would flatten into a ConflictFailure, so it goes
    // straight to the session's client (which still signs out on refused credentials).
    const auto http = m_http;
    // Declared outside the try so that the answer is parsed after it. The catch then deals with
    // the request alone, and a parsing failure passes by it.
    HttpResponse response;
    try {
        response = co_await http->post(convertPath, convertBody(capture, customer, customerName, measurer));
    } catch (const TransportError& error) {
        // The ambiguity is tested first because raiseFrom would turn it into a general failure.
        // raiseFrom has to throw: if it returned, the empty response would be read below as a
        // successful answer.
        if (auto ambiguous = ambiguityOf(error))
            throw *ambiguous;
        FrappeException::raiseFrom(error);
    }
    // An answer without content is read as an empty object, so fromAnswer is not handed a null.
    co_return ConvertResult::fromAnswer(response.data.is_null() ? Json::object() : response.data);
}

// Texts are trimmed, and one that is then empty gets no key at all: dimensions of " 240x60 " go
// out as "240x60", while notes of two blanks are left out.
Json EnquiryZuriRepository::recordParams(const QString& enquiry, const std::optional<QString>& dimensions,
                                         const std::optional<QString>& notes, const QString& addressLine,
                                         const QString& city)
{
    Json params = Json::object();
    params["enquiry"] = enquiry.toStdString();
    if (const QString text = nonBlank(dimensions); !text.isEmpty())
        params["dimensions"] = text.toStdString();
    if (const QString text = nonBlank(notes); !text.isEmpty())
        params["notes"] = text.toStdString();
    if (const QString text = addressLine.trimmed(); !text.isEmpty())
        params["address_line"] = text.toStdString();
    if (const QString text = city.trimmed(); !text.isEmpty())
        params["city"] = text.toStdString();
    return params;
}

QCoro::Task<MeasurementResult> EnquiryZuriRepository::recordMeasurement(QString enquiry,
                                                                        std::optional<QString> dimensions,
                                                                        std::optional<QString> notes,
                                                                        QString addressLine, QString city,
                                                                        QStringList photos) const
{
    const auto client = m_client;
    // The photos are already attached to the enquiry by their uploads; the record names none of them.
    const Json params = recordParams(enquiry, dimensions, notes, addressLine, city);
    // Read back from the parameters, so the result carries the dimensions as they were sent,
    // trimmed, and none when they were left out.
    std::optional<QString> sent;
    if (const Json* value = json::member(params, "dimensions"))
        sent = QString::fromStdString(value->get<std::string>());
    const Json body = co_await client->callMethod(recordPath, params, true);
    // The photo names go only into the result handed to the caller.
    co_return MeasurementResult::fromAnswer(body, sent, photos);
}

Json EnquiryZuriRepository::draftParams(const QString& enquiry, const QList<ProposalItem>& items)
{
    // The lines keep the order of the items. An empty list still produces the text "[]", so the
    // items member is present in each request.
    Json lines = Json::array();
    for (const ProposalItem& item : items)
        lines.push_back(item.toJson());
    Json params = Json::object();
    params["enquiry"] = enquiry.toStdString();
    // The server reads the lines as one JSON text, as a form field would carry them.
    params["items"] = json::dump(lines).toStdString();
    // The same 14 days are asked for on each draft; the caller cannot choose another period.
    params["valid_days"] = 14;
    return params;
}

QCoro::Task<ProposalResult> EnquiryZuriRepository::draftProposal(QString enquiry, QList<ProposalItem> items) const
{
    const auto client = m_client;
    const Json body = co_await client->callMethod(draftPath, draftParams(enquiry, items), true);
    co_return ProposalResult::fromAnswer(body);
}

QCoro::Task<OrderAcceptResult> EnquiryZuriRepository::acceptQuotation(QString quotation, QString deliverOn) const
{
    const auto client = m_client;
    Json params = Json::object();
    params["quotation"] = quotation.toStdString();
    // Unlike the optional texts of a measurement, a blank date is not left out: it goes to the
    // server as an empty string.
    params["deliver_on"] = deliverOn.trimmed().toStdString();
    const Json body = co_await client->callMethod(acceptPath, params, true);
    co_return OrderAcceptResult::fromAnswer(body);
}

constinit const di::Provider<std::shared_ptr<EnquiryZuriRepository>> enquiryZuriRepositoryProvider(
    u"enquiryZuriRepositoryProvider", [](di::Ref ref) {
        // Both clients are watched, so a change of either rebuilds the repository. They must
        // belong to the same session, because the conversion uses one and the other calls use the
        // other.
        return std::make_shared<EnquiryZuriRepository>(ref.watch(frappeClientProvider), ref.watch(httpClientProvider));
    });
