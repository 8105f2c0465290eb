/*
 * Fetches a doctype's statuses and offers them as one cached catalogue per doctype. The family
 * provider watches the repository provider, which watches the client, so a new client replaces the
 * repository and then the catalogues. Rows become statuses in the order the server sent them, with
 * no sorting here.
 */
#include "core/crm/status_catalog_repository.h"

#include "core/api/api_providers.h"
#include "core/api/frappe_exception.h"

FrappeQuery StatusCatalogRepository::query()
{
    return FrappeQuery{{QStringLiteral("name"), QStringLiteral("type"), QStringLiteral("position")},
                       {},
                       QStringLiteral("position asc"),
                       0,
                       0};
}

QCoro::Task<StatusCatalog> StatusCatalogRepository::fetch(QString doctype) const
{
    // The client is copied before the first suspension: this repository may be replaced meanwhile.
    const std::shared_ptr<FrappeClient> client = m_client;
    const QList<Json> rows = co_await client->getList(doctype, query());
    StatusCatalog catalog;
    catalog.statuses.reserve(rows.size());
    // A row that cannot be read throws out of fetch, so a partly filled catalogue is never
    // returned.
    for (const Json& row : rows)
        catalog.statuses.append(CrmStatus::fromRow(row));
    co_return catalog;
}

constinit const di::Provider<std::shared_ptr<StatusCatalogRepository>> statusCatalogRepositoryProvider(
    u"statusCatalogRepositoryProvider", [](di::Ref ref) {
        return std::make_shared<StatusCatalogRepository>(ref.watch(frappeClientProvider));
    });

namespace {

QCoro::Task<StatusCatalog> loadCatalog(std::shared_ptr<StatusCatalogRepository> repository, QString doctype)
{
    try {
        // The inner co_await is what makes a failure surface inside this try block. Only a
        // PermissionFailure is caught and leads to the empty catalogue below; other exceptions
        // pass on to the provider.
        co_return co_await repository->fetch(doctype);
    } catch (const PermissionFailure&) {
    }
    co_return StatusCatalog::empty;
}

}  // namespace

constinit const di::Family<di::FutureProvider<StatusCatalog>, QString> statusCatalogProvider(
    u"statusCatalogProvider",
    [](di::Ref ref, const QString& doctype) {
        // The repository is passed as a shared pointer held by the coroutine, so it outlives the
        // wait even if its provider makes another.
        return loadCatalog(ref.watch(statusCatalogRepositoryProvider), doctype);
    },
    di::Lifetime::KeepAlive);
