#include "core/outbox/stored_outbox.h"

namespace stored_outbox {

namespace {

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
    out["params"] = command.params.is_object() ? command.params : Json::object();
    return out;
}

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
    if (version == root.end() || !version->is_number() || version->get<double>() != 1.0)
        throw OutboxFormatError("Unsupported mutation outbox snapshot");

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

}  // namespace stored_outbox
