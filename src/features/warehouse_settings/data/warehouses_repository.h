#pragma once
// The company's warehouses as the server module's warehouse methods give them: the list, and
// creating one, disabling or enabling one and making one the shipping warehouse. Writes go straight
// to the server (not through the outbox): a refusal reaches the user at once.
//
//   const auto repository = container.read(warehousesRepositoryProvider);
//   const WarehouseEntry created = co_await repository->createWarehouse(QStringLiteral("Второй цех"));
//
// Every payload is the answer's "message", else (missing or null) its "data", never the body itself.
// The server's failures pass through unchanged.

#include "core/api/frappe_client.h"
#include "core/di/container.h"
#include "features/warehouse_settings/domain/warehouse_entry.h"

#include <QList>
#include <memory>

class WarehousesRepository {
public:
    explicit WarehousesRepository(std::shared_ptr<FrappeClient> client) : m_client(std::move(client)) {}
    virtual ~WarehousesRepository() = default;

    // GET of the listing; the objects of the payload list in the server's order (other elements are
    // skipped). Any other payload is a ServerFailure "Сервер не вернул список складов.": a bad
    // answer never reads as an empty list.
    virtual QCoro::Task<QList<WarehouseEntry>> fetchWarehouses() const;
    // POST of "name" (trimmed); a blank name is a ValidationFailure and sends nothing. The created
    // warehouse as the server names it.
    virtual QCoro::Task<WarehouseEntry> createWarehouse(QString name) const;
    // POST of "warehouse" (the trimmed document name) and "disabled" as a JSON boolean; a blank
    // document name is a ValidationFailure and sends nothing.
    virtual QCoro::Task<WarehouseEntry> setDisabled(QString warehouse, bool disabled) const;
    // POST of "warehouse" (trimmed); a blank one is a ValidationFailure and sends nothing.
    virtual QCoro::Task<WarehouseEntry> setShippingDefault(QString warehouse) const;

    static inline const QString listingMethod = QStringLiteral("tavrin_manufacturing.api.warehouses.listing");
    static inline const QString createMethod = QStringLiteral("tavrin_manufacturing.api.warehouses.create");
    static inline const QString setDisabledMethod = QStringLiteral("tavrin_manufacturing.api.warehouses.set_disabled");
    static inline const QString setShippingDefaultMethod =
        QStringLiteral("tavrin_manufacturing.api.warehouses.set_shipping_default");

private:
    std::shared_ptr<FrappeClient> m_client;
};

// Built on the session's client, so a sign-in, a sign-out or another server makes a new one.
extern const di::Provider<std::shared_ptr<WarehousesRepository>> warehousesRepositoryProvider;
