#pragma once
// One work instruction the system gave an employee over a chat channel, and the answer: what was
// asked, its status, the answer and how many seconds it took. Read strictly, like the deliveries: a
// text member holding another kind or a `response_seconds` that is no number throw TypeFailure.
//
//   const WorkInstructionRow row = WorkInstructionRow::fromJson(entry);

#include "core/json/json.h"

#include <QString>
#include <optional>

class WorkInstructionRow {
public:
    // The statuses the instruction list tells apart; any other is shown as it stands.
    static inline const QString acknowledged = QStringLiteral("Acknowledged");
    static inline const QString completed = QStringLiteral("Completed");
    static inline const QString rejected = QStringLiteral("Rejected");
    static inline const QString clarificationRequested = QStringLiteral("Clarification Requested");

    QString name;
    QString owner;
    QString employeeUser;
    QString instruction;
    QString status;
    std::optional<QString> channel;
    std::optional<QString> salesOrder;
    std::optional<QString> dueDate;  // the server's text, unchanged
    std::optional<QString> response;
    std::optional<int> responseSeconds;

    bool operator==(const WorkInstructionRow&) const = default;

    // `work_order` and `company` are not kept.
    static WorkInstructionRow fromJson(const Json& row);
};
