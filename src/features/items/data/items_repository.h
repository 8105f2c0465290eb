#pragma once
// The sales catalogue as the server's catalogue methods give it: the items (at most 50, optionally
// matching a search text), the units of measure for new items, adding an item and setting an
// item's sale price. Writes go straight to the server, not through the outbox: a person waits for
// the answer in a dialog.
//
//   const auto repository = container.read(itemsRepositoryProvider);
//   const Item saved = co_await repository->setPrice(item.code, 15000);
//
// Every answer's payload is its "message", else (missing or null) its "data"; never the body itself.

#include "core/api/frappe_client.h"
#include "core/di/container.h"
#include "features/items/domain/item.h"

#include <QList>
#include <memory>
#include <optional>

class ItemsRepository {
public:
    explicit ItemsRepository(std::shared_ptr<FrappeClient> client) : m_client(std::move(client)) {}
    virtual ~ItemsRepository() = default;

    // GET of the items method with "query" (trimmed, only when not blank) and "limit" 50. The
    // payload must be a list; its objects are the items in the server's order.
    virtual QCoro::Task<QList<Item>> list(std::optional<QString> query = std::nullopt) const;
    // GET of the units method; the payload must be a list of objects.
    virtual QCoro::Task<QList<UnitOption>> fetchUnits() const;
    // POST of the create method with "name" and "unit" (trimmed, both required: ValidationFailure
    // and nothing sent otherwise), then "code" and "description" when not blank and "price" when
    // set. The payload must be a map that is not empty: the item as the server saved it.
    virtual QCoro::Task<Item> create(Item item) const;
    // POST of the set-price method with "code" (trimmed, required) and "price"; the payload must be
    // a map that is not empty.
    virtual QCoro::Task<Item> setPrice(QString code, double price) const;

    // The payloads of the four answers; each throws ServerFailure with its own text for a payload
    // of the wrong shape.
    static QList<Item> itemsOf(const Json& answer);
    static QList<UnitOption> unitsOf(const Json& answer);
    static Item createdOf(const Json& answer);
    static Item pricedOf(const Json& answer);

    static inline const QString itemsMethod = QStringLiteral("tavrin_manufacturing.api.catalogue.items");
    static inline const QString unitsMethod = QStringLiteral("tavrin_manufacturing.api.catalogue.units");
    static inline const QString createMethod = QStringLiteral("tavrin_manufacturing.api.catalogue.create");
    static inline const QString setPriceMethod = QStringLiteral("tavrin_manufacturing.api.catalogue.set_price");
    // The catalogue shows what one call returns; there is no paging.
    static constexpr int listLimit = 50;

private:
    std::shared_ptr<FrappeClient> m_client;
};

// Built on the session's client, so a sign-in, a sign-out or another server makes a new one.
extern const di::Provider<std::shared_ptr<ItemsRepository>> itemsRepositoryProvider;
