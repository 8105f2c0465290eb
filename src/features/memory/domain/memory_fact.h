#pragma once
// One short fact the server's assistant remembers and uses in conversations: about the company (its
// workshop, its rules) or about the signed-in user (their habits). A person may have confirmed it;
// otherwise the system inferred it by itself.
//
// Read leniently, as the memory methods of different server versions word their facts differently
// ("name" or "id"; "text", "value" or "fact"; "source_label" or "source"), with one exception: a
// "scope" that is present and neither null nor a text fails the read with TypeFailure.

#include "core/json/json.h"

#include <QDateTime>
#include <QHashFunctions>
#include <QString>
#include <optional>

class MemoryScope {
public:
    enum Value { company, user };

    constexpr MemoryScope(Value value = user) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    // None is user; otherwise the value whose wire text equals the text in lower case; any other
    // text is user too (a fact of unknown scope is at least shown to the one who asked).
    static MemoryScope fromWire(const std::optional<QString>& wire);
    // "company", "user".
    QString wire() const;

private:
    Value m_value;
};

class MemoryFact {
public:
    static inline const QString noSource = QStringLiteral("\u2014");

    QString name;  // the fact's identity on the server; "" when the server gives none
    QString text;  // trimmed; may be ""
    MemoryScope scope;
    QString sourceLabel = noSource;  // trimmed; the em dash when the server gives none
    bool confirmed = false;
    std::optional<QDateTime> confirmedAt;
    std::optional<QDateTime> createdAt;

    // The dates are not compared: a fact read again with a finer time stamp is still the same fact.
    bool operator==(const MemoryFact& other) const
    {
        return name == other.name && text == other.text && scope == other.scope && sourceLabel == other.sourceLabel
               && confirmed == other.confirmed;
    }

    // Throws TypeFailure for a "scope" of the wrong type.
    static MemoryFact fromJson(const Json& object);
    // "name", "text", "scope", "source_label", "confirmed", then "confirmed_at" and "created_at"
    // (ISO 8601) only when set.
    Json toJson() const;
};

size_t qHash(const MemoryFact& fact, size_t seed = 0);
