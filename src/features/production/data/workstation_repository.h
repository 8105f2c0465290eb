#pragma once
// The shop floor by workstation: the workstations with the number of operations waiting at each,
// and the queue of one workstation. Both read one page of 50 and never page further: the
// workstations screen shows at most 50 of each.
//
//   const auto stations = co_await repository->fetchWorkstations();
//   const auto queue = co_await repository->fetchStationQueue(stations.first().name);

#include "core/api/frappe_client.h"
#include "features/production/domain/station_operation.h"
#include "features/production/domain/workstation_item.h"

#include <QList>
#include <memory>

class WorkstationRepository {
public:
    explicit WorkstationRepository(std::shared_ptr<FrappeClient> client) : m_client(std::move(client)) {}

    // Sends limit 50 and offset 0; reads the payload's "workstations" (the payload is "message",
    // else the whole answer). Another shape gives no rows. Throws the FrappeException kinds, and
    // TypeFailure for a name that is not a text.
    QCoro::Task<QList<WorkstationItem>> fetchWorkstations() const;
    // Sends workstation, then limit 50 and offset 0; reads "operations" as above. A name or
    // work_order that is not a text throws TypeFailure.
    QCoro::Task<QList<StationOperation>> fetchStationQueue(QString workstation) const;

    static QList<WorkstationItem> workstationsOf(const Json& answer);
    static QList<StationOperation> queueOf(const Json& answer);

    static inline const QString workstationsPath = QStringLiteral("tavrin_manufacturing.api.queries.workstations");
    static inline const QString queuePath = QStringLiteral("tavrin_manufacturing.api.queries.station_queue");
    static constexpr int kLimit = 50;

private:
    std::shared_ptr<FrappeClient> m_client;
};
