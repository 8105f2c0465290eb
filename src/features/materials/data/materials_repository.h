#pragma once
// The one read of the board-material catalogue: a page of twenty boards and edge bands at an offset,
// narrowed by a search text, a thickness, a colour family and a kind. Nothing here writes.
//
//   const auto repository = container.read(materialsRepositoryProvider);
//   const MaterialsPage page = co_await repository->fetchMaterials(filter, 20);
//
// An answer of an unexpected shape is an empty page, never a failure; failures of the call itself
// pass through unchanged.

#include "core/api/frappe_client.h"
#include "core/di/container.h"
#include "features/materials/domain/material_item.h"
#include "features/materials/domain/materials_filter.h"

#include <memory>

class MaterialsRepository {
public:
    explicit MaterialsRepository(std::shared_ptr<FrappeClient> client) : m_client(std::move(client)) {}
    virtual ~MaterialsRepository() = default;

    // GET of the catalogue method with "limit" 20 and "offset", then "query" (trimmed, when not
    // blank), "thickness" (when set), "color_family" (trimmed, when not blank) and "kind" (when set).
    virtual QCoro::Task<MaterialsPage> fetchMaterials(MaterialsFilter filter, int offset) const;

    // The request's parameters, in the order they are sent.
    static Json paramsOf(const MaterialsFilter& filter, int offset);
    // The page of an answer: the payload is its "message", else the whole body; a list is the rows,
    // a map gives the first of "materials", "items" and "data" that is present and not null. Any
    // other shape is an empty page. Rows that are not objects are skipped.
    static MaterialsPage pageOf(const Json& answer);

    static inline const QString method = QStringLiteral("tavrin_manufacturing.api.catalogue.materials");
    static constexpr int pageSize = 20;

private:
    std::shared_ptr<FrappeClient> m_client;
};

// Built on the session's client, so a sign-in, a sign-out or another server makes a new one.
extern const di::Provider<std::shared_ptr<MaterialsRepository>> materialsRepositoryProvider;
