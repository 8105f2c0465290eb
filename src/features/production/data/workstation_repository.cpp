/*
 * Reads the workstations and the queue of one of them, each as a single request for the first
 * kLimit rows. Both methods follow the same path: build the parameters, await the client, pass the
 * answer to a static reader.
 */
#include "features/production/data/workstation_repository.h"

#include "features/production/data/answer_rows.h"

QList<WorkstationItem> WorkstationRepository::workstationsOf(const Json& answer)
{
    return production::rowsOf<WorkstationItem>(answer, "workstations");
}

QList<StationOperation> WorkstationRepository::queueOf(const Json& answer)
{
    return production::rowsOf<StationOperation>(answer, "operations");
}

QCoro::Task<QList<WorkstationItem>> WorkstationRepository::fetchWorkstations() const
{
    Json params = Json::object();
    params["limit"] = kLimit;
    params["offset"] = 0;
    // Copied before the first suspension: this repository may be replaced by a session change.
    const std::shared_ptr<FrappeClient> client = m_client;
    const Json answer = co_await client->callMethod(workstationsPath, std::move(params));
    // The reader is static on purpose of lifetime: after the await this object may be gone, so no
    // member may be touched here.
    co_return workstationsOf(answer);
}

QCoro::Task<QList<StationOperation>> WorkstationRepository::fetchStationQueue(QString workstation) const
{
    Json params = Json::object();
    // Sent exactly as given, without trimming, unlike the search text of the work-order list.
    params["workstation"] = workstation.toStdString();
    params["limit"] = kLimit;
    params["offset"] = 0;
    const std::shared_ptr<FrappeClient> client = m_client;
    const Json answer = co_await client->callMethod(queuePath, std::move(params));
    co_return queueOf(answer);
}
