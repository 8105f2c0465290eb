#pragma once
// Sends a Bazis export to the server twice: first to inspect it (what the server reads from it),
// then to import it (the product's item and bill of materials, tied to a sales order when one is
// given). Both are multipart uploads whose part "file" holds the bytes under the file's name.
//
//   const auto repository = container.read(bazisRepositoryProvider);
//   const BazisInspectResult preview = co_await repository->inspectSpecification(bytes, name);
//   const BazisImportResult made = co_await repository->importSpecification(bytes, name, salesOrder);
//
// Every payload is the answer's "message", else (missing or null) its "data", never the body itself;
// a payload that is not an object with at least one member is the call's own ServerFailure. The
// server's failures pass through unchanged.

#include "core/api/frappe_client.h"
#include "core/di/container.h"
#include "features/bazis/domain/bazis_models.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

class BazisRepository {
public:
    explicit BazisRepository(std::shared_ptr<FrappeClient> client) : m_client(std::move(client)) {}
    virtual ~BazisRepository() = default;

    // Empty bytes are a ValidationFailure "Пустой файл." and send nothing; so is an .xml export that
    // is not well-formed (bazis_export_check.h), with where and why it breaks.
    virtual QCoro::Task<BazisInspectResult> inspectSpecification(QByteArray bytes, QString fileName) const;
    // Empty bytes are a ValidationFailure "Пустой файл." and send nothing. "sales_order" goes trimmed
    // before the file, and only when it is not blank. The bytes are not checked again: they are the
    // ones the inspection read.
    virtual QCoro::Task<BazisImportResult> importSpecification(QByteArray bytes, QString fileName,
                                                               std::optional<QString> salesOrder) const;

    static inline const QString inspectMethod = QStringLiteral("tavrin_manufacturing.api.bazis.inspect");
    static inline const QString importMethod = QStringLiteral("tavrin_manufacturing.api.bazis.import_specification");

private:
    std::shared_ptr<FrappeClient> m_client;
};

// Built on the session's client, so a sign-in, a sign-out or another server makes a new one.
extern const di::Provider<std::shared_ptr<BazisRepository>> bazisRepositoryProvider;
