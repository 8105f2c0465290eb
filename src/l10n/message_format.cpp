/*
 * Turns message patterns such as "{count, plural, one{# item} other{# items}}" into a tree of
 * parts and writes that tree out with given arguments. Message::parse runs a recursive descent
 * Parser in which parseMessage and parseArgument call each other over one shared position, and the
 * first error ends the parse. Message::format walks the tree with formatParts, which picks plural
 * branches with the help of pluralCategory and ICU's rules. collect walks the same tree without
 * arguments to report the names it uses and the branches it lacks.
 */
#include "l10n/message_format.h"

#include "core/format/formatting.h"

#include <QDateTime>
#include <unicode/locid.h>
#include <unicode/plurrule.h>
#include <unicode/unistr.h>

#include <cmath>
#include <mutex>

namespace l10n {

namespace {

using Part = Message::Part;
using Parts = Message::Parts;
using Kind = Message::Part::Kind;

// Serves one pattern: the position only moves forward and an error is never reset. It keeps a
// reference to the string, which must outlive the parser.
class Parser {
public:
    explicit Parser(const QString& s) : m_s(s) {}

    // Reads text and arguments up to the end of the pattern or, inside a branch, up to the closing
    // brace. That brace is left unread for parseArgument, which expects it. depth is 0 only for
    // the whole pattern; inPlural decides whether # stands for the count or for itself.
    Parts parseMessage(bool inPlural, int depth)
    {
        Parts parts;
        QString text;
        // Ends the run of plain characters gathered so far. It must come before another part is
        // added, or the text would land after the argument it precedes.
        auto flush = [&] {
            if (!text.isEmpty()) {
                Part p;
                p.kind = Kind::Text;
                p.text = text;
                parts.push_back(std::move(p));
                text.clear();
            }
        };
        while (m_pos < m_s.size()) {
            const QChar c = m_s.at(m_pos);
            if (c == u'\'') {
                // A null character stands in at the end of the pattern, so a trailing apostrophe
                // falls through to the last branch and is kept as text.
                const QChar next = m_pos + 1 < m_s.size() ? m_s.at(m_pos + 1) : QChar();
                if (next == u'\'') {
                    text += u'\'';
                    m_pos += 2;
                } else if (next == u'{' || next == u'}' || next == u'|' || (inPlural && next == u'#')) {
                    // An apostrophe opens a quote only before a character with a meaning in the
                    // syntax, so "don't" keeps its apostrophe while '{name}' gives the literal
                    // text {name}. The quote runs to the next single apostrophe, or to the end of
                    // the pattern if there is none.
                    ++m_pos;
                    while (m_pos < m_s.size()) {
                        if (m_s.at(m_pos) == u'\'') {
                            // A doubled apostrophe inside a quote is one literal apostrophe and
                            // does not close it.
                            if (m_pos + 1 < m_s.size() && m_s.at(m_pos + 1) == u'\'') {
                                text += u'\'';
                                m_pos += 2;
                                continue;
                            }
                            ++m_pos;
                            break;
                        }
                        text += m_s.at(m_pos++);
                    }
                } else {
                    text += c;
                    ++m_pos;
                }
            } else if (c == u'{') {
                flush();
                ++m_pos;
                parts.push_back(parseArgument(inPlural, depth + 1));
                if (failed())
                    return parts;
            } else if (c == u'}') {
                // At the top level no argument is open that this brace could close.
                if (depth == 0) {
                    fail(QStringLiteral("unmatched '}'"));
                    return parts;
                }
                break;
            } else if (c == u'#' && inPlural) {
                flush();
                Part p;
                p.kind = Kind::Pound;
                parts.push_back(std::move(p));
                ++m_pos;
            } else {
                text += c;
                ++m_pos;
            }
        }
        flush();
        return parts;
    }

