#pragma once
// Reads the status catalogue of "CRM Lead Status" or "CRM Deal Status" and hands it out per
// doctype through the container.

#include "core/api/frappe_client.h"
#include "core/crm/crm_status.h"
#include "core/di/container.h"

#include <memory>

class StatusCatalogRepository {
public:
    explicit StatusCatalogRepository(std::shared_ptr<FrappeClient> client) : m_client(std::move(client)) {}

    // Every status of the doctype, by ascending position. Throws FrappeException kinds.
    QCoro::Task<StatusCatalog> fetch(QString doctype) const;

    // The query fetch sends: name, type and position of every row, by position.
    static FrappeQuery query();

private:
    std::shared_ptr<FrappeClient> m_client;
};

extern const di::Provider<std::shared_ptr<StatusCatalogRepository>> statusCatalogRepositoryProvider;

// Keyed by the doctype name. Kept for the run (made again only with a new client). Without read
// permission the catalog is empty, so every status shows as an open one under its own name; other
// failures are the provider's error under the container's retry rule.
extern const di::Family<di::FutureProvider<StatusCatalog>, QString> statusCatalogProvider;
