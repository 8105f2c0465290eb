/*
 * Turns an export's bytes into an upload and the server's answer into a typed result. Both calls
 * take one path: copy the client, refuse bad input before anything is sent, upload, take the
 * payload out of the answer and parse it. Failures raised on the way reach the caller when it
 * awaits the task.
 */
#include "features/bazis/data/bazis_repository.h"

#include "core/api/api_providers.h"
#include "core/api/frappe_exception.h"
#include "features/bazis/data/bazis_export_check.h"

// Each coroutine copies the client before its first wait: a session change may drop this
// repository while an upload is under way.

namespace {

void refuseEmpty(const QByteArray& bytes)
{
    // Russian in every language, as the server module's own refusals are.
    if (bytes.isEmpty())
        throw ValidationFailure(QStringLiteral("Пустой файл."));
}

// The result points into `answer`, so the caller must keep that alive while it reads; both callers
// hold it in a local until parsing is done. An empty object or a list is refused like a missing
// payload.
const Json& payloadOrFail(const Json& answer, const char* unexpected)
{
    const Json* payload = json::messageOrData(answer);
    if (!payload || !payload->is_object() || payload->empty())
        throw ServerFailure(QString::fromLatin1(unexpected));
    return *payload;
}

}  // namespace

QCoro::Task<BazisInspectResult> BazisRepository::inspectSpecification(QByteArray bytes, QString fileName) const
{
    const std::shared_ptr<FrappeClient> client = m_client;
    refuseEmpty(bytes);
    // The check needs the bytes and the name, so it stands before the upload, which moves both
    // away.
    if (const std::optional<QString> refusal = bazisExportRefusal(bytes, fileName))
        throw ValidationFailure(*refusal);
    // Named first: GCC 12 destroys temporaries of a co_await expression twice.
    QCoro::Task<Json> upload = client->uploadFile(inspectMethod, std::move(bytes), std::move(fileName), Json::object());
    const Json answer = co_await std::move(upload);
    co_return BazisInspectResult::fromJson(
        payloadOrFail(answer, "Failed to inspect Bazis specification: unexpected response from server."));
}

QCoro::Task<BazisImportResult> BazisRepository::importSpecification(QByteArray bytes, QString fileName,
                                                                    std::optional<QString> salesOrder) const
{
    const std::shared_ptr<FrappeClient> client = m_client;
    refuseEmpty(bytes);
    Json fields = Json::object();
    // " SO-1 " goes as "SO-1"; a blank text or none leaves the field out.
    if (salesOrder && !salesOrder->trimmed().isEmpty())
        fields["sales_order"] = salesOrder->trimmed().toStdString();
    QCoro::Task<Json> upload = client->uploadFile(importMethod, std::move(bytes), std::move(fileName), std::move(fields));
    const Json answer = co_await std::move(upload);
    co_return BazisImportResult::fromJson(
        payloadOrFail(answer, "Failed to import Bazis specification: unexpected response from server."));
}

constinit const di::Provider<std::shared_ptr<BazisRepository>> bazisRepositoryProvider(
    u"bazisRepositoryProvider",
    [](di::Ref ref) { return std::make_shared<BazisRepository>(ref.watch(frappeClientProvider)); });
