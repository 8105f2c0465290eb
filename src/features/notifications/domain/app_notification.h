#pragma once
// One entry of the signed-in user's notification log ("Notification Log" documents addressed to
// them) and its kind, with the icon the list shows for it.
//
//   const AppNotification n = AppNotification::fromJson(row);
//   if (!n.read) ... n.type.icon() ...

#include "core/json/json.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <optional>

class NotificationType {
public:
    // In the server's order of the log's "type" options.
    enum Value {
        assignment,
        mention,
        share,
        alert,
        energyPoint,
    };

    constexpr NotificationType(Value value = alert) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    // The server's text: "Assignment", "Mention", "Share", "Alert", "Energy Point".
    QString wire() const;
    // A code point of the kit's Material Symbols Rounded font.
    int icon() const;

    // The type whose wire text equals the text exactly (letter case and blanks count); anything
    // else, or no text, is an alert.
    static NotificationType fromWire(const std::optional<QString>& wire);

    static constexpr std::array<Value, 5> all{assignment, mention, share, alert, energyPoint};

private:
    Value m_value;
};

struct AppNotification {
    QString name;                         // the document name in its text form; the identity
    NotificationType type;                // absent or unknown: alert
    QString subject;                      // plain text of the server's HTML; empty when not a text
    bool read = false;                    // only true, a non-zero integer or the text "1" are read
    std::optional<QString> documentType;  // the document it is about, e.g. "CRM Deal"
    std::optional<QString> documentName;
    std::optional<QString> fromUser;
    std::optional<QDateTime> creation;    // local time when the text carries no zone

    // Value equality: the container tells watchers of a list only when the list differs, and a row
    // that was only marked read must count as a change. Whether two rows are the same notification
    // is `sameAs` (the name), which is also what the hash follows.
    bool operator==(const AppNotification& other) const
    {
        return name == other.name && NotificationType::Value(type) == NotificationType::Value(other.type)
               && subject == other.subject && read == other.read && documentType == other.documentType
               && documentName == other.documentName && fromUser == other.fromUser && creation == other.creation;
    }
    bool sameAs(const AppNotification& other) const { return name == other.name; }

    // The same notification, read.
    AppNotification asRead() const
    {
        AppNotification copy = *this;
        copy.read = true;
        return copy;
    }

    // Never fails: every member that is missing or of another type takes its default.
    static AppNotification fromJson(const Json& row);
};

inline size_t qHash(const AppNotification& notification, size_t seed = 0) { return qHash(notification.name, seed); }
