/*
 * Converts conversations to and from their stored JSON, names the enum values in it, and sorts
 * threads into day bands for display. Reading runs from ChatThread::fromJson through
 * ChatMessage::fromJson to small field readers, which throw ThreadFormatError when a field has the
 * wrong type. Names that are merely unknown do not throw: they become none, a default or Unknown.
 * Writing leaves out unset optional fields, and reading takes their absence as unset, so both
 * directions must change together.
 */
#include "features/assistant/domain/chat_thread.h"

#include <algorithm>
#include <array>

namespace {

// One table serves both directions, so the name written for a value is the name read back. N must
// equal the number of rows: a spare row would hold the value zero and a null name, and an empty
// text would then match it.
template <class E, std::size_t N>
struct Names {
    std::array<std::pair<E, const char*>, N> table;
    // A value without a row gives an empty text, so a new enum value needs its row here before it
    // can be stored.
    QString of(E value) const
    {
        for (const auto& [v, n] : table) {
            if (v == value)
                return QString::fromLatin1(n);
        }
        return {};
    }
    std::optional<E> exact(const QString& text) const
    {
        for (const auto& [v, n] : table) {
            if (text == QLatin1String(n))
                return v;
        }
        return std::nullopt;
    }
};

constexpr Names<ContextCardKind, 4> kCards{{{{ContextCardKind::Attention, "attention"},
                                             {ContextCardKind::Deals, "deals"},
                                             {ContextCardKind::Tasks, "tasks"},
                                             {ContextCardKind::Production, "production"}}}};
constexpr Names<MessageSource, 6> kSources{{{{MessageSource::Owner, "owner"},
                                             {MessageSource::Customer, "customer"},
                                             {MessageSource::Telegram, "telegram"},
                                             {MessageSource::Whatsapp, "whatsapp"},
                                             {MessageSource::Email, "email"},
                                             {MessageSource::Unknown, "unknown"}}}};
// These are the names in stored messages, not the server's codes: "AI_TIMEOUT" arrives from the
// server, "timedOut" is stored. Renaming one makes messages stored earlier lose their failure on
// reading.
constexpr Names<AssistantFailure, 10> kFailures{{{{AssistantFailure::NotConfigured, "notConfigured"},
                                                  {AssistantFailure::ProviderUnavailable, "providerUnavailable"},
                                                  {AssistantFailure::RateLimited, "rateLimited"},
                                                  {AssistantFailure::ToolError, "toolError"},
                                                  {AssistantFailure::TimedOut, "timedOut"},
                                                  {AssistantFailure::ModelNotFound, "modelNotFound"},
                                                  {AssistantFailure::ContextTooLarge, "contextTooLarge"},
                                                  {AssistantFailure::Offline, "offline"},
                                                  {AssistantFailure::Refused, "refused"},
                                                  {AssistantFailure::Unknown, "unknown"}}}};

// Treats a missing member and a JSON null alike. The pointer leads into the object, so it must not
// outlive it.
const Json* member(const Json& object, const char* key)
{
    auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

// Missing, null and non-text values throw; an empty text is accepted.
QString requiredText(const Json& object, const char* key)
{
    const Json* v = member(object, key);
    if (!v || !v->is_string())
        throw ThreadFormatError(std::string("\"") + key + "\" is not a text");
    return QString::fromStdString(v->get<std::string>());
}

// Only absence or null gives none. A value of another type still throws: "name": null is no name,
// "name": 5 is an error.
std::optional<QString> optionalText(const Json& object, const char* key)
{
    const Json* v = member(object, key);
    if (!v)
        return std::nullopt;
    if (!v->is_string())
        throw ThreadFormatError(std::string("\"") + key + "\" is not a text");
    return QString::fromStdString(v->get<std::string>());
}

// Absent or null means false; a number such as 1 is not taken for true but throws.
bool optionalFlag(const Json& object, const char* key)
{
    const Json* v = member(object, key);
    if (!v)
        return false;
    if (!v->is_boolean())
        throw ThreadFormatError(std::string("\"") + key + "\" is not a boolean");
    return v->get<bool>();
}

// Throws both when the text is missing and when it is no date; the result is in local time, which
// the day bands count in.
QDateTime requiredDate(const Json& object, const char* key)
{
    const QString text = requiredText(object, key);
    const auto when = json::parseDateTime(text);
    if (!when)
        throw ThreadFormatError(std::string("\"") + key + "\" is not a date: " + text.toStdString());
    return when->toLocalTime();
}

Json jsonText(const QString& text) { return Json(text.toStdString()); }

}  // namespace

ChatRole chatRoleFromWire(const std::optional<QString>& text)
{
    return text && *text == QLatin1String("user") ? ChatRole::User : ChatRole::Assistant;
}

QString wireOf(ChatRole role) { return role == ChatRole::User ? QStringLiteral("user") : QStringLiteral("assistant"); }

std::optional<ContextCardKind> contextCardKindFromWire(const std::optional<QString>& text)
{
    return text ? kCards.exact(*text) : std::nullopt;
}

QString wireOf(ContextCardKind kind) { return kCards.of(kind); }

// " Email " gives Email and "sms" gives Unknown, while no text at all stays none, so a message
// without a source differs from one whose source is not recognised.
std::optional<MessageSource> messageSourceFromWire(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    return kSources.exact(text->trimmed().toLower()).value_or(MessageSource::Unknown);
}

QString wireOf(MessageSource source) { return kSources.of(source); }

std::optional<AssistantFailure> assistantFailureFromName(const std::optional<QString>& name)
{
    return name ? kFailures.exact(*name) : std::nullopt;
}

QString nameOf(AssistantFailure failure) { return kFailures.of(failure); }

// Converts to local time before formatting, because the text has no offset to tell zones apart:
// 10:00 UTC on a machine at UTC+2 is stored as 12:00:00.000.
QString storedDateText(const QDateTime& when)
{
    return when.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

// Flags are written only when true and optionals only when set; fromJson() restores the same
// defaults from their absence.
Json ChatMessage::toJson() const
{
    Json out = Json::object();
    out["id"] = jsonText(id);
    out["role"] = jsonText(wireOf(role));
    out["body"] = jsonText(body);
    out["sentAt"] = jsonText(storedDateText(sentAt));
    if (card)
        out["card"] = jsonText(wireOf(*card));
    if (unrecognised)
        out["unrecognised"] = true;
    if (failure)
        out["failure"] = jsonText(nameOf(*failure));
    if (fromFallback)
        out["fromFallback"] = true;
    if (source)
        out["source"] = jsonText(wireOf(*source));
    if (sourceLabel)
        out["source_label"] = jsonText(*sourceLabel);
    return out;
}

// Only "id" and "sentAt" are required. A missing role reads as the assistant and a missing body as
// an empty text, but either one with a non-text value throws.
ChatMessage ChatMessage::fromJson(const Json& object)
{
    if (!object.is_object())
        throw ThreadFormatError("a message is not an object");
    ChatMessage m;
    m.id = requiredText(object, "id");
    m.role = chatRoleFromWire(optionalText(object, "role"));
    m.body = optionalText(object, "body").value_or(QString());
    m.sentAt = requiredDate(object, "sentAt");
    // An unknown card name gives a message without a card rather than an error.
    m.card = contextCardKindFromWire(optionalText(object, "card"));
    m.unrecognised = optionalFlag(object, "unrecognised");
    // A failure that is not a text is as unknown as a name that no value has.
    if (const Json* f = member(object, "failure"); f && f->is_string())
        m.failure = assistantFailureFromName(QString::fromStdString(f->get<std::string>()));
    m.fromFallback = optionalFlag(object, "fromFallback");
    m.source = messageSourceFromWire(optionalText(object, "source"));
    m.sourceLabel = optionalText(object, "source_label");
    // The second spelling counts only when "source_label" is missing or null; an empty
    // "source_label" is a value and wins. toJson() writes the first spelling only.
    if (!m.sourceLabel)
        m.sourceLabel = optionalText(object, "sourceLabel");
    return m;
}

// With the name "  ", an assistant message "Hello", a blank user message and then the user's
// "Deals today?", the title is "Deals today?". The text is trimmed at its ends but not shortened,
// and line breaks inside it stay.
QString ChatThread::title() const
{
    if (name) {
        const QString trimmed = name->trimmed();
        if (!trimmed.isEmpty())
            return trimmed;
    }
    for (const auto& m : messages) {
        if (m.role != ChatRole::User)
            continue;
        const QString trimmed = m.body.trimmed();
        if (!trimmed.isEmpty())
            return trimmed;
    }
    return {};
}

// Id and name carry over; without a new time the old one stays, so changing messages does not by
// itself move the thread in the sorted lists.
ChatThread ChatThread::copyWith(QList<ChatMessage> newMessages, std::optional<QDateTime> newUpdatedAt) const
{
    return ChatThread{id, std::move(newMessages), newUpdatedAt.value_or(updatedAt), name};
}

Json ChatThread::toJson() const
{
    Json out = Json::object();
    out["id"] = jsonText(id);
    out["updatedAt"] = jsonText(storedDateText(updatedAt));
    if (name)
        out["name"] = jsonText(*name);
    Json list = Json::array();
    for (const auto& m : messages)
        list.push_back(m.toJson());
    out["messages"] = std::move(list);
    return out;
}

// One message of the wrong shape throws out of the loop and so refuses the whole thread. A missing
// or null "messages" is an empty thread.
ChatThread ChatThread::fromJson(const Json& object)
{
    if (!object.is_object())
        throw ThreadFormatError("a thread is not an object");
    ChatThread t;
    t.id = requiredText(object, "id");
    t.updatedAt = requiredDate(object, "updatedAt");
    t.name = optionalText(object, "name");
    if (const Json* list = member(object, "messages")) {
        if (!list->is_array())
            throw ThreadFormatError("\"messages\" is not a list");
        for (const auto& m : *list)
            t.messages << ChatMessage::fromJson(m);
    }
    return t;
}

QList<ThreadGroup> groupThreads(const QList<ChatThread>& threads, const QDateTime& now)
{
    const QDateTime local = now.toLocalTime();
    const QDateTime today = local.date().startOfDay();
    const QDateTime yesterday = today.addSecs(-24 * 3600);
    QList<ChatThread> sorted = threads;
    // Sorts a copy, newest first; threads with equal times keep the order they came in. Since the
    // bands are filled from this order, each is sorted too.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const ChatThread& a, const ChatThread& b) { return a.updatedAt > b.updatedAt; });
    QList<ChatThread> bands[3];
    for (const auto& t : sorted) {
        // Bands go by calendar day, not by hours passed: at 09:00 on 5 March, a thread from 23:50
        // on 4 March counts from midnight of the 4th and is Yesterday. A thread dated after today
        // falls into Today.
        const QDateTime midnight = t.updatedAt.toLocalTime().date().startOfDay();
        if (midnight >= today)
            bands[0] << t;
        else if (midnight < yesterday)
            bands[2] << t;
        else
            bands[1] << t;
    }
    QList<ThreadGroup> out;
    // Runs parallel to the indexes of bands: 0 is Today, 1 Yesterday, 2 Earlier.
    const ThreadBand order[] = {ThreadBand::Today, ThreadBand::Yesterday, ThreadBand::Earlier};
    for (int i = 0; i < 3; ++i) {
        if (!bands[i].isEmpty())
            out << ThreadGroup{order[i], bands[i]};
    }
    return out;
}
