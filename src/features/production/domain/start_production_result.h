#pragma once
// The server's answer to a production start.

#include "core/json/json.h"

#include <QList>
#include <QString>
#include <optional>

// One material that is short for a production start.
struct BlockingMaterial {
    QString itemCode;                // "" when absent
    double physicalShortageQty = 0;  // 0 when absent
    std::optional<QString> uom;
    bool operator==(const BlockingMaterial&) const = default;

    static BlockingMaterial fromJson(const Json& row);
};

struct StartProductionResult {
    QString status = QStringLiteral("unknown");
    bool toppedUp = false;  // only the JSON value true counts
    QList<BlockingMaterial> blockingMaterials;
    std::optional<QString> message;
    bool operator==(const StartProductionResult&) const = default;

    bool started() const { return status == QLatin1String("started"); }
    bool blocked() const { return status == QLatin1String("blocked"); }

    // A payload that is not an object reads as an empty one.
    static StartProductionResult fromJson(const Json& payload);
};
