/*
 * Turns loosely shaped server JSON into a preview, maps status texts to values and back, and
 * decides whether an action has expired. ActionPreview::read enters readAt, which unwraps encoded
 * texts and nested previews by calling itself, then gathers rows through fieldsOfList or
 * fieldsOfMap; both pass values through textOf, which refuses those nested too deep. Expiry is
 * stored twice by setExpiry, as a QDateTime and as microseconds, and the two must be set together
 * because the comparison reads both.
 */
#include "features/approvals/domain/pending_action.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <vector>

namespace {

// Deeper previews are not read: a preview nested in itself, or a value nested in lists and maps,
// past these depths is taken as unreadable rather than followed at the cost of the stack.
constexpr int kPreviewDepth = 16;
constexpr int kValueDepth = 64;

// True when lists and maps nest deeper than `limit` inside `value`; walked without recursion.
bool nestsDeeperThan(const Json& value, int limit)
{
    // Containers still to visit, each with its depth; the value itself is at depth 0. The pointers
    // refer into the caller's JSON, so nothing is copied and it must stay unchanged during the
    // walk.
    std::vector<std::pair<const Json*, int>> pending{{&value, 0}};
    while (!pending.empty()) {
        const auto [current, depth] = pending.back();
        pending.pop_back();
        if (!current->is_structured())
            continue;
        // Only lists and maps count, even empty ones. With limit 1, [5] passes because the number
        // is skipped above, while [[]] is refused because the inner list sits at depth 1.
        if (depth >= limit)
            return true;
        for (const Json& element : *current)
            pending.emplace_back(&element, depth + 1);
    }
    return false;
}

// Any value as trimmed text; none for null, for a blank text and for a value too deep to write.
std::optional<QString> textOf(const Json& value)
{
    return nestsDeeperThan(value, kValueDepth) ? std::nullopt : json::asText(value);
}

QList<ActionPreviewField> fieldsOfList(const Json& list)
{
    QList<ActionPreviewField> out;
    for (const Json& element : list) {
        if (!element.is_object())
            continue;
        const Json* label = json::firstPresent(element, {"label", "field", "title", "name", "key"});
        const Json* value = json::firstPresent(element, {"value", "new", "val"});
        const std::optional<QString> labelText = label ? textOf(*label) : std::nullopt;
        const std::optional<QString> valueText = value ? textOf(*value) : std::nullopt;
        // A row needs both halves: an element with a label but a null or blank value is dropped
        // whole, and the other rows are still kept.
        if (labelText && valueText)
            out.append(ActionPreviewField{*labelText, *valueText});
    }
    return out;
}

QList<ActionPreviewField> fieldsOfMap(const Json& map)
{
    QList<ActionPreviewField> out;
    for (auto it = map.begin(); it != map.end(); ++it) {
        // The key is a plain string and does not pass through textOf, so it is trimmed here and a
        // blank one is refused below.
        const QString label = QString::fromStdString(it.key()).trimmed();
        const std::optional<QString> value = textOf(it.value());
        if (!label.isEmpty() && value)
            out.append(ActionPreviewField{label, *value});
    }
    return out;
}

std::optional<ActionPreview> readAt(const Json& raw, int depth)
{
    // Depths 0 to 16 are read and 17 is refused. Both decoding a text and entering a nested
    // "preview" add one, so alternating the two cannot get round the limit.
    if (depth > kPreviewDepth || raw.is_null())
        return std::nullopt;
    if (raw.is_string()) {
        const QString text = QString::fromStdString(raw.get<std::string>()).trimmed();
        if (text.isEmpty())
            return std::nullopt;
        const std::optional<Json> decoded = json::parse(text);
        if (!decoded || decoded->is_string())  // a text inside a text is no preview either
            return std::nullopt;
        return readAt(*decoded, depth + 1);
    }
    if (raw.is_array()) {
        QList<ActionPreviewField> fields = fieldsOfList(raw);
        if (fields.isEmpty())
            return std::nullopt;
        return ActionPreview{std::nullopt, std::move(fields)};
    }
    if (!raw.is_object())
        return std::nullopt;

    // A readable inner preview wins over the title and rows beside it. An unreadable one does not
    // end the search: {"preview": "", "title": "A"} still gives a preview titled "A".
    if (const Json* nested = json::member(raw, "preview"); nested && !nested->is_null()) {
        std::optional<ActionPreview> inner = readAt(*nested, depth + 1);
        if (inner && inner->isNotEmpty())
            return inner;
    }
    const Json* titleValue = json::firstPresent(raw, {"title", "summary", "description", "message"});
    const std::optional<QString> title = titleValue ? textOf(*titleValue) : std::nullopt;
    QList<ActionPreviewField> fields;
    if (const Json* rows = json::firstPresent(raw, {"fields", "changes", "items", "rows"})) {
        if (rows->is_array())
            fields = fieldsOfList(*rows);
        else if (rows->is_object())
            fields = fieldsOfMap(*rows);
    }
    // Either part is enough: a title without rows or rows without a title still make a preview.
    if (!title && fields.isEmpty())
        return std::nullopt;
    return ActionPreview{title, std::move(fields)};
}

}  // namespace

