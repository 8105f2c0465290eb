/*
 * Reads and writes the figures about the assistant's prompts and prepares them for display.
 * PromptBreakdownReport::fromAnswer unwraps the answer and hands its two optional parts to
 * LastPromptBreakdown and WeeklyUsageSummary, which take their whole numbers through count().
 * Values of a wrong kind throw TypeFailure from the helpers or the readers, and nothing here
 * catches it, so one bad count fails the whole report. The percentages and the heaviest item are
 * worked out on request and not stored.
 */
#include "features/ai_settings/domain/prompt_breakdown.h"

#include "core/format/whole_numbers.h"
#include "core/json/type_failure.h"

#include <QHash>
#include <cmath>
#include <limits>

namespace {

// A count: a number when present, cut toward zero; one beyond qint64 stops at its limit.
std::optional<qint64> count(const Json& object, std::string_view key)
{
    const Json* value = json::member(object, key);
    if (!value || value->is_null())
        return std::nullopt;
    // Must come before the integer test, which is also true for unsigned values. Reading
    // 18446744073709551615 directly as qint64 would wrap to -1; here it becomes
    // 9223372036854775807.
    if (value->is_number_unsigned()) {
        const quint64 u = value->get<quint64>();
        return u > quint64(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max() : qint64(u);
    }
    if (value->is_number_integer())
        return value->get<qint64>();
    if (value->is_number())
        return whole::fromReal(value->get<double>());
    throw TypeFailure(TypeFailure::wrongType(key, "a number"));
}

const Json* objectMember(const Json& object, std::string_view key)
{
    // A missing or null part is simply absent and gives nullptr. The pointer leads into the
    // caller's JSON and is valid only as long as that lives.
    const Json* value = json::member(object, key);
    if (!value || value->is_null())
        return nullptr;
    if (!value->is_object())
        throw TypeFailure(TypeFailure::wrongType(key, "an object"));
    return value;
}

}  // namespace

TokenBreakdownItem TokenBreakdownItem::fromJson(const Json& object)
{
    // The values stand in the order of the struct's fields, so reordering those fields would break
    // this line. A missing count becomes 0, while a count of a wrong kind throws.
    return {json::firstText(object, {"id", "key", "name"}, json::asWritten).value_or(QString()),
            json::firstText(object, {"label", "title"}, json::asWritten).value_or(QString()),
            count(object, "tokens").value_or(0)};
}

Json TokenBreakdownItem::toJson() const
{
    return Json{{"id", id.toStdString()}, {"label", label.toStdString()}, {"tokens", tokens}};
}

size_t qHash(const TokenBreakdownItem& item, size_t seed)
{
    return qHashMulti(seed, item.id, item.label, item.tokens);
}

std::optional<QString> LastPromptBreakdown::heaviestItemId() const
{
    const TokenBreakdownItem* candidate = nullptr;
    qint64 largest = 0;
    int ties = 0;
    // Counts 5, 9, 9 end with two at the top and give no item. With a 12 after them the tie count
    // restarts at 1 and the 12 wins. Since `largest` starts at 0, zero and negative counts can
    // neither lead nor tie.
    for (const TokenBreakdownItem& item : items) {
        if (item.tokens > largest) {
            candidate = &item;
            largest = item.tokens;
            ties = 1;
        } else if (largest > 0 && item.tokens == largest) {
            ++ties;
        }
    }
    if (!candidate || ties != 1)
        return std::nullopt;
    return candidate->id;
}

LastPromptBreakdown LastPromptBreakdown::fromJson(const Json& object)
{
    LastPromptBreakdown b;
    if (const Json* items = json::member(object, "items"); items && !items->is_null()) {
        if (!items->is_array())
            throw TypeFailure(TypeFailure::wrongType("items", "a list"));
        // Elements that are not objects are skipped, in contrast to an "items" that is no list,
        // which throws.
        for (const Json& element : *items)
            if (element.is_object())
                b.items.append(TokenBreakdownItem::fromJson(element));
    }
    // A total sent by the server is kept even when it is 0 or disagrees with the items. Only a
    // missing or null total is replaced by the sum, so the items have to be read first: 300 and
    // 200 give 500.
    if (const std::optional<qint64> total = count(object, "total_tokens")) {
        b.totalTokens = *total;
    } else {
        for (const TokenBreakdownItem& item : b.items)
            b.totalTokens = whole::saturatingAdd(b.totalTokens, item.tokens);
    }
    // A stamp that is not a text is first turned into one. If it cannot be parsed, the timestamp
    // stays empty; it does not fail the reading as a bad count does.
    if (const Json* stamp = json::member(object, "timestamp"); stamp && !stamp->is_null())
        b.timestamp = json::parseDateTime(json::textForm(*stamp));
    return b;
}

Json LastPromptBreakdown::toJson() const
{
    Json out = Json::object();
    out["total_tokens"] = totalTokens;
    Json list = Json::array();
    for (const TokenBreakdownItem& item : items)
        list.push_back(item.toJson());
    out["items"] = std::move(list);
    // Without a timestamp the key is left out, which fromJson reads back as none. The milliseconds
    // are written too, so a stored breakdown does not lose them.
    if (timestamp)
        out["timestamp"] = timestamp->toString(Qt::ISODateWithMs).toStdString();
    return out;
}

namespace {

qint64 percentOf(qint64 part, qint64 total)
{
    // Keeps the division below from a zero total, and answers 0 for a negative one as well.
    if (total <= 0)
        return 0;
    // std::round rounds halves away from zero. A part far beyond its total (the server's figures
    // disagree) stops at the limits rather than overflowing.
    return whole::fromReal(std::round(double(part) / double(total) * 100.0));
}

}  // namespace

// Each share is rounded by itself: 1 and 7 of 8 turns are 12.5 and 87.5 percent and show as 13 and
// 88, together 101.
qint64 WeeklyUsageSummary::primaryRatePercent() const { return percentOf(primaryModelTurns, totalTurns); }
qint64 WeeklyUsageSummary::reserveRatePercent() const { return percentOf(reserveTurns, totalTurns); }

WeeklyUsageSummary WeeklyUsageSummary::fromJson(const Json& object)
{
    WeeklyUsageSummary s;
    s.totalTurns = count(object, "total_turns").value_or(0);
    s.primaryModelTurns = count(object, "primary_model_turns").value_or(0);
    s.reserveTurns = count(object, "reserve_turns").value_or(0);
    if (const Json* avg = json::member(object, "avg_duration_seconds"); avg && !avg->is_null()) {
        if (!avg->is_number())
            throw TypeFailure(TypeFailure::wrongType("avg_duration_seconds", "a number"));
        s.avgDurationSeconds = avg->get<double>();
    }
    return s;
}

Json WeeklyUsageSummary::toJson() const
{
    return Json{{"total_turns", totalTurns},
                {"primary_model_turns", primaryModelTurns},
                {"reserve_turns", reserveTurns},
                {"avg_duration_seconds", avgDurationSeconds}};
}

bool PromptBreakdownReport::isEmpty() const
{
    // Looks at the items and the turns only. A prompt with a total but no items counts as empty,
    // and so does a week with an average duration but no turns.
    return (!lastPrompt || lastPrompt->items.isEmpty()) && (!weeklySummary || weeklySummary->totalTurns == 0);
}

PromptBreakdownReport PromptBreakdownReport::fromJson(const Json& object)
{
    PromptBreakdownReport r;
    if (const Json* last = objectMember(object, "last_prompt"))
        r.lastPrompt = LastPromptBreakdown::fromJson(*last);
    if (const Json* week = objectMember(object, "weekly_summary"))
        r.weeklySummary = WeeklyUsageSummary::fromJson(*week);
    return r;
}

PromptBreakdownReport PromptBreakdownReport::fromAnswer(const Json& answer)
{
    // Only an object is searched for `message`, so a list or a plain text as the answer ends in
    // the empty report. Once `message` is an object, a wrong kind inside it still throws.
    const Json* message = answer.is_object() ? json::member(answer, "message") : nullptr;
    if (!message || !message->is_object())
        return {};
    return fromJson(*message);
}

QString formatTokenCount(qint64 count)
{
    const bool negative = count < 0;
    // Negated as unsigned: the lowest qint64 has no positive counterpart.
    const QString digits = QString::number(negative ? 0 - quint64(count) : quint64(count));
    QString out;
    // A blank goes in wherever the number of digits still to come is a multiple of three: in
    // 1234567 before the 2 (six left) and before the 5 (three left). The test for i > 0 keeps
    // 123456 from starting with one. The sign is added afterwards, so it never counts as a digit.
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += QLatin1Char(' ');
        out += digits[i];
    }
    return negative ? QLatin1Char('-') + out : out;
}

QString promptItemLabelKey(const QString& id)
{
    // Built on the first call and kept. Several ids share one label, such as "conversation" and
    // "history". The ids must be written in lower case here, because the lookup lowers the id it
    // is given.
    static const QHash<QString, QString> keys{
        {QStringLiteral("instruction"), QStringLiteral("promptItemInstruction")},
        {QStringLiteral("system_instruction"), QStringLiteral("promptItemInstruction")},
        {QStringLiteral("tools"), QStringLiteral("promptItemTools")},
        {QStringLiteral("tool_schemas"), QStringLiteral("promptItemTools")},
        {QStringLiteral("company_memory"), QStringLiteral("promptItemCompanyMemory")},
        {QStringLiteral("user_memory"), QStringLiteral("promptItemUserMemory")},
        {QStringLiteral("conversation"), QStringLiteral("promptItemConversation")},
        {QStringLiteral("history"), QStringLiteral("promptItemConversation")},
        {QStringLiteral("order_data"), QStringLiteral("promptItemOrderData")},
        {QStringLiteral("entity_context"), QStringLiteral("promptItemOrderData")},
    };
    return keys.value(id.toLower());
}
