/*
 * Converts an outbox snapshot to its stored JSON text and back. Writing has one path, encode;
 * reading has two that share the same record parser: decode gives up at the first fault, while
 * decodeSalvaging catches the fault for each record, keeps the rest and sets `damaged`. A change
 * to the record layout must therefore be made in pendingToJson and pendingFromJson together, and
 * both readers check the version before they look at a command.
 */
#include "core/outbox/stored_outbox.h"

namespace stored_outbox {

namespace {

// The result refers into `root`, which must outlive it.
const Json& requiredList(const Json& root, const char* name)
{
    const auto it = root.find(name);
    if (it == root.end() || !it->is_array())
        throw OutboxFormatError("Invalid mutation list");
    return *it;
}

const Json& requiredMap(const Json& value)
{
    if (!value.is_object())
        throw OutboxFormatError("Invalid mutation record");
    return value;
}

}  // namespace

Json pendingToJson(const PendingMutation& command)
{
    Json out = Json::object();
    out["key"] = command.key.toStdString();
    out["path"] = command.path.toStdString();
    // pendingFromJson accepts only an object here, so null or other params are written as {} to
    // keep the command readable.
    out["params"] = command.params.is_object() ? command.params : Json::object();
    return out;
}

// Writes only the two lists, in their order; unreadablePart is not stored.
QString encode(const OutboxSnapshot& state)
{
    Json root = Json::object();
    root["version"] = 1;
    Json pending = Json::array();
    for (const auto& command : state.pending)
        pending.push_back(pendingToJson(command));
    root["pending"] = std::move(pending);
    Json rejected = Json::array();
    for (const auto& entry : state.rejected) {
        Json item = Json::object();
        item["command"] = pendingToJson(entry.command);
        // No reason becomes null, which reads back as none, so it stays distinct from an empty
        // text.
        item["reason"] = entry.reason ? Json(entry.reason->toStdString()) : Json();
        rejected.push_back(std::move(item));
    }
    root["rejected"] = std::move(rejected);
    return json::dumpText(root);
}

PendingMutation pendingFromJson(const Json& value)
{
    const auto key = value.find("key");
    const auto path = value.find("path");
    const auto params = value.find("params");
    // The types are checked before get<std::string>, which would otherwise throw the JSON
    // library's own exception, and decodeSalvaging catches only OutboxFormatError.
    if (key == value.end() || !key->is_string() || path == value.end() || !path->is_string()
        || params == value.end() || !params->is_object())
        throw OutboxFormatError("Invalid mutation command");
    return PendingMutation{QString::fromStdString(key->get<std::string>()),
                           QString::fromStdString(path->get<std::string>()), *params};
}

OutboxSnapshot decode(const QString& text)
{
    const std::optional<Json> parsed = json::parse(text);
    if (!parsed)
        throw OutboxFormatError("Stored mutation outbox is not JSON");
    const Json& root = *parsed;
    if (!root.is_object())
        throw OutboxFormatError("Unsupported mutation outbox snapshot");
    const auto version = root.find("version");
    // Compared as a double, so 1 and 1.0 both pass, while 2, 1.5 and the text "1" are refused.
    if (version == root.end() || !version->is_number() || version->get<double>() != 1.0)
        throw OutboxFormatError("Unsupported mutation outbox snapshot");

    // A throw from here on discards `out`, so the caller gets the full snapshot or none of it.
    OutboxSnapshot out;
    for (const Json& element : requiredList(root, "pending"))
        out.pending.append(pendingFromJson(requiredMap(element)));
    for (const Json& element : requiredList(root, "rejected")) {
        const Json& record = requiredMap(element);
        const auto command = record.find("command");
        if (command == record.end() || !command->is_object())
            throw OutboxFormatError("Invalid mutation record");
        RejectedMutation entry{pendingFromJson(*command), std::nullopt};
        const auto reason = record.find("reason");
        if (reason != record.end() && !reason->is_null()) {
            if (!reason->is_string())
                throw OutboxFormatError("A refusal reason must be text or null");
            entry.reason = QString::fromStdString(reason->get<std::string>());
        }
        out.rejected.append(std::move(entry));
    }
    return out;
}

Salvaged decodeSalvaging(const QString& text)
{
    Salvaged out;
    const json::Salvaged parsed = json::parseSalvaging(text.toUtf8());
    out.damaged = !parsed.intact;
    if (!parsed.value || !parsed.value->is_object()) {
        // Set again because a text can parse intact and still be no outbox, such as a bare [].
        out.damaged = true;
        return out;
    }
    const Json& root = *parsed.value;
    const auto version = root.find("version");
    if (version == root.end() || !version->is_number() || version->get<double>() != 1.0) {
        out.damaged = true;
        return out;
    }
    // A missing or mistyped list counts as damage and yields null, but the other list is still
    // read.
    const auto listOf = [&](const char* name) -> const Json* {
        const auto it = root.find(name);
        if (it != root.end() && it->is_array())
            return &*it;
        out.damaged = true;
        return nullptr;
    };
    if (const Json* pending = listOf("pending")) {
        for (const Json& element : *pending) {
            // The try sits inside the loop so that one bad record costs only itself: with three
            // commands and the second broken, the first and third are kept in order and `damaged`
            // is set.
            try {
                out.snapshot.pending.append(pendingFromJson(requiredMap(element)));
            } catch (const OutboxFormatError&) {
                out.damaged = true;
            }
        }
    }
    if (const Json* rejected = listOf("rejected")) {
        for (const Json& element : *rejected) {
            // find is used only on an object; for other elements the iterator is a placeholder,
            // and the test below stops at is_object before reaching it.
            const auto command = element.is_object() ? element.find("command") : element.end();
            if (!element.is_object() || command == element.end() || !command->is_object()) {
                out.damaged = true;
                continue;
            }
            try {
                RejectedMutation entry{pendingFromJson(*command), std::nullopt};
                // Unlike in decode, a reason of the wrong type does not cost the command. A
                // missing or null reason is no damage.
                const auto reason = element.find("reason");
                if (reason != element.end() && reason->is_string())
                    entry.reason = QString::fromStdString(reason->get<std::string>());
                else if (reason != element.end() && !reason->is_null())
                    out.damaged = true;  // the command stands; its reason is lost
                out.snapshot.rejected.append(std::move(entry));
            } catch (const OutboxFormatError&) {
                out.damaged = true;
            }
        }
    }
    return out;
}

}  // namespace stored_outbox
