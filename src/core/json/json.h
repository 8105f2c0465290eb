#pragma once
// One JSON type for everything sent, received or stored, and the lenient readers every record uses.
// ordered_json keeps member order as built and keeps 5.0 a real number, which the server and the
// stored formats rely on.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

using Json = nlohmann::ordered_json;

namespace json {

// The deepest nesting of lists and maps a text may have to be read. Everything the system sends,
// receives or stores is a few levels deep; a text nested far deeper is hostile or damaged, and
// copying, comparing or writing such a value would recurse once per level and overflow the stack.
inline constexpr int kMaxDepth = 512;

// Parses text; nullopt when it is not valid JSON or nested deeper than kMaxDepth. The value is
// built in place (no copy of the tree is made on the way out).
std::optional<Json> parse(const QByteArray& text);
std::optional<Json> parse(const QString& text);

// What can still be trusted of a text that may be damaged (cut short, garbage appended, too deep):
// the values read before the fault, without any list element or member that was still being read
// when it came (a number or text cut in half, an unfinished map). `intact` is true only when the
// whole text was valid JSON within kMaxDepth; `value` is empty when not even the first value began.
struct Salvaged {
    std::optional<Json> value;
    bool intact = false;
};
Salvaged parseSalvaging(const QByteArray& text);

// Compact wire/storage text of a value: members in order, whole reals keep ".0", UTF-8 unescaped.
QByteArray dump(const Json& value);
QString dumpText(const Json& value);

// The text form of a value shown to a person or compared by text: a text unchanged, numbers in
// their shortest form (whole reals keep ".0"), lists "[a, b]", maps "{k: v}", null "null".
QString textForm(const Json& value);

// Shortest decimal text of a real that reads back as the same number, as JavaScript writes it,
// except that a whole-valued real keeps ".0".
QString realText(double value);

// --- lenient member readers ------------------------------------------------------------------
// All take the object and a key; a missing key, a wrong type or an object that is not an object
// give nullopt rather than failing.

const Json* member(const Json& object, std::string_view key);
// The member when it is present and not null.
const Json* present(const Json& object, std::string_view key);
// The member of the first key that is present and not null: a blank text still ends the search,
// since it is what the server holds for the field.
const Json* firstPresent(const Json& object, std::initializer_list<std::string_view> keys);

// How a member is read as text. The server differs in two ways only, so these are the rules:
// - trimmed (the default): blanks around are dropped, and a blank text counts as absent; for
//   fields a person reads or a filter matches. asWritten: exactly as sent, a blank text kept; for
//   fields shown or sent back as the server wrote them (a caller that wants a present blank to
//   stay blank but the rest trimmed trims after `value_or`).
// - any value (the default): a number, flag, list or map stands for its text form (`textForm`), for
//   fields the server sends as a text or a number alike (a name, a phone number). stringOnly: only
//   a JSON text is one, for readers that refuse numbers as names.
// Missing and null are no text by every rule.
//   json::text(row, "status")                              // " Open " -> "Open", "  " -> none, 5 -> "5"
//   json::text(row, "status", json::stringOnly)            // 5 -> none
//   json::text(row, "user", json::asWritten)               // " a " -> " a ", "" -> ""
//   json::text(row, "status", json::asWritten | json::stringOnly)
enum class TextRule : unsigned char { trimmed = 0, asWritten = 1, stringOnly = 2 };
constexpr TextRule operator|(TextRule a, TextRule b) { return TextRule((unsigned(a) | unsigned(b)) & 3u); }
inline constexpr TextRule trimmed = TextRule::trimmed;
inline constexpr TextRule asWritten = TextRule::asWritten;
inline constexpr TextRule stringOnly = TextRule::stringOnly;

std::optional<QString> asText(const Json& value, TextRule rule = trimmed);
std::optional<QString> text(const Json& object, std::string_view key, TextRule rule = trimmed);
// The text of the first of several keys whose member is a text by the rule. Taken as written, a
// blank text is one and ends the search (it is what the server holds); trimmed, it is passed over,
// as a number is under stringOnly.
std::optional<QString> firstText(const Json& object, std::initializer_list<std::string_view> keys,
                                 TextRule rule = trimmed);

// A method answer's payload: its "message" when present and not null, else the whole answer.
const Json& payloadOf(const Json& answer);
// A reply's "message" when present and not null, else its "data" when present and not null; none
// otherwise. For readers that must never take the whole body for the payload.
const Json* messageOrData(const Json& answer);
// How a number written as a text is read; a JSON number is taken as it is (when finite) by every
// form, anything else (a flag, a list) is none. Blanks around a text are allowed; "inf", "nan" and
// digits past the largest finite value are no number.
enum class NumberText : unsigned char {
    standard,      // as C reads it: "5", "5.5", "-.5", "1e3"; no comma or grouping
    plain,         // digits with at most one point and an optional sign: "18", "0.8", ".5", "5."; no exponent
    decimalComma,  // standard, with a comma for the point as well ("1,5"), as a Russian desktop writes it
};
std::optional<double> number(const Json& object, std::string_view key, NumberText form = NumberText::standard);
// A plain decimal (NumberText::plain), typed by a person or sent as a text by the server: digits
// with at most one point, blanks around allowed ("1250", "99.6", ".5", "7."), one leading "+" or
// "-" when `signAllowed`; no grouping, comma, exponent, "inf" or "nan", and nothing too large to be
// finite, so a number read by it can always be sent and shown.
std::optional<double> parsePlainDecimal(const QString& text, bool signAllowed = true);
// An integer from an integer, a whole real or an integer text.
std::optional<qint64> integer(const Json& object, std::string_view key);
// A flag from a boolean, a non-zero number or the text "1"; withWords also takes true/yes/false/no.
std::optional<bool> flag(const Json& object, std::string_view key, bool withWords = false);
// True only for the boolean true or a number equal to 1 (1.0 too): flags that take no texts.
bool isOneOrTrue(const Json& value);
bool isOneOrTrue(const Json& object, std::string_view key);
// A check field as the server writes it: a boolean as it is, an integer other than 0, a text only
// when it is exactly "1". A real (1.0 too), "true" or " 1" is no.
bool isChecked(const Json& object, std::string_view key);
// A catalogue row's "active": a boolean as it is; a number unless it is 0; a text when lower-cased it
// is "true" or exactly "1" (every other text is no); missing, null or anything else is yes, so only a
// plain no takes a row out.
bool isActive(const Json& object, std::string_view key);
// A date and time in ISO 8601 (blank or "T" between date and time, microseconds allowed,
// local time when no zone is given).
std::optional<QDateTime> dateTime(const Json& object, std::string_view key);
std::optional<QDateTime> parseDateTime(const QString& text);
// A list of texts, skipping elements that are not texts.
QStringList textList(const Json& object, std::string_view key);

// Value-level variants of the readers above.
std::optional<double> asNumber(const Json& value, NumberText form = NumberText::standard);
std::optional<bool> asFlag(const Json& value, bool withWords = false);
// A count or a numeric name as the server writes it: a JSON integer within the 64-bit range, or a
// text holding a decimal integer (blanks around it allowed). A real (42.0 too), a flag or anything
// else is none.
std::optional<qint64> asCount(const Json& value);

inline Json fromQString(const QString& s) { return Json(s.toStdString()); }
inline QString toQString(const std::string& s) { return QString::fromStdString(s); }

}  // namespace json
