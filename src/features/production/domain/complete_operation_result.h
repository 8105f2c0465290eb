/*
 * Keeps the status as text, so a word this code does not know is preserved; alreadyComplete
 * matches one exact word, case included.
 */
#pragma once
// The server's answer to an operation completion.

#include "core/json/json.h"

#include <QString>
#include <optional>

struct CompleteOperationResult {
    QString status = QStringLiteral("unknown");
    std::optional<QString> message;
    bool operator==(const CompleteOperationResult&) const = default;

    bool alreadyComplete() const { return status == QLatin1String("already_complete"); }

    static CompleteOperationResult fromJson(const Json& payload);
};
