/*
 * Turns JSON bytes into an ordered value tree, writes such trees back as text, and reads single
 * members leniently. Reading drives an event handler that fills the tree in place; parse discards
 * it on a fault, while parseSalvaging prunes the half-read ends and keeps the rest. The member
 * readers start by looking the key up, then a converter such as asText, asNumber or asFlag decides
 * whether the value counts, so a value that does not fit gives an empty or default answer rather
 * than an exception. Both writers lay reals out through realText, so wire text and compared text
 * agree on numbers.
 */
#include "core/json/json.h"

#include <QTimeZone>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <vector>

namespace json {

namespace {

// Builds the value from the parser's events, as nlohmann's own DOM builder does, but stops at
// kMaxDepth and remembers which containers were still open when the text ended or went wrong, so
// that a damaged text can be salvaged. nlohmann's parser itself is iterative; only what is done
// with the value afterwards recurses.
class DomBuilder {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    // Keeps a reference and writes straight into `root`, so the caller's value must outlive the
    // builder and must not move while events arrive.
    explicit DomBuilder(Json& root) : m_root(root) {}

    // Scalar events all end in add(). Their result tells the parser whether to go on, so true
    // means "keep reading", not that the value was true.
    bool null() { return add(nullptr); }
    bool boolean(bool v) { return add(v); }
    bool number_integer(number_integer_t v) { return add(v); }
    bool number_unsigned(number_unsigned_t v) { return add(v); }
    bool number_float(number_float_t v, const string_t&) { return add(v); }
    bool string(string_t& v) { return add(std::move(v)); }
    bool binary(binary_t& v) { return add(Json::binary(std::move(v))); }
    bool start_object(std::size_t) { return open(Json::value_t::object); }
    bool start_array(std::size_t) { return open(Json::value_t::array); }
    bool key(string_t& k)
    {
        Json& object = *m_open.back();
        // A repeated key keeps its first place and takes the last value, as nlohmann's does.
        m_member = &object[k];
        return true;
    }
    bool end_object()
    {
        m_open.pop_back();
        // The pointer led into the map just closed. The enclosing map, if there is one, gets a new
        // one from its next key event.
        m_member = nullptr;
        return true;
    }
    bool end_array()
    {
        m_open.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&)
    {
        // Returning false stops the parser without an exception; the tree keeps what was built up
        // to the fault.
        m_failed = true;
        return false;
    }

    // Too deep a nesting is the builder's own refusal and never reaches parse_error, so it has a
    // flag of its own.
    bool failed() const { return m_failed || m_tooDeep; }
    // Tells a text that holds a real null from one where no value began: the root is null in both
    // cases.
    bool started() const { return m_started; }

    // Drops what was unfinished when reading stopped: innermost first, each open list loses its
    // last element when that element was still open or is a scalar (which may have been cut), and
    // each open map loses a last member whose value is a scalar or was never read.
    void dropUnfinished()
    {
        // Innermost first, since erasing an outer element destroys the containers inside it and
        // would leave the later pointers dangling. For {"a":[1,2,{"b":3 the inner map loses b, the
        // list then loses that still open map, and the outer map keeps its list: {"a":[1,2]}.
        for (auto i = qsizetype(m_open.size()) - 1; i >= 0; --i) {
            Json& container = *m_open[size_t(i)];
            const Json* inner = size_t(i + 1) < m_open.size() ? m_open[size_t(i + 1)] : nullptr;
            if (container.is_array()) {
                // Compared by address, so a finished map or list at the end of the list stays and
                // only the one still open goes: [[1],[2 becomes [[1]].
                if (!container.empty() && (&container.back() == inner || !container.back().is_structured()))
                    container.erase(container.size() - 1);
            } else if (container.is_object() && !container.empty()) {
                // Unlike a list, a map keeps a last member that is an open container, already
                // pruned by the earlier rounds. A key whose value was never read holds null here,
                // which is no container, so it goes.
                auto last = std::prev(container.end());
                if (!last->is_structured())
                    container.erase(last);
            }
        }
        m_open.clear();
    }

private:
    template <class Value>
    bool add(Value&& v)
    {
        m_started = true;
        // With nothing open the value is the whole document, such as a bare 5.
        if (m_open.empty()) {
            m_root = Json(std::forward<Value>(v));
            return true;
        }
        Json& top = *m_open.back();
        if (top.is_array()) {
            top.emplace_back(std::forward<Value>(v));
        } else {
            *m_member = Json(std::forward<Value>(v));
        }
        return true;
    }

