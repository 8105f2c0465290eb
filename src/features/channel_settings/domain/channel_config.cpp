/*
 * Reads the server's JSON answers into the channel settings' types. Each fromAnswer takes the
 * message out of the answer with json::strictMessage and passes it, or the objects inside it, to a
 * fromJson. Missing fields fall back to a default or stay unset, while a value of the wrong type
 * is a failure. That failure is not caught here, so one bad field fails the whole answer rather
 * than giving a half-read result.
 */
#include "features/channel_settings/domain/channel_config.h"

#include "core/json/strict_text.h"
#include "core/json/type_failure.h"

namespace {

// An object read as a whole: anything but an object fails (a missing one is the caller's default).
void requireObject(const Json& object, std::string_view what)
{
    if (!object.is_object())
        throw TypeFailure(TypeFailure::wrongType(what, "an object"));
}

}  // namespace

// A channel without "enabled" reads as switched off, and one without "state" as not configured, so
// a sparse answer never makes a channel look active.
ChannelConfig ChannelConfig::fromJson(const Json& object)
{
    requireObject(object, "channel");
    ChannelConfig c;
    c.channel = json::strictText(object, "channel").value_or(QString());
    c.enabled = json::strictBool(object, "enabled").value_or(false);
    c.state = json::strictText(object, "state").value_or(channel_state::notConfigured);
    // Every key is kept, also those that read as false: {"a": true, "b": 1} gives a as true and b
    // as false.
    if (const Json* configured = json::strictObject(object, "configured")) {
        // Whether a field is stored is a yes only for true; 1, "true" or null say nothing.
        for (auto it = configured->begin(); it != configured->end(); ++it)
            c.configured.insert(QString::fromStdString(it.key()), it.value().is_boolean() && it.value().get<bool>());
    }
    c.webhookUrl = json::strictText(object, "webhook_url");
    c.phoneNumberId = json::strictText(object, "phone_number_id");
    if (const Json* hints = json::strictObject(object, "hints")) {
        for (auto it = hints->begin(); it != hints->end(); ++it) {
            // A hint without a text is left out of the map, so here a missing key, not a blank
            // value, means there is no hint.
            if (const auto hint = json::strictText(*hints, it.key()))
                c.hints.insert(QString::fromStdString(it.key()), *hint);
        }
    }
    c.lastError = json::strictText(object, "last_error");
    c.lastCheckedOn = json::strictText(object, "last_checked_on");
    // Checked for their type, not kept.
    json::strictText(object, "business_account_id");
    json::strictText(object, "api_version");
    return c;
}

// A channel missing from the message keeps its default-built config, and the other one is still
// read.
ChannelSettingsStatus ChannelSettingsStatus::fromAnswer(const Json& answer)
{
    const Json message = json::strictMessage(answer);
    ChannelSettingsStatus status;
    if (const Json* telegram = json::strictObject(message, "telegram"))
        status.telegram = ChannelConfig::fromJson(*telegram);
    if (const Json* whatsapp = json::strictObject(message, "whatsapp"))
        status.whatsapp = ChannelConfig::fromJson(*whatsapp);
    return status;
}

ChannelTestResult ChannelTestResult::fromJson(const Json& object)
{
    requireObject(object, "message");
    ChannelTestResult r;
    // A result counts as passed only when the server says so; a missing "ok" is a failed test.
    r.ok = json::strictBool(object, "ok").value_or(false);
    r.code = json::strictText(object, "code");
    // The first key present wins, in this order: with both "phone_number" and "error" the detail
    // is the phone number. The assignment inside the condition is deliberate and tests whether a
    // text is there, not what it says. Keys after the match are not read.
    for (const char* key : {"bot_username", "phone_number", "error"}) {
        if ((r.detail = json::strictText(object, key)))
            break;
    }
    return r;
}

ChannelTestResult ChannelTestResult::fromAnswer(const Json& answer)
{
    return fromJson(json::strictMessage(answer));
}

ChannelIdentity ChannelIdentity::fromJson(const Json& object)
{
    requireObject(object, "identity");
    ChannelIdentity i;
    i.name = json::strictText(object, "name").value_or(QString());
    i.channel = json::strictText(object, "channel").value_or(QString());
    i.externalId = json::strictText(object, "external_id").value_or(QString());
    // Unlike a channel's switch, an account's comes as a number (0 or 1).
    i.enabled = json::strictNumber(object, "enabled").value_or(0) != 0;
    i.displayName = json::strictText(object, "display_name");
    i.user = json::strictText(object, "user");
    i.customer = json::strictText(object, "customer");
    // Checked for their type, not kept.
    json::strictText(object, "role");
    json::strictText(object, "last_seen_on");
    return i;
}

// A missing "identities" gives an empty list. An entry that is not an object throws in fromJson,
// and the accounts read before it are lost with it.
QList<ChannelIdentity> ChannelIdentity::listFromAnswer(const Json& answer)
{
    const Json message = json::strictMessage(answer);
    QList<ChannelIdentity> identities;
    if (const Json* items = json::strictList(message, "identities")) {
        for (const Json& item : *items)
            identities.append(fromJson(item));
    }
    return identities;
}
