/*
 * Changes the status of one document through a single set_value call on the server; a failure of
 * that call reaches whoever awaits the task.
 */
#include "core/crm/crm_stage_change.h"

namespace crm {

QCoro::Task<void> setStatus(std::shared_ptr<FrappeClient> client, QString doctype, QString name, QString status)
{
    Json params = Json::object();
    params["doctype"] = doctype.toStdString();
    params["name"] = name.toStdString();
    params["fieldname"] = "status";
    params["value"] = status.toStdString();
    co_await client->callMethod(QStringLiteral("frappe.client.set_value"), params, true);
}

}  // namespace crm
