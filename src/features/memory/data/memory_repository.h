#pragma once
// The assistant's memory as the server module's memory methods give it: every fact, and confirming,
// rewriting or deleting one by its name.
//
//   const auto repository = container.read(memoryRepositoryProvider);
//   const MemoryFact now = co_await repository->confirmFact(fact.name);

#include "core/api/frappe_client.h"
#include "core/di/container.h"
#include "features/memory/domain/memory_fact.h"

#include <QList>
#include <memory>

class MemoryRepository {
public:
    explicit MemoryRepository(std::shared_ptr<FrappeClient> client) : m_client(std::move(client)) {}
    virtual ~MemoryRepository() = default;

    // GET of the list method; the facts in the order `parseList` gives. The call's failures pass
    // through; a fact with a "scope" of the wrong type fails the whole read with TypeFailure.
    virtual QCoro::Task<QList<MemoryFact>> fetchAll() const;
    // POST of the confirm method with "name"; the fact as the server now holds it. An answer whose
    // `message` is not an object is a ServerFailure.
    virtual QCoro::Task<MemoryFact> confirmFact(QString name) const;
    // POST of the update method with "name", then the new text under "value" and again under
    // "text" (servers read one or the other); the fact as the server now holds it.
    virtual QCoro::Task<MemoryFact> updateFact(QString name, QString text) const;
    // POST of the delete method with "name"; the answer is not read.
    virtual QCoro::Task<void> deleteFact(QString name) const;

    // The facts of a list answer's `message` (never the whole answer):
    // - a list: its objects, in order;
    // - an object: the objects of its lists "company", then "user", then "items"; an element of
    //   "company" or "user" without a "scope" key takes that list's scope, any element with the key
    //   keeps it (null reads as user), an element of "items" is read as it came;
    // - anything else, or no `message`: no facts.
    static QList<MemoryFact> parseList(const Json& answer);

    static inline const QString listMethod = QStringLiteral("tavrin_ai.tavrin_ai.memory_api.list");
    static inline const QString confirmMethod = QStringLiteral("tavrin_ai.tavrin_ai.memory_api.confirm");
    static inline const QString updateMethod = QStringLiteral("tavrin_ai.tavrin_ai.memory_api.update");
    static inline const QString deleteMethod = QStringLiteral("tavrin_ai.tavrin_ai.memory_api.delete");

private:
    std::shared_ptr<FrappeClient> m_client;
};

// Built on the session's client, so a sign-in, a sign-out or another server makes a new one.
extern const di::Provider<std::shared_ptr<MemoryRepository>> memoryRepositoryProvider;
