#pragma once
// An order's design as the server keeps it: the design task among the order's CRM Tasks and the
// File documents attached to the order; and the design methods that change it.
//
//   const OrderDesign design = co_await repository->fetchDesign(QStringLiteral("SO-2026-00031"));
//   co_await repository->assignDesign(QStringLiteral("olga.d@tavrin.kz"), QStringLiteral("2026-03-05"), order);
//   co_await repository->attachFile(QStringLiteral("kitchen.dxf"), QString(), order);

#include "core/api/frappe_client.h"
#include "core/di/container.h"
#include "features/orders/domain/order_design.h"

#include <memory>

class OrderDesignRepository {
public:
    // `http` is the client that `client` wraps: the drawing's record goes round the gateway.
    OrderDesignRepository(std::shared_ptr<FrappeClient> client, std::shared_ptr<HttpClient> http)
        : m_client(std::move(client)), m_http(std::move(http))
    {
    }

    // The newest design task of the order, then its 20 newest files; either read failing fails the
    // whole. Throws the FrappeException kinds.
    QCoro::Task<OrderDesign> fetchDesign(QString orderName) const;
    // POSTs "sales_order", "designer", "due_on" (yyyy-MM-dd) in this order, the designer as given.
    // The answer's "message" (else the whole answer) when it is an object, else an empty object.
    QCoro::Task<Json> assignDesign(QString designer, QString dueDate, QString orderName) const;
    // POSTs "sales_order"; the server finishes the design task, or refuses while no drawing is there.
    // The answer as for assignDesign.
    QCoro::Task<Json> deliverDesign(QString orderName) const;
    // Records a drawing against the order: a private File document with a name and, when one is
    // given, an address. No content is sent. A failure is the FrappeException kind its answer stands
    // for (a 401 has signed the user out by then).
    QCoro::Task<OrderDesignAttachment> attachFile(QString fileName, QString fileUrl, QString orderName) const;

    // The order's CRM Tasks but its installation task, which refers to the same order and, being
    // made later, would otherwise stand as the newest.
    static FrappeQuery designTaskQuery(const QString& orderName);
    static FrappeQuery filesQuery(const QString& orderName);
    // The File document's body, keys in the server's order; "file_url" only when the address is not
    // blank. Both texts are trimmed.
    static Json attachmentBody(const QString& fileName, const QString& fileUrl, const QString& orderName);
    // The recorded file of an answer: its "data" when that is there and not null, else the whole
    // answer; anything but an object reads as an empty one.
    static OrderDesignAttachment attachmentOf(const Json& answer);

    static inline const QString taskDoctype = QStringLiteral("CRM Task");
    static inline const QString fileDoctype = QStringLiteral("File");
    static inline const QString assignPath = QStringLiteral("tavrin_manufacturing.api.design.assign");
    static inline const QString deliverPath = QStringLiteral("tavrin_manufacturing.api.design.deliver");
    static inline const QString filePath = QStringLiteral("/api/resource/File");

private:
    std::shared_ptr<FrappeClient> m_client;
    std::shared_ptr<HttpClient> m_http;
};

// Built on the session's client, so a change of session makes a new one.
extern const di::Provider<std::shared_ptr<OrderDesignRepository>> orderDesignRepositoryProvider;