    bool failed() const { return !m_error.isEmpty(); }
    QString error() const { return m_error; }
    bool atEnd() const { return m_pos >= m_s.size(); }

private:
    void fail(const QString& why)
    {
        // Only the first error is kept, with the position where it arose, since it is the cause
        // and anything reported while the calls unwind would hide it.
        if (m_error.isEmpty())
            m_error = QStringLiteral("%1 at %2").arg(why).arg(m_pos);
    }
    void skipSpace()
    {
        while (m_pos < m_s.size() && m_s.at(m_pos).isSpace())
            ++m_pos;
    }
    // Reads a name, type or selector, stopping before a space, comma or brace: from "=1{" it takes
    // "=1". The result is empty at the end of the pattern or right before a delimiter, and the
    // callers treat that as an error.
    QString word()
    {
        skipSpace();
        const qsizetype start = m_pos;
        while (m_pos < m_s.size()) {
            const QChar c = m_s.at(m_pos);
            if (c.isSpace() || c == u',' || c == u'{' || c == u'}')
                break;
            ++m_pos;
        }
        return m_s.mid(start, m_pos - start);
    }
    bool expect(QChar c)
    {
        skipSpace();
        if (m_pos < m_s.size() && m_s.at(m_pos) == c) {
            ++m_pos;
            return true;
        }
        fail(QStringLiteral("expected '%1'").arg(c));
        return false;
    }

    // Starts just after the opening brace and, on success, has consumed the matching closing one.
    // It accepts {name}, {name, type}, {name, type, style} and, for plural and select, a list of
    // selector{body} pairs. After a failure the returned part is incomplete, so callers must check
    // failed().
    Part parseArgument(bool inPlural, int depth)
    {
        Part p;
        p.kind = Kind::Argument;
        p.text = word();
        if (p.text.isEmpty()) {
            fail(QStringLiteral("argument without a name"));
            return p;
        }
        skipSpace();
        if (m_pos < m_s.size() && m_s.at(m_pos) == u'}') {
            ++m_pos;
            return p;
        }
        if (!expect(u','))
            return p;
        const QString type = word();
        if (type == QLatin1String("number"))
            p.kind = Kind::Number;
        else if (type == QLatin1String("date"))
            p.kind = Kind::Date;
        else if (type == QLatin1String("time"))
            p.kind = Kind::Time;
        else if (type == QLatin1String("plural"))
            p.kind = Kind::Plural;
        else if (type == QLatin1String("select"))
            p.kind = Kind::Select;
        else {
            fail(QStringLiteral("unknown argument type '%1'").arg(type));
            return p;
        }
        skipSpace();
        if (m_pos < m_s.size() && m_s.at(m_pos) == u'}') {
            ++m_pos;
            // The short form suits numbers and dates, which have a default format, but a plural or
            // select has nothing to choose from.
            if (p.kind == Kind::Plural || p.kind == Kind::Select)
                fail(QStringLiteral("'%1' without branches").arg(type));
            return p;
        }
        if (!expect(u','))
            return p;
        if (p.kind == Kind::Number || p.kind == Kind::Date || p.kind == Kind::Time) {
            const qsizetype start = m_pos;
            // A style is raw text up to the next brace, without quoting or nesting. The optional
            // "::" prefix is dropped, so "::yMMMd" and "yMMMd" give the same skeleton.
            while (m_pos < m_s.size() && m_s.at(m_pos) != u'}')
                ++m_pos;
            p.style = m_s.mid(start, m_pos - start).trimmed();
            if (p.style.startsWith(QLatin1String("::")))
                p.style = p.style.mid(2);
            expect(u'}');
            return p;
        }
        for (;;) {
            skipSpace();
            if (m_pos >= m_s.size()) {
                fail(QStringLiteral("unterminated '%1'").arg(type));
                return p;
            }
            if (m_s.at(m_pos) == u'}') {
                ++m_pos;
                break;
            }
            const QString selector = word();
            if (selector.isEmpty()) {
                fail(QStringLiteral("missing selector"));
                return p;
            }
            // An offset looks like a selector but has no body. The number must follow the colon
            // directly, as in "offset:1", because word() stops at a space.
            if (p.kind == Kind::Plural && selector.startsWith(QLatin1String("offset:"))) {
                bool ok = false;
                p.offset = selector.mid(7).toDouble(&ok);
                if (!ok) {
                    fail(QStringLiteral("bad offset"));
                    return p;
                }
                continue;
            }
            if (!expect(u'{'))
                return p;
            // The plural state is inherited, so # inside a select nested in a plural still means
            // the count. depth is at least 1 here, which lets the body end at its closing brace.
            auto body = std::make_shared<Parts>(parseMessage(inPlural || p.kind == Kind::Plural, depth));
            if (failed())
                return p;
            if (!expect(u'}'))
                return p;
            p.branches.push_back({selector, std::move(body)});
        }
        return p;
    }

