#pragma once
// A change prepared by one of the server's agents that waits for a person's decision (a "Pending
// Action" document), and the preview of that change as the server describes it.
//
//   const PendingAction action = PendingActionRepository::fromJson(row);
//   if (action.preview) ... action.preview->title, action.preview->fields ...
//   const bool late = action.isExpiredAt(clock());

#include "core/design/status_colors.h"
#include "core/json/json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <array>
#include <optional>

class PendingActionStatus {
public:
    enum Value { pending, approved, rejected, expired };

    constexpr PendingActionStatus(Value value = pending) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    // The server's text: "Pending", "Approved", "Rejected", "Expired".
    QString wire() const;
    StatusIntent intent() const;

    // The status whose wire text equals the text exactly (letter case counts); pending for no
    // text and for any other text.
    static PendingActionStatus fromWire(const std::optional<QString>& wire);
    static constexpr std::array<Value, 4> all{pending, approved, rejected, expired};

private:
    Value m_value;
};

struct ActionPreviewField {
    QString label;  // never empty when made by the reader
    QString value;

    bool operator==(const ActionPreviewField&) const = default;
    // "ActionPreviewField(<label>: <value>)", for logs.
    QString toString() const;
};

struct ActionPreview {
    std::optional<QString> title;
    QList<ActionPreviewField> fields;  // in the server's order

    // No title (or a blank one) and no fields.
    bool isEmpty() const;
    bool isNotEmpty() const { return !isEmpty(); }

    bool operator==(const ActionPreview&) const = default;
    // "ActionPreview(title: <title or null>, fields: [ActionPreviewField(a: b), ...])", for logs.
    QString toString() const;

    // The lenient reader of the server's preview. It accepts a JSON text holding the preview, a
    // map (a nested "preview", a title under "title" / "summary" / "description" / "message", rows
    // under "fields" / "changes" / "items" / "rows", as a list of label and value maps or as a map
    // of label to value) or a bare list of rows. Whatever it cannot read gives no preview or fewer
    // rows; it never fails.
    static std::optional<ActionPreview> read(const Json& raw);
};

size_t qHash(const ActionPreviewField& field, size_t seed = 0);
size_t qHash(const ActionPreview& preview, size_t seed = 0);

struct PendingAction {
    QString name;  // the document name in its text form, not trimmed; the identity
    PendingActionStatus status;
    QString agentSkill;                // "" when the server gives none
    std::optional<QString> entityType; // the business record the action concerns
    std::optional<QString> entityName;
    // The last moment at which the action may be decided, as given (local time without a zone),
    // to the millisecond for showing it ...
    std::optional<QDateTime> expiresAt;
    // ... and the same moment exactly, in microseconds since the epoch: the server keeps
    // microseconds, which a QDateTime cannot hold. Only meaningful when expiresAt is set.
    qint64 expiresAtMicros = 0;
    std::optional<ActionPreview> preview;

    // Two actions are the same action when their names are; nothing else is compared.
    bool operator==(const PendingAction& other) const { return name == other.name; }

    // True only when there is an expiry and `now` lies strictly after it. `now` at the clock's
    // millisecond; the microsecond form compares at the server's own precision.
    bool isExpiredAt(const QDateTime& now) const;
    bool isExpiredAtMicros(qint64 nowMicrosSinceEpoch) const;

    // Reads an expiry text ("2026-12-14 18:00:00.250001", "T" also allowed, a zone optional) into
    // expiresAt and expiresAtMicros; an unreadable text clears both.
    void setExpiry(const QString& text);
};

inline size_t qHash(const PendingAction& action, size_t seed = 0) { return qHash(action.name, seed); }
