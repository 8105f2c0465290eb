#include "features/memory/domain/memory_fact.h"

#include "core/json/strict_text.h"

#include <QtGlobal>

namespace {

// A scalar's text form: a text unchanged, a number in decimal, a flag as "true" or "false".
// Lists and maps have none worth showing.
QString scalarText(const Json& value)
{
    if (value.is_string() || value.is_number() || value.is_boolean())
        return json::textForm(value);
    return {};
}

// The text form of the first of the keys whose member is present and not null; "" when none is.
// A present empty text counts: it is what the server holds.
QString firstText(const Json& object, std::initializer_list<std::string_view> keys)
{
    const Json* value = json::firstPresent(object, keys);
    return value ? scalarText(*value) : QString();
}

bool isTrue(const Json& object, const char* key)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_boolean() && it->get<bool>();
}

std::string isoText(const QDateTime& when)
{
    return when.toString(Qt::ISODateWithMs).toStdString();
}

}  // namespace

MemoryScope MemoryScope::fromWire(const std::optional<QString>& wire)
{
    if (wire && wire->toLower() == QLatin1String("company"))
        return company;
    return user;
}

QString MemoryScope::wire() const
{
    return m_value == company ? QStringLiteral("company") : QStringLiteral("user");
}

MemoryFact MemoryFact::fromJson(const Json& object)
{
    MemoryFact fact;
    fact.scope = MemoryScope::fromWire(json::strictText(object, "scope"));
    const QString source = firstText(object, {"source_label", "source"}).trimmed();
    fact.sourceLabel = source.isEmpty() ? noSource : source;
    fact.name = firstText(object, {"name", "id"});
    fact.text = firstText(object, {"text", "value", "fact"}).trimmed();
    fact.confirmed = isTrue(object, "confirmed") || isTrue(object, "is_confirmed");
    fact.confirmedAt = json::dateTime(object, "confirmed_at");
    fact.createdAt = json::dateTime(object, "created_at");
    return fact;
}

Json MemoryFact::toJson() const
{
    Json out = Json::object();
    out["name"] = name.toStdString();
    out["text"] = text.toStdString();
    out["scope"] = scope.wire().toStdString();
    out["source_label"] = sourceLabel.toStdString();
    out["confirmed"] = confirmed;
    if (confirmedAt)
        out["confirmed_at"] = isoText(*confirmedAt);
    if (createdAt)
        out["created_at"] = isoText(*createdAt);
    return out;
}

size_t qHash(const MemoryFact& fact, size_t seed)
{
    return qHashMulti(seed, fact.name, fact.text, int(MemoryScope::Value(fact.scope)), fact.sourceLabel, fact.confirmed);
}
