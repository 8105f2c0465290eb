#pragma once
// What the order page's sections ask of the server alike: the order's CRM Task that stands for a
// section (its design, its installation), and a section's method posted with its parameters.
//
//   FrappeQuery query = orderTaskQuery(order, QStringLiteral("like"));     // the installation task
//   const Json answer = co_await postOrderMethod(client, schedulePath, params);

#include "core/api/frappe_client.h"

#include <memory>

// The newest of the order's CRM Tasks whose title is (`titleOperator` "like") or is not ("not
// like") the installation task's, with the fields the records read.
FrappeQuery orderTaskQuery(const QString& orderName, const QString& titleOperator);

// POSTs `params` (keys in their order) to the method at `path`. The answer's "message" (else the
// whole answer) when it is an object, else an empty object. Throws the FrappeException kinds.
QCoro::Task<Json> postOrderMethod(std::shared_ptr<FrappeClient> client, QString path, Json params);

// The title the server gives an order's installation task.
inline const QString orderInstallationTitlePrefix = QStringLiteral("Монтаж по заказу");