    const QString& m_s;
    qsizetype m_pos = 0;
    QString m_error;
};

// Gives the numeric value of an argument, or nothing if it has none. Text counts when it reads as
// a number after trimming, so " 3 " gives 3. A bool is not numeric here, which lets plainText
// write it as "true" or "false" for a select.
std::optional<double> numberOf(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return v.toDouble();
    case QMetaType::QString: {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        if (ok)
            return d;
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// Counts and plain number arguments are written in plain digits, without grouping.
QString plainNumber(double d)
{
    // Below 1e15 a whole double is exact and fits qint64, so 3.0 becomes "3" and 2.5 stays "2.5".
    // The finite test comes first, since infinity equals its own floor and cannot be cast.
    if (std::isfinite(d) && std::floor(d) == d && std::abs(d) < 1e15)
        return QString::number(qint64(d));
    return QString::number(d, 'g', 15);
}

QString plainText(const QVariant& v)
{
    // Text is returned as it stands even when it looks like a number, so "007" keeps its zeros.
    if (auto n = numberOf(v); n && v.typeId() != QMetaType::QString)
        return plainNumber(*n);
    return v.toString();
}

// Appends the parts to out and calls itself for the chosen branch. pound is the value that #
// prints, empty outside a plural. An argument that is missing or cannot be read as its kind shows
// as {name}, except in a select, which falls back to "other".
void formatParts(const Parts& parts, const QVariantMap& args, const QString& localeName,
                 std::optional<double> pound, QString& out)
{
    for (const Part& p : parts) {
        switch (p.kind) {
        case Kind::Text:
            out += p.text;
            break;
        case Kind::Pound:
            out += pound ? plainNumber(*pound) : QStringLiteral("#");
            break;
        case Kind::Argument: {
            // The test is for presence, not for content: an argument given as an empty string
            // prints as nothing.
            if (!args.contains(p.text)) {
                out += u'{' + p.text + u'}';
                break;
            }
            out += plainText(args.value(p.text));
            break;
        }
        case Kind::Number: {
            const auto n = numberOf(args.value(p.text));
            out += n ? formatting::number(*n, localeName) : u'{' + p.text + u'}';
            break;
        }
        case Kind::Date:
        case Kind::Time: {
            const QVariant v = args.value(p.text);
            QDateTime when = v.toDateTime();
            // A value that is not a date may still be a number, taken as milliseconds since the
            // epoch.
            if (!when.isValid())
                if (auto ms = numberOf(v))
                    when = QDateTime::fromMSecsSinceEpoch(qint64(*ms));
            const QString skeleton =
                !p.style.isEmpty() ? p.style : (p.kind == Kind::Date ? QStringLiteral("yMMMd") : QStringLiteral("Hm"));
            out += when.isValid() ? formatting::date(when, skeleton, localeName) : u'{' + p.text + u'}';
            break;
        }
        case Kind::Plural: {
            const auto n = numberOf(args.value(p.text));
            if (!n) {
                out += u'{' + p.text + u'}';
                break;
            }
            // The offset changes what # prints and the category, but not the exact match. With
            // offset:1 and a count of 3, the selector "=3" is tried first, then the category of 2,
            // and # prints 2.
            const double shown = *n - p.offset;
            const QString exact = u'=' + plainNumber(*n);
            const Message::Branch* chosen = nullptr;
            // An exact selector goes before any category, so "=1" beats "one". The loops do not
            // stop at a match, so the last of two equal selectors wins.
            for (const auto& b : p.branches)
                if (b.selector == exact)
                    chosen = &b;
            if (!chosen && *n == 1) {
                // A count of exactly one takes the "one" wording whenever the message has one.
                for (const auto& b : p.branches)
                    if (b.selector == QLatin1String("one"))
                        chosen = &b;
            }
            if (!chosen) {
                const QString category = pluralCategory(shown, localeName);
                for (const auto& b : p.branches)
                    if (b.selector == category)
                        chosen = &b;
            }
            // Reached when the language's category has no branch, such as "few" in a message with
            // just "one" and "other". Without "other" as well, the plural writes nothing.
            if (!chosen)
                for (const auto& b : p.branches)
                    if (b.selector == QLatin1String("other"))
                        chosen = &b;
            if (chosen)
                formatParts(*chosen->body, args, localeName, shown, out);
            break;
        }
        case Kind::Select: {
            // A number is compared in its plain form, so 1 matches the selector "1". A missing
            // argument gives an empty key, which matches no branch because the parser rejects
            // empty selectors.
            const QString key = plainText(args.value(p.text));
            const Message::Branch* chosen = nullptr;
            for (const auto& b : p.branches)
                if (b.selector == key)
                    chosen = &b;
            if (!chosen)
                for (const auto& b : p.branches)
                    if (b.selector == QLatin1String("other"))
                        chosen = &b;
            // pound is passed on unchanged, so # in this branch prints the count of the plural
            // around it.
            if (chosen)
                formatParts(*chosen->body, args, localeName, pound, out);
            break;
        }
        }
    }
}

// Names the kinds that read an argument; the empty result for plain text and # tells collect to
// skip them. Catalogue compares these names between languages.
QString kindName(Kind k)
{
    switch (k) {
    case Kind::Argument: return QStringLiteral("text");
    case Kind::Number: return QStringLiteral("number");
    case Kind::Date: return QStringLiteral("date");
    case Kind::Time: return QStringLiteral("time");
    case Kind::Plural: return QStringLiteral("plural");
    case Kind::Select: return QStringLiteral("select");
    default: return {};
    }
}

// Visits every branch, not just one that would be chosen, so names used only in a rare branch are
// found too. A name met more than once keeps the kind met last, and a branch body is visited after
// the plural or select that holds it. withoutOther may be null.
void collect(const Parts& parts, std::map<QString, QString>& out, QStringList* withoutOther)
{
    for (const Part& p : parts) {
        const QString kind = kindName(p.kind);
        if (kind.isEmpty())
            continue;
        out[p.text] = kind;
        if (p.kind == Kind::Plural || p.kind == Kind::Select) {
            bool hasOther = false;
            for (const auto& b : p.branches) {
                hasOther = hasOther || b.selector == QLatin1String("other");
                collect(*b.body, out, withoutOther);
            }
            if (!hasOther && withoutOther)
                withoutOther->append(p.text);
        }
    }
}

}  // namespace

// Always returns a usable message, so a caller that needs to know about a failure must pass error.
// It is cleared on success, and a text left from an earlier parse cannot be mistaken for a new
// one.
Message Message::parse(const QString& pattern, QString* error)
{
    Parser parser(pattern);
    Message m;
    m.m_parts = parser.parseMessage(false, 0);
    if (parser.failed()) {
        if (error)
            *error = parser.error();
        // A broken message still shows something readable rather than nothing.
        Part p;
        p.kind = Kind::Text;
        p.text = pattern;
        m.m_parts = {p};
    } else if (error) {
        error->clear();
    }
    return m;
}

QString Message::format(const QVariantMap& args, const QString& localeName) const
{
    QString out;
    formatParts(m_parts, args, localeName, std::nullopt, out);
    return out;
}

std::map<QString, QString> Message::placeholders() const
{
    std::map<QString, QString> out;
    collect(m_parts, out, nullptr);
    return out;
}

QStringList Message::argumentsWithoutOther() const
{
    std::map<QString, QString> ignored;
    QStringList out;
    collect(m_parts, ignored, &out);
    return out;
}

// Gives the category name that the branches use as selectors. In Russian 1 and 21 give "one", 3
// gives "few" and 5 gives "many".
QString pluralCategory(double value, const QString& localeName)
{
    // PluralRules are immutable once made; one per language for the whole run.
    static std::map<QString, std::unique_ptr<icu::PluralRules>> cache;
    auto it = cache.find(localeName);
    if (it == cache.end()) {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::PluralRules> rules(
            icu::PluralRules::forLocale(icu::Locale(localeName.toUtf8().constData()), status));
        // The null is cached as well, so a language whose rules fail to load is not tried again
        // and uses the simple one/other choice below.
        if (U_FAILURE(status))
            rules.reset();
        it = cache.emplace(localeName, std::move(rules)).first;
    }
    if (!it->second)
        return value == 1 ? QStringLiteral("one") : QStringLiteral("other");
    const icu::UnicodeString category = it->second->select(value);
    // The text is copied by length, since ICU's buffer need not end in a null and belongs to the
    // local category.
    return QString(reinterpret_cast<const QChar*>(category.getBuffer()), category.length());
}

}  // namespace l10n