QString PendingActionStatus::wire() const
{
    switch (m_value) {
    case pending: return QStringLiteral("Pending");
    case approved: return QStringLiteral("Approved");
    case rejected: return QStringLiteral("Rejected");
    case expired: return QStringLiteral("Expired");
    }
    return QStringLiteral("Pending");
}

StatusIntent PendingActionStatus::intent() const
{
    switch (m_value) {
    case pending: return StatusIntent::warning;
    case approved: return StatusIntent::success;
    case rejected: return StatusIntent::danger;
    case expired: return StatusIntent::neutral;
    }
    return StatusIntent::warning;
}

PendingActionStatus PendingActionStatus::fromWire(const std::optional<QString>& wire)
{
    if (!wire)
        return pending;
    // wire() is the single table of texts, searched backwards here. A new status must be added to
    // both wire() and `all`, or its text will be read as pending.
    for (const Value value : all)
        if (PendingActionStatus(value).wire() == *wire)
            return value;
    return pending;
}

QString ActionPreviewField::toString() const
{
    return QStringLiteral("ActionPreviewField(") + label + QStringLiteral(": ") + value + QLatin1Char(')');
}

bool ActionPreview::isEmpty() const
{
    return (!title || title->trimmed().isEmpty()) && fields.isEmpty();
}

QString ActionPreview::toString() const
{
    QStringList rows;
    for (const ActionPreviewField& field : fields)
        rows << field.toString();
    return QStringLiteral("ActionPreview(title: ") + (title ? *title : QStringLiteral("null"))
           + QStringLiteral(", fields: [") + rows.join(QStringLiteral(", ")) + QStringLiteral("])");
}

std::optional<ActionPreview> ActionPreview::read(const Json& raw)
{
    return readAt(raw, 0);
}

size_t qHash(const ActionPreviewField& field, size_t seed)
{
    return qHashMulti(seed, field.label, field.value);
}

size_t qHash(const ActionPreview& preview, size_t seed)
{
    // Each field's hash seeds the next one, so the order of the rows counts, as it does in
    // operator==.
    size_t fields = 0;
    for (const ActionPreviewField& field : preview.fields)
        fields = qHash(field, fields);
    // has_value() is hashed as well because operator== tells a missing title from an empty one,
    // while value_or turns both into the same text.
    return qHashMulti(seed, preview.title.value_or(QString()), preview.title.has_value(), fields);
}

bool PendingAction::isExpiredAt(const QDateTime& now) const
{
    // Milliseconds are widened to the unit of expiresAtMicros. For an expiry at .250001 s, a clock
    // at .250 gives 250000 and is not late; at .251 it gives 251000 and is.
    return isExpiredAtMicros(now.toMSecsSinceEpoch() * 1000);
}

bool PendingAction::isExpiredAtMicros(qint64 nowMicrosSinceEpoch) const
{
    // expiresAt is tested first: without an expiry the microseconds are 0, which would otherwise
    // count as a moment in 1970 long past.
    return expiresAt && nowMicrosSinceEpoch > expiresAtMicros;
}

void PendingAction::setExpiry(const QString& text)
{
    expiresAt = json::parseDateTime(text);
    // Cleared before the early return, so an unreadable text leaves nothing of an earlier expiry
    // behind.
    expiresAtMicros = 0;
    if (!expiresAt)
        return;
    // The reader keeps milliseconds; the digits after them (up to the microsecond) come from the
    // text itself.
    static const QRegularExpression fraction(QStringLiteral(R"(\d{2}:\d{2}:\d{2}[.,](\d+))"));
    const QRegularExpressionMatch m = fraction.match(text);
    // The padding guarantees six digits, and mid(3, 3) takes the fourth to the sixth: "250001"
    // gives "001", so 1; "1234" gives "400", so 400; "5" gives "000", so 0. Digits after the sixth
    // are dropped, and a text without a fraction adds 0.
    const int beyondMillis = m.hasMatch() ? (m.captured(1) + QStringLiteral("000000")).mid(3, 3).toInt() : 0;
    expiresAtMicros = expiresAt->toMSecsSinceEpoch() * 1000 + beyondMillis;
}
