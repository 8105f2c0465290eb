#pragma once
// The company's messenger channels (the Telegram and the WhatsApp bot) as the server reports them,
// the answer to a test or a webhook call, and the outside chat accounts that have written to the bots. A stored secret shows here only as a flag in
// `configured` and a display hint; no record has a field for a secret's value.
//
//   const ChannelSettingsStatus status = ChannelSettingsStatus::fromAnswer(answer);   // throws TypeFailure
//   if (status.telegram.configured.value(QStringLiteral("bot_token"))) ...
//
// The readers are strict about JSON types: every member read must hold its type or be missing or
// null, and a member of another type (an "enabled" given as 1, a "hints" entry given as a number)
// fails the whole read with TypeFailure, never a FrappeException. Texts are kept as sent: untrimmed,
// "" stays "".

#include "core/json/json.h"

#include <QList>
#include <QMap>
#include <QString>
#include <optional>

// The state words of a channel and of a failed test's code.
namespace channel_state {
inline const QString notConfigured = QStringLiteral("not_configured");
}

// One channel's state and non-secret settings.
struct ChannelConfig {
    QString channel;  // as the server spells it ("Telegram", "WhatsApp"); "" when missing
    bool enabled = false;
    QString state = channel_state::notConfigured;
    // Whether the server holds a value for a field key ("bot_token"): true only for a JSON true.
    QMap<QString, bool> configured;
    std::optional<QString> webhookUrl;
    std::optional<QString> phoneNumberId;
    // A display hint per field key for the stored value (a mask); null entries are skipped.
    QMap<QString, QString> hints;
    std::optional<QString> lastError;
    std::optional<QString> lastCheckedOn;  // shown as the server wrote it, never parsed

    bool operator==(const ChannelConfig&) const = default;

    // Reads one channel's object. "business_account_id" and "api_version" are checked to be texts
    // and not kept.
    static ChannelConfig fromJson(const Json& object);
};

// The two channels of a status answer.
struct ChannelSettingsStatus {
    ChannelConfig telegram;
    ChannelConfig whatsapp;

    bool operator==(const ChannelSettingsStatus&) const = default;

    // The answer's "message" (an object; missing or null reads as {}), its "telegram" and
    // "whatsapp" (objects; missing or null give the default config).
    static ChannelSettingsStatus fromAnswer(const Json& answer);
};

// The answer to a test or to a webhook call.
struct ChannelTestResult {
    bool ok = false;
    std::optional<QString> code;
    // The first of "bot_username", "phone_number", "error" that holds a text (null counts as
    // missing); the keys after it are not read.
    std::optional<QString> detail;

    bool operator==(const ChannelTestResult&) const = default;

    static ChannelTestResult fromJson(const Json& object);
    // The answer's "message" (an object; missing or null: ok false, no code, no detail).
    static ChannelTestResult fromAnswer(const Json& answer);
};

// One outside chat account that has written to a bot, and the user of the system it acts as.
struct ChannelIdentity {
    QString name;        // the server's document name; unlinking sends it back
    QString channel;     // as the server spells it
    QString externalId;  // the account's id with the messenger
    // Whether the link is in force: a JSON number, any but 0 is on (a JSON boolean fails the read).
    bool enabled = false;
    std::optional<QString> displayName;
    std::optional<QString> user;      // the user of the system the account is linked to
    std::optional<QString> customer;  // the customer the server associates with the account

    // Linked only while switched on and naming a user; a switched-off link keeps its user.
    bool isLinked() const { return enabled && user && !user->isEmpty(); }

    bool operator==(const ChannelIdentity&) const = default;

    // Reads one item; "role" and "last_seen_on" are checked to be texts and not kept.
    static ChannelIdentity fromJson(const Json& object);
    // The answer's "message" (an object; missing or null reads as {}) and its "identities" (a list of
    // objects; missing or null gives none), in the server's order. One wrongly typed item fails all.
    static QList<ChannelIdentity> listFromAnswer(const Json& answer);
};