    bool open(Json::value_t type)
    {
        // Checked before anything is stored: with kMaxDepth containers open, the next one is
        // refused and the tree stays at the limit.
        if (m_open.size() >= size_t(kMaxDepth)) {
            m_tooDeep = true;
            return false;
        }
        m_started = true;
        // Where the new container lives in the tree. The pointers in m_open stay valid because a
        // container grows only while it is the innermost open one, when none of its children is
        // open; filling a child never moves its ancestors.
        Json* slot = nullptr;
        if (m_open.empty()) {
            m_root = Json(type);
            slot = &m_root;
        } else if (Json& top = *m_open.back(); top.is_array()) {
            top.emplace_back(type);
            slot = &top.back();
        } else {
            *m_member = Json(type);
            slot = m_member;
        }
        m_open.push_back(slot);
        return true;
    }

    Json& m_root;
    // The chain of containers not yet closed, outermost first; the last one receives the next
    // value. The tree owns them, not this list.
    std::vector<Json*> m_open;
    // Slot for the value of the last key read; used only while the innermost open container is a
    // map.
    Json* m_member = nullptr;
    bool m_failed = false;
    bool m_tooDeep = false;
    bool m_started = false;
};

}  // namespace

std::optional<Json> parse(const QByteArray& text)
{
    // The value is created inside the optional first, so the builder fills the very object that is
    // returned.
    std::optional<Json> value(std::in_place);
    DomBuilder builder(*value);
    // The last argument demands that the text end after the first value, so [1] followed by more
    // text fails instead of passing as [1].
    const bool ok = Json::sax_parse(text.constBegin(), text.constEnd(), &builder, Json::input_format_t::json, true);
    if (!ok || builder.failed())
        return std::nullopt;
    return value;
}

Salvaged parseSalvaging(const QByteArray& text)
{
    Salvaged out;
    Json value;
    DomBuilder builder(value);
    // Text after a complete value is a fault here too, but by then no container is open, so
    // nothing is pruned and the whole value is kept.
    const bool ok = Json::sax_parse(text.constBegin(), text.constEnd(), &builder, Json::input_format_t::json, true);
    out.intact = ok && !builder.failed();
    if (!out.intact)
        builder.dropUnfinished();
    // Without this check an empty text would come out as a null value, indistinguishable from the
    // text "null".
    if (builder.started())
        out.value = std::move(value);
    return out;
}

std::optional<Json> parse(const QString& text) { return parse(text.toUtf8()); }

// Finds the fewest digits that read back as the same double, then places the point by hand from
// the digits and the exponent.
QString realText(double value)
{
    // Must come first: not-a-number equals nothing, so the digit search below could not match it,
    // and neither it nor infinity has digits to lay out.
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // Shortest round-trip digits, then laid out as JavaScript's Number#toString does:
    // plain notation for 1e-7 <= |x| < 1e21, exponent form beyond.
    char buf[64];
    // Tries one significant digit, then two, and so on. Seventeen are enough to tell any two
    // doubles apart, so the loop needs no fallback: 0.1 stops at one digit, 1250.5 at five.
    int precision = 1;
    for (; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*e", precision - 1, value);
        if (std::strtod(buf, nullptr) == value)
            break;
    }
    QString sci = QString::fromLatin1(buf);  // d.ddde±XX
    const int ePos = sci.indexOf(QLatin1Char('e'));
    QString mantissa = sci.left(ePos);
    const int exponent = sci.mid(ePos + 1).toInt();
    const bool negative = mantissa.startsWith(QLatin1Char('-'));
    if (negative)
        mantissa.remove(0, 1);
    QString digits = mantissa;
    digits.remove(QLatin1Char('.'));
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    const int k = digits.size();
    // n counts the digits before the point. 1250.5 prints as 1.2505e+03, so the digits are 12505,
    // k is 5 and n is 4.
    const int n = exponent + 1;  // position of the decimal point relative to the digits
    QString out;
    // Whole numbers, filled with zeros up to the point: 1200 has digits 12 and n 4, giving 1200.0.
    // The ".0" makes it read back as a real and not an integer.
    if (k <= n && n <= 21) {
        out = digits + QString(n - k, QLatin1Char('0')) + QStringLiteral(".0");
    } else if (0 < n && n <= 21) {
        // The point falls inside the digits: 12505 with n 4 gives 1250.5.
        out = digits.left(n) + QLatin1Char('.') + digits.mid(n);
    } else if (-6 < n && n <= 0) {
        // Small values get -n zeros after the point: 0.00012 has digits 12 and n -3, giving
        // 0.00012.
        out = QStringLiteral("0.") + QString(-n, QLatin1Char('0')) + digits;
    } else {
        // One digit stands before the point, so the exponent is n - 1: 1e21 has n 22 and is
        // written 1e+21.
        const int e = n - 1;
        const QString sign = e < 0 ? QStringLiteral("-") : QStringLiteral("+");
        out = digits.left(1);
        if (k > 1)
            out += QLatin1Char('.') + digits.mid(1);
        out += QLatin1Char('e') + sign + QString::number(std::abs(e));
    }
    if (value == 0 && std::signbit(value))
        return QStringLiteral("-0.0");
    return negative ? QLatin1Char('-') + out : out;
}

namespace {

// Walks lists and maps itself instead of calling the library's dump on them, because a real at any
// depth must go through realText. Recurses once per level; kMaxDepth bounds that for parsed
// values, but a value built in code has no such bound.
void dumpInto(const Json& value, std::string& out)
{
    switch (value.type()) {
    case Json::value_t::number_float:
        out += realText(value.get<double>()).toStdString();
        return;
    case Json::value_t::array: {
        out += '[';
        bool first = true;
        for (const auto& element : value) {
            if (!first)
                out += ',';
            first = false;
            dumpInto(element, out);
        }
        out += ']';
        return;
    }
    case Json::value_t::object: {
        out += '{';
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (!first)
                out += ',';
            first = false;
            out += Json(it.key()).dump();
            out += ':';
            dumpInto(it.value(), out);
        }
        out += '}';
        return;
    }
    default:
        // With the replace handler, bytes in a text that are not valid UTF-8 become the
        // replacement character; the library's default would throw.
        out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

}  // namespace

QByteArray dump(const Json& value)
{
    std::string out;
    dumpInto(value, out);
    return QByteArray::fromStdString(out);
}

QString dumpText(const Json& value) { return QString::fromUtf8(dump(value)); }

// Recurses into lists and maps without quoting or escaping texts, so ["a", 1.0, null] reads [a,
// 1.0, null]. The result cannot be parsed back, and different values may share one form: the text
// "5" and the number 5 both give 5.
QString textForm(const Json& value)
{
    switch (value.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded:
        return QStringLiteral("null");
    case Json::value_t::string:
        return QString::fromStdString(value.get<std::string>());
    case Json::value_t::boolean:
        return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    case Json::value_t::number_integer:
        return QString::number(value.get<qint64>());
    case Json::value_t::number_unsigned:
        return QString::number(value.get<quint64>());
    case Json::value_t::number_float:
        return realText(value.get<double>());
    case Json::value_t::array: {
        QStringList parts;
        for (const auto& element : value)
            parts << textForm(element);
        return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    case Json::value_t::object: {
        QStringList parts;
        for (auto it = value.begin(); it != value.end(); ++it)
            parts << QString::fromStdString(it.key()) + QStringLiteral(": ") + textForm(it.value());
        return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    case Json::value_t::binary:
        return {};
    }
    return {};
}

// The pointer leads into `object` and lasts only while that value lives and is not changed. A
// member holding null is still found; callers that treat null as absent use present().
const Json* member(const Json& object, std::string_view key)
{
    if (!object.is_object())
        return nullptr;
    auto it = object.find(std::string(key));
    return it == object.end() ? nullptr : &*it;
}

const Json* present(const Json& object, std::string_view key)
{
    const Json* value = member(object, key);
    return value && !value->is_null() ? value : nullptr;
}

const Json* firstPresent(const Json& object, std::initializer_list<std::string_view> keys)
{
    for (const std::string_view key : keys)
        if (const Json* value = present(object, key))
            return value;
    return nullptr;
}

std::optional<qint64> asCount(const Json& value)
{
    // An unsigned number counts as an integer here too, so its size is checked before the
    // conversion, which would otherwise wrap 9223372036854775808 to a negative count.
    if (value.is_number_integer()) {
        if (value.is_number_unsigned() && value.get<quint64>() > quint64(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return value.get<qint64>();
    }
    if (!value.is_string())
        return std::nullopt;
    bool ok = false;
    const qint64 parsed = QString::fromStdString(value.get<std::string>()).trimmed().toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(parsed) : std::nullopt;
}

std::optional<QString> asText(const Json& value, TextRule rule)
{
    // `trimmed` is zero and has no bit to test; it is simply the absence of asWritten.
    const auto has = [rule](TextRule part) { return (unsigned(rule) & unsigned(part)) != 0; };
    // Null is refused before textForm, which would turn it into the word "null".
    if (value.is_null() || (has(stringOnly) && !value.is_string()))
        return std::nullopt;
    QString text = textForm(value);
    if (has(asWritten))
        return text;
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

std::optional<QString> text(const Json& object, std::string_view key, TextRule rule)
{
    const Json* value = member(object, key);
    return value ? asText(*value, rule) : std::nullopt;
}

std::optional<QString> firstText(const Json& object, std::initializer_list<std::string_view> keys, TextRule rule)
{
    // Goes on past a member that is missing or refused by the rule: trimmed, {"a": "  ", "b": "x"}
    // gives "x" for the keys a, b, but as written it gives the blanks of a.
    for (const std::string_view key : keys)
        if (std::optional<QString> found = text(object, key, rule))
            return found;
    return std::nullopt;
}

namespace {

// Digits with at most one point, at least one digit, optionally after a sign.
bool isPlainDecimal(QStringView text, bool signAllowed)
{
    qsizetype at = 0;
    if (signAllowed && !text.isEmpty() && (text[0] == u'+' || text[0] == u'-'))
        ++at;
    bool point = false;
    bool digit = false;
    for (; at < text.size(); ++at) {
        const char16_t c = text[at].unicode();
        if (c >= u'0' && c <= u'9')
            digit = true;
        else if (c == u'.' && !point)
            point = true;
        else
            return false;
    }
    // Refuses an empty text, a lone sign and a lone point, which pass the loop without a digit.
    return digit;
}

std::optional<double> finite(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    // "inf" and "nan" read too, but are no number a record or a dialog holds.
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

}  // namespace

std::optional<double> parsePlainDecimal(const QString& text, bool signAllowed)
{
    const QString trimmed = text.trimmed();
    return isPlainDecimal(trimmed, signAllowed) ? finite(trimmed) : std::nullopt;
}

std::optional<double> asNumber(const Json& value, NumberText form)
{
    if (value.is_number()) {
        const double number = value.get<double>();
        return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
    }
    if (!value.is_string())
        return std::nullopt;
    QString text = QString::fromStdString(value.get<std::string>()).trimmed();
    switch (form) {
    case NumberText::plain:
        return parsePlainDecimal(text);
    case NumberText::decimalComma:
        // Each comma becomes a point and is not taken as grouping: "1,5" is 1.5 and "1,234" is
        // 1.234, while "1,234.5" ends up with two points and is none.
        text.replace(QLatin1Char(','), QLatin1Char('.'));
        break;
    case NumberText::standard:
        break;
    }
    return finite(text);
}

std::optional<bool> asFlag(const Json& value, bool withWords)
{
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number())
        return value.get<double>() != 0;
    if (value.is_string()) {
        const QString s = QString::fromStdString(value.get<std::string>()).trimmed().toLower();
        if (s == QLatin1String("1"))
            return true;
        if (withWords) {
            if (s == QLatin1String("true") || s == QLatin1String("yes"))
                return true;
            if (s == QLatin1String("false") || s == QLatin1String("no") || s == QLatin1String("0"))
                return false;
        }
        if (s == QLatin1String("0"))
            return false;
        // An unknown text is a plain no without words, but undecided with them: "true" gives false
        // without words, and "maybe" gives none only with them.
        return withWords ? std::nullopt : std::optional<bool>(false);
    }
    return std::nullopt;
}

// Returns a reference into `answer`, so that value must outlive its use. A list or a scalar is its
// own payload.
const Json& payloadOf(const Json& answer)
{
    if (answer.is_object()) {
        const auto message = answer.find("message");
        if (message != answer.end() && !message->is_null())
            return *message;
    }
    return answer;
}

const Json* messageOrData(const Json& answer)
{
    for (const char* key : {"message", "data"}) {
        const Json* value = member(answer, key);
        if (value && !value->is_null())
            return value;
    }
    return nullptr;
}

std::optional<double> number(const Json& object, std::string_view key, NumberText form)
{
    const Json* v = member(object, key);
    return v ? asNumber(*v, form) : std::nullopt;
}

std::optional<qint64> integer(const Json& object, std::string_view key)
{
    const Json* v = member(object, key);
    if (!v)
        return std::nullopt;
    // nlohmann counts an unsigned number as an integer too: look at it first.
    if (v->is_number_unsigned()) {
        const quint64 u = v->get<quint64>();
        if (u > quint64(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return qint64(u);
    }
    if (v->is_number_integer())
        return v->get<qint64>();
    if (v->is_number_float()) {
        const double d = v->get<double>();
        // -2^63 is the lowest whole real that fits; 2^63 itself does not.
        constexpr double kTwoTo63 = 9223372036854775808.0;
        // The range is tested before the cast because converting a real outside it is undefined
        // behaviour. 5.0 gives 5, while 5.5, infinity and 2^63 give none.
        if (std::isfinite(d) && std::floor(d) == d && d >= -kTwoTo63 && d < kTwoTo63)
            return static_cast<qint64>(d);
        return std::nullopt;
    }
    if (v->is_string()) {
        bool ok = false;
        // A text must be an integer as written: " 42 " gives 42, but "42.0" gives none although
        // the real 42.0 is accepted.
        const qint64 i = QString::fromStdString(v->get<std::string>()).trimmed().toLongLong(&ok);
        if (ok)
            return i;
    }
    return std::nullopt;
}

bool isOneOrTrue(const Json& value)
{
    if (value.is_boolean())
        return value.get<bool>();
    return value.is_number() && value.get<double>() == 1.0;
}

bool isOneOrTrue(const Json& object, std::string_view key)
{
    const Json* value = member(object, key);
    return value && isOneOrTrue(*value);
}

bool isActive(const Json& object, std::string_view key)
{
    const Json* value = present(object, key);
    // Only here does absence mean yes; the other flag readers answer no or none for a missing key.
    if (!value)
        return true;
    if (value->is_boolean())
        return value->get<bool>();
    if (value->is_number())
        return value->get<double>() != 0;
    if (value->is_string()) {
        const QString text = QString::fromStdString(value->get<std::string>());
        // The text is not trimmed, so "TRUE" is yes but " true " and "yes" are no.
        return text.toLower() == QLatin1String("true") || text == QLatin1String("1");
    }
    return true;
}

bool isChecked(const Json& object, std::string_view key)
{
    const Json* value = member(object, key);
    if (!value)
        return false;
    if (value->is_boolean())
        return value->get<bool>();
    // nlohmann counts an unsigned number as an integer too: look at it first.
    if (value->is_number_unsigned())
        return value->get<quint64>() != 0;
    if (value->is_number_integer())
        return value->get<qint64>() != 0;
    if (value->is_string())
        return value->get_ref<const std::string&>() == "1";
    // Reals end here with lists, maps and null, so 2 is checked but 1.0 is not.
    return false;
}

std::optional<bool> flag(const Json& object, std::string_view key, bool withWords)
{
    const Json* v = member(object, key);
    return v ? asFlag(*v, withWords) : std::nullopt;
}

namespace {

// `count` ASCII digits at `at` as a number; -1 when there are not that many there.
int digitsAt(QStringView s, qsizetype at, int count)
{
    // Checks the bounds itself, so callers may pass a position past the end. A run of digits
    // cannot give a negative number, which leaves -1 free to mean failure.
    if (at < 0 || at + count > s.size())
        return -1;
    int value = 0;
    for (qsizetype i = at; i < at + count; ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

}  // namespace

// Read by hand: a list answer carries a date or two a row, and matching them with a regular
// expression was most of the cost of reading the rows. Takes
// YYYY-MM-DD[(T| )hh:mm[:ss[(.|,)fraction]]][spaces][Z|(+|-)hh[[:]mm]].
std::optional<QDateTime> parseDateTime(const QString& raw)
{
    const QStringView s = QStringView(raw).trimmed();
    // The length is tested first; the fixed positions read below rely on it.
    if (s.size() < 10 || s[4] != u'-' || s[7] != u'-')
        return std::nullopt;
    const int year = digitsAt(s, 0, 4), month = digitsAt(s, 5, 2), day = digitsAt(s, 8, 2);
    if (year < 0 || month < 0 || day < 0)
        return std::nullopt;
    // The calendar check refuses dates such as 2026-02-30, whose digits alone look fine.
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    qsizetype at = 10;
    int hour = 0, minute = 0, second = 0, ms = 0;
    // A tail that does not start a time is not refused yet: `at` stays at 10, and the zone reading
    // below decides. A day alone therefore means midnight, while "2026-12-19 09" fails at its 0.
    if (at < s.size() && (s[at] == u'T' || s[at] == u' ') && digitsAt(s, at + 1, 2) >= 0 && at + 3 < s.size()
        && s[at + 3] == u':' && digitsAt(s, at + 4, 2) >= 0) {
        hour = digitsAt(s, at + 1, 2);
        minute = digitsAt(s, at + 4, 2);
        // `at` moves past the separator and hh:mm. For "2026-12-15 09:30:12.418000" it goes from
        // 10 to 16, the colon before the seconds, then to 19, the point; the fraction starts at 20
        // and gives 418 ms.
        at += 6;
        if (at < s.size() && s[at] == u':') {
            second = digitsAt(s, at + 1, 2);
            if (second < 0)
                return std::nullopt;
            at += 3;
            if (at < s.size() && (s[at] == u'.' || s[at] == u',')) {
                const qsizetype from = ++at;
                while (at < s.size() && s[at] >= u'0' && s[at] <= u'9')
                    ++at;
                // A point or comma with no digit after it makes the whole text invalid, as a colon
                // without seconds does above.
                if (at == from)
                    return std::nullopt;
                // Milliseconds: the first three digits, padded ("5" is 500).
                for (qsizetype i = from; i < from + 3; ++i)
                    ms = ms * 10 + (i < at ? s[i].unicode() - u'0' : 0);
            }
        }
    }
    // Refuses hours past 23 and minutes or seconds past 59, which digitsAt lets through.
    const QTime time(hour, minute, second, ms);
    if (!time.isValid())
        return std::nullopt;
    while (at < s.size() && s[at].isSpace())
        ++at;
    if (at == s.size())
        return QDateTime(date, time, Qt::LocalTime);
    if (s[at] == u'Z' && at + 1 == s.size())
        return QDateTime(date, time, Qt::UTC);
    if (s[at] != u'+' && s[at] != u'-')
        return std::nullopt;
    const bool behind = s[at] == u'-';
    const int hours = digitsAt(s, at + 1, 2);
    if (hours < 0)
        return std::nullopt;
    at += 3;
    int minutes = 0;
    // Minutes are optional, and so is the colon before them: +05, +0530 and +05:30 are read. A
    // colon with nothing after it fails, as does anything after the minutes.
    if (at < s.size()) {
        if (s[at] == u':')
            ++at;
        minutes = digitsAt(s, at, 2);
        if (minutes < 0 || at + 2 != s.size())
            return std::nullopt;
    }
    // The sign covers hours and minutes together: -05:30 is -(5 * 3600 + 30 * 60) = -19800
    // seconds.
    const int offset = (hours * 3600 + minutes * 60) * (behind ? -1 : 1);
    return QDateTime(date, time, QTimeZone(offset));
}

std::optional<QDateTime> dateTime(const Json& object, std::string_view key)
{
    // Read by the default text rule, so a blank is none, and a number becomes text that then fails
    // the date's shape.
    auto t = text(object, key);
    return t ? parseDateTime(*t) : std::nullopt;
}

QStringList textList(const Json& object, std::string_view key)
{
    QStringList out;
    const Json* v = member(object, key);
    // A missing key and a value that is no list both give an empty list, the same as a list
    // without texts; use member() where the difference matters.
    if (!v || !v->is_array())
        return out;
    for (const auto& element : *v)
        if (element.is_string())
            out << QString::fromStdString(element.get<std::string>());
    return out;
}

}  // namespace json
