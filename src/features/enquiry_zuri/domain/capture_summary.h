#pragma once
// One captured customer request (a "Capture" document): what the customer said, the hints the
// server took from it, and the enquiry made from it once converted.

#include "core/json/json.h"

#include <QDateTime>
#include <QString>
#include <optional>

struct CaptureSummary {
    QString name;                           // "" when missing
    QString spokenText;                     // "" when missing
    std::optional<QString> customerHint;
    std::optional<QString> productHint;
    std::optional<QString> dueHint;
    QString status = QStringLiteral("Recorded");
    std::optional<QString> enquiry;         // the Opportunity made from this capture
    std::optional<QString> task;
    std::optional<QDateTime> createdAt;
    bool operator==(const CaptureSummary&) const = default;

    // Throws TypeFailure when a hint, the enquiry or the task is present but not a text.
    static CaptureSummary fromJson(const Json& row);
};
