#pragma once
// Where an order's installation stands: the installation task the server keeps for the order (who
// installs, on which day, whether it is done) and the crew's notes, which the server records as a
// comment on the order when the installation is marked done.
//
//   const OrderInstallation installation = OrderInstallation::fromRows(taskRow, commentRow);
//   if (installation.isLateAt(clock())) ...

#include "core/design/status_colors.h"
#include "core/json/json.h"

#include <QDateTime>
#include <QString>
#include <optional>

class OrderInstallationStatus {
public:
    enum Value { notScheduled, scheduled, completed };

    constexpr OrderInstallationStatus(Value value = notScheduled) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    // No task status (or an empty one) is nothing scheduled; "done", "completed" or "delivered", in
    // any letter case and with blanks around, is completed; anything else, blanks only among it, is
    // scheduled.
    static OrderInstallationStatus fromTaskStatus(const std::optional<QString>& status);
    // The chip's tone when the installation is not late: info, warning, success.
    StatusIntent intent() const;
    // The catalogue key of the label ("orderInstallationStatusNotScheduled", ...).
    QString labelKey() const;

private:
    Value m_value;
};

struct OrderInstallation {
    std::optional<QString> assignedTo;  // the task's "assigned_to" as the server stores it
    std::optional<QDateTime> dueDate;   // the installation day: local midnight at its start
    OrderInstallationStatus status;
    std::optional<QString> notes;  // the crew's notes; never empty

    bool operator==(const OrderInstallation& other) const
    {
        return assignedTo == other.assignedTo && dueDate == other.dueDate
               && OrderInstallationStatus::Value(status) == OrderInstallationStatus::Value(other.status)
               && notes == other.notes;
    }

    // Late from the first moment after the installation day's midnight, so already during that
    // day; a completed installation never is.
    bool isLateAt(const QDateTime& now) const;

    // The installation of the newest installation task (none: not scheduled) and the newest
    // installation comment of the order (none: no notes).
    static OrderInstallation fromRows(const std::optional<Json>& task, const std::optional<Json>& comment);

    // The crew's notes in an installation comment: what follows "TAVRIN: монтаж" and a dash (em dash,
    // en dash or hyphen, blanks around allowed), trimmed. The prefix counts only as written here,
    // letter case included; a content without it, or without the dash after it, is kept whole, but
    // the prefix alone (what the server writes for an installation done without notes) is none, as
    // is an empty result.
    static std::optional<QString> notesOf(const QString& content);
};
