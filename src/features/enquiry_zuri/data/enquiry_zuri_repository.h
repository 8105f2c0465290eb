#pragma once
// Every server exchange of the enquiry flow but the photo uploads: the recent captures, one
// capture with its enquiry, measurement comment, newest quotation and sales order, and the four
// writes that move a capture on. Nothing is queued: a write fails when the server cannot be
// reached.
//
// Failures are the FrappeException kinds, TypeFailure for an answer member of the wrong type, and,
// from the conversion only, AmbiguousCustomerException.
//
//   auto repository = container.read(enquiryZuriRepositoryProvider);
//   const QList<CaptureSummary> captures = co_await repository->fetchRecentCaptures();

#include "core/api/frappe_client.h"
#include "core/api/http_client.h"
#include "core/di/container.h"
#include "features/enquiry_zuri/domain/capture_summary.h"
#include "features/enquiry_zuri/domain/convert_result.h"
#include "features/enquiry_zuri/domain/customer_candidate.h"
#include "features/enquiry_zuri/domain/measurement_result.h"
#include "features/enquiry_zuri/domain/order_accept_result.h"
#include "features/enquiry_zuri/domain/proposal.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class EnquiryZuriRepository {
public:
    // `http` is the session's authenticated client, the one `client` wraps; the conversion posts on
    // it directly.
    EnquiryZuriRepository(std::shared_ptr<FrappeClient> client, std::shared_ptr<HttpClient> http);

    // The 20 newest captures, newest first.
    QCoro::Task<QList<CaptureSummary>> fetchRecentCaptures() const;
    QCoro::Task<CaptureSummary> fetchCapture(QString name) const;
    // The Opportunity document as the server sent it.
    QCoro::Task<Json> fetchEnquiry(QString name) const;
    // The newest marker comment among the enquiry's 20 newest Info comments, or none.
    QCoro::Task<std::optional<MeasurementResult>> fetchMeasurementForEnquiry(QString enquiry) const;
    // The enquiry's newest quotation row, or none.
    QCoro::Task<std::optional<Json>> fetchQuotationForEnquiry(QString enquiry) const;
    // A sales order item made from the quotation (its `parent` is the order), or none.
    QCoro::Task<std::optional<Json>> fetchOrderForQuotation(QString quotation) const;

    // Throws AmbiguousCustomerException when several customers carry the typed name.
    QCoro::Task<ConvertResult> convertCapture(QString capture, std::optional<QString> customer, QString customerName,
                                              std::optional<QString> measurer) const;
    QCoro::Task<MeasurementResult> recordMeasurement(QString enquiry, std::optional<QString> dimensions,
                                                     std::optional<QString> notes, QString addressLine, QString city,
                                                     QStringList photos) const;
    QCoro::Task<ProposalResult> draftProposal(QString enquiry, QList<ProposalItem> items) const;
    QCoro::Task<OrderAcceptResult> acceptQuotation(QString quotation, QString deliverOn) const;

    // The text a comment must hold to be the measurement: written by the server, matched exactly.
    static inline const QString measurementMarker = QStringLiteral("TAVRIN: замер");

    static inline const QString convertPath = QStringLiteral("/api/method/tavrin_manufacturing.api.enquiry.convert");
    static inline const QString recordPath = QStringLiteral("tavrin_manufacturing.api.measurement.record");
    static inline const QString draftPath = QStringLiteral("tavrin_manufacturing.api.proposal.draft");
    static inline const QString acceptPath = QStringLiteral("tavrin_manufacturing.api.acceptance.accept");

    // The request bodies, in the order the server reads them; empty values are left out.
    static Json convertBody(const QString& capture, const std::optional<QString>& customer,
                            const QString& customerName, const std::optional<QString>& measurer);
    static Json recordParams(const QString& enquiry, const std::optional<QString>& dimensions,
                             const std::optional<QString>& notes, const QString& addressLine, const QString& city);
    static Json draftParams(const QString& enquiry, const QList<ProposalItem>& items);

private:
    std::shared_ptr<FrappeClient> m_client;
    std::shared_ptr<HttpClient> m_http;
};

// Rebuilt on every change of session or server.
extern const di::Provider<std::shared_ptr<EnquiryZuriRepository>> enquiryZuriRepositoryProvider;
