#pragma once
// The hardware catalogue as the server's materials module pages it: twenty rows from "start" (this
// read names its offset so; the board materials read says "offset"), narrowed by a search text, a
// hardware type and a hinge overlay, each sent only when set. Nothing here writes.
//
//   const auto repository = container.read(hardwareRepositoryProvider);
//   const HardwarePage page = co_await repository->fetchHardware(QStringLiteral("hinge"), 20, std::nullopt, "blum");
//
// The payload is the answer's "message", else (missing or null) the whole body. A list is the rows;
// a map gives its first present list of "hardware", "items", "data". Any other shape is an empty page,
// never a failure; elements that are not objects are skipped.

#include "core/api/frappe_client.h"
#include "features/hardware/domain/hardware_item.h"

#include <memory>
#include <optional>

class HardwareRepository {
public:
    static constexpr int pageSize = 20;
    static inline const QString hardwareMethod = QStringLiteral("tavrin_manufacturing.api.materials.hardware");

    explicit HardwareRepository(std::shared_ptr<FrappeClient> client) : m_client(std::move(client)) {}
    virtual ~HardwareRepository() = default;

    // GET with "limit" 20, "start", then "query", "hardware_type" and "overlay" (each trimmed, only
    // when not blank). Throws the server call's failure kinds unchanged.
    virtual QCoro::Task<HardwarePage> fetchHardware(std::optional<QString> hardwareType, int offset,
                                                    std::optional<QString> overlay,
                                                    std::optional<QString> query) const;

    // The rows of an answer, as described above.
    static HardwarePage pageOf(const Json& answer);

private:
    std::shared_ptr<FrappeClient> m_client;
};
