/*
 * Turns text that a server wrote as HTML into plain text. Both cleaners remove tags first and
 * decode character references afterwards, so an escaped angle bracket in the source survives as a
 * visible character instead of being taken for markup. One cleaner flattens everything to a single
 * line; the other works line by line and keeps the breaks between messages. References are looked
 * up in a constant table or computed from their digits, and whatever names no character is written
 * back unchanged.
 */
#include "core/api/strip_html.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <cstring>
#include <iterator>

namespace {

struct NamedReference {
    const char* name;
    char32_t codePoint;
};

// The named character references of HTML 4 and "apos", sorted by name (case matters: "Aacute" is not
// "aacute"). Servers write these; the far longer list of HTML 5 adds names nobody sends in a message.
constexpr NamedReference kNamed[] = {
    {"AElig", 0xC6}, {"Aacute", 0xC1}, {"Acirc", 0xC2}, {"Agrave", 0xC0}, {"Alpha", 0x391}, {"Aring", 0xC5},
    {"Atilde", 0xC3}, {"Auml", 0xC4}, {"Beta", 0x392}, {"Ccedil", 0xC7}, {"Chi", 0x3A7}, {"Dagger", 0x2021},
    {"Delta", 0x394}, {"ETH", 0xD0}, {"Eacute", 0xC9}, {"Ecirc", 0xCA}, {"Egrave", 0xC8}, {"Epsilon", 0x395},
    {"Eta", 0x397}, {"Euml", 0xCB}, {"Gamma", 0x393}, {"Iacute", 0xCD}, {"Icirc", 0xCE}, {"Igrave", 0xCC},
    {"Iota", 0x399}, {"Iuml", 0xCF}, {"Kappa", 0x39A}, {"Lambda", 0x39B}, {"Mu", 0x39C}, {"Ntilde", 0xD1},
    {"Nu", 0x39D}, {"OElig", 0x152}, {"Oacute", 0xD3}, {"Ocirc", 0xD4}, {"Ograve", 0xD2}, {"Omega", 0x3A9},
    {"Omicron", 0x39F}, {"Oslash", 0xD8}, {"Otilde", 0xD5}, {"Ouml", 0xD6}, {"Phi", 0x3A6}, {"Pi", 0x3A0},
    {"Prime", 0x2033}, {"Psi", 0x3A8}, {"Rho", 0x3A1}, {"Scaron", 0x160}, {"Sigma", 0x3A3}, {"THORN", 0xDE},
    {"Tau", 0x3A4}, {"Theta", 0x398}, {"Uacute", 0xDA}, {"Ucirc", 0xDB}, {"Ugrave", 0xD9}, {"Upsilon", 0x3A5},
    {"Uuml", 0xDC}, {"Xi", 0x39E}, {"Yacute", 0xDD}, {"Yuml", 0x178}, {"Zeta", 0x396}, {"aacute", 0xE1},
    {"acirc", 0xE2}, {"acute", 0xB4}, {"aelig", 0xE6}, {"agrave", 0xE0}, {"alefsym", 0x2135}, {"alpha", 0x3B1},
    {"amp", 0x26}, {"and", 0x2227}, {"ang", 0x2220}, {"apos", 0x27}, {"aring", 0xE5}, {"asymp", 0x2248},
    {"atilde", 0xE3}, {"auml", 0xE4}, {"bdquo", 0x201E}, {"beta", 0x3B2}, {"brvbar", 0xA6}, {"bull", 0x2022},
    {"cap", 0x2229}, {"ccedil", 0xE7}, {"cedil", 0xB8}, {"cent", 0xA2}, {"chi", 0x3C7}, {"circ", 0x2C6},
    {"clubs", 0x2663}, {"cong", 0x2245}, {"copy", 0xA9}, {"crarr", 0x21B5}, {"cup", 0x222A}, {"curren", 0xA4},
    {"dArr", 0x21D3}, {"dagger", 0x2020}, {"darr", 0x2193}, {"deg", 0xB0}, {"delta", 0x3B4}, {"diams", 0x2666},
    {"divide", 0xF7}, {"eacute", 0xE9}, {"ecirc", 0xEA}, {"egrave", 0xE8}, {"empty", 0x2205}, {"emsp", 0x2003},
    {"ensp", 0x2002}, {"epsilon", 0x3B5}, {"equiv", 0x2261}, {"eta", 0x3B7}, {"eth", 0xF0}, {"euml", 0xEB},
    {"euro", 0x20AC}, {"exist", 0x2203}, {"fnof", 0x192}, {"forall", 0x2200}, {"frac12", 0xBD}, {"frac14", 0xBC},
    {"frac34", 0xBE}, {"frasl", 0x2044}, {"gamma", 0x3B3}, {"ge", 0x2265}, {"gt", 0x3E}, {"hArr", 0x21D4},
    {"harr", 0x2194}, {"hearts", 0x2665}, {"hellip", 0x2026}, {"iacute", 0xED}, {"icirc", 0xEE}, {"iexcl", 0xA1},
    {"igrave", 0xEC}, {"image", 0x2111}, {"infin", 0x221E}, {"int", 0x222B}, {"iota", 0x3B9}, {"iquest", 0xBF},
    {"isin", 0x2208}, {"iuml", 0xEF}, {"kappa", 0x3BA}, {"lArr", 0x21D0}, {"lambda", 0x3BB}, {"lang", 0x2329},
    {"laquo", 0xAB}, {"larr", 0x2190}, {"lceil", 0x2308}, {"ldquo", 0x201C}, {"le", 0x2264}, {"lfloor", 0x230A},
    {"lowast", 0x2217}, {"loz", 0x25CA}, {"lrm", 0x200E}, {"lsaquo", 0x2039}, {"lsquo", 0x2018}, {"lt", 0x3C},
    {"macr", 0xAF}, {"mdash", 0x2014}, {"micro", 0xB5}, {"middot", 0xB7}, {"minus", 0x2212}, {"mu", 0x3BC},
    {"nabla", 0x2207}, {"nbsp", 0xA0}, {"ndash", 0x2013}, {"ne", 0x2260}, {"ni", 0x220B}, {"not", 0xAC},
    {"notin", 0x2209}, {"nsub", 0x2284}, {"ntilde", 0xF1}, {"nu", 0x3BD}, {"oacute", 0xF3}, {"ocirc", 0xF4},
    {"oelig", 0x153}, {"ograve", 0xF2}, {"oline", 0x203E}, {"omega", 0x3C9}, {"omicron", 0x3BF}, {"oplus", 0x2295},
    {"or", 0x2228}, {"ordf", 0xAA}, {"ordm", 0xBA}, {"oslash", 0xF8}, {"otilde", 0xF5}, {"otimes", 0x2297},
    {"ouml", 0xF6}, {"para", 0xB6}, {"part", 0x2202}, {"permil", 0x2030}, {"perp", 0x22A5}, {"phi", 0x3C6},
    {"pi", 0x3C0}, {"piv", 0x3D6}, {"plusmn", 0xB1}, {"pound", 0xA3}, {"prime", 0x2032}, {"prod", 0x220F},
    {"prop", 0x221D}, {"psi", 0x3C8}, {"quot", 0x22}, {"rArr", 0x21D2}, {"radic", 0x221A}, {"rang", 0x232A},
    {"raquo", 0xBB}, {"rarr", 0x2192}, {"rceil", 0x2309}, {"rdquo", 0x201D}, {"real", 0x211C}, {"reg", 0xAE},
    {"rfloor", 0x230B}, {"rho", 0x3C1}, {"rlm", 0x200F}, {"rsaquo", 0x203A}, {"rsquo", 0x2019}, {"sbquo", 0x201A},
    {"scaron", 0x161}, {"sdot", 0x22C5}, {"sect", 0xA7}, {"shy", 0xAD}, {"sigma", 0x3C3}, {"sigmaf", 0x3C2},
    {"sim", 0x223C}, {"spades", 0x2660}, {"sub", 0x2282}, {"sube", 0x2286}, {"sum", 0x2211}, {"sup", 0x2283},
    {"sup1", 0xB9}, {"sup2", 0xB2}, {"sup3", 0xB3}, {"supe", 0x2287}, {"szlig", 0xDF}, {"tau", 0x3C4},
    {"there4", 0x2234}, {"theta", 0x3B8}, {"thetasym", 0x3D1}, {"thinsp", 0x2009}, {"thorn", 0xFE}, {"tilde", 0x2DC},
    {"times", 0xD7}, {"trade", 0x2122}, {"uArr", 0x21D1}, {"uacute", 0xFA}, {"uarr", 0x2191}, {"ucirc", 0xFB},
    {"ugrave", 0xF9}, {"uml", 0xA8}, {"upsih", 0x3D2}, {"upsilon", 0x3C5}, {"uuml", 0xFC}, {"weierp", 0x2118},
    {"xi", 0x3BE}, {"yacute", 0xFD}, {"yen", 0xA5}, {"yuml", 0xFF}, {"zeta", 0x3B6}, {"zwj", 0x200D},
    {"zwnj", 0x200C},
};

// Finds a name by binary search, which works only while kNamed stays in strcmp order: capitals
// come before small letters, so "Zeta" stands before "aacute". An entry put in the wrong place can
// make its own lookup, or that of others, miss.
std::optional<char32_t> namedReference(const QString& name)
{
    // Nothing is lost in Latin-1, because the pattern in decodeCharacterReferences lets only ASCII
    // letters and digits through.
    const QByteArray key = name.toLatin1();
    const auto* end = std::end(kNamed);
    const auto* found = std::lower_bound(std::begin(kNamed), end, key, [](const NamedReference& entry, const QByteArray& k) {
        return std::strcmp(entry.name, k.constData()) < 0;
    });
    // The search gives the first entry not below the key, which need not be equal to it: "foo"
    // lands on "forall" and must be refused here.
    if (found == end || key != found->name)
        return std::nullopt;
    return found->codePoint;
}

// The caller's pattern caps the digits at seven decimal or six hexadecimal ones, so the value fits
// into 32 bits and the range check below has the last word. "1076" in base 10 gives 0x434, while
// "110000" in base 16 is one past the end of Unicode and gives none.
std::optional<char32_t> numericReference(const QString& digits, int base)
{
    bool ok = false;
    const uint value = digits.toUInt(&ok, base);
    // Nothing, a surrogate half or beyond Unicode is no character: the reference stays as written.
    if (!ok || value == 0 || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF)
        return std::nullopt;
    return char32_t(value);
}

QString removeTags(const QString& text)
{
    // The class also matches line breaks, so a tag spread over several lines goes as a whole. An
    // opening bracket with no closing one after it stays in the text.
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    return QString(text).remove(tag);
}

}  // namespace

// Copies the text piece by piece: the gap before each match, then the character or the untouched
// reference, and at the end the rest. What has been written is not scanned again, which is what
// makes this a single pass: in "a&#38;#65;" the match covers positions 1 to 5, the tail "#65;" is
// copied as it is, and the result is "a&#65;".
QString decodeCharacterReferences(const QString& text)
{
    // One of the three groups takes part in each match and tells which decoder to use. The
    // semicolon is required, so "&copy 5" is left alone.
    static const QRegularExpression reference(QStringLiteral("&(?:#([0-9]{1,7})|#[xX]([0-9A-Fa-f]{1,6})|([A-Za-z][A-Za-z0-9]{1,31}));"));
    if (!text.contains(QLatin1Char('&')))
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype at = 0;
    auto matches = reference.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch m = matches.next();
        std::optional<char32_t> codePoint;
        if (m.hasCaptured(1))
            codePoint = numericReference(m.captured(1), 10);
        else if (m.hasCaptured(2))
            codePoint = numericReference(m.captured(2), 16);
        else
            codePoint = namedReference(m.captured(3));
        // This gap is empty when two references touch.
        out += QStringView(text).mid(at, m.capturedStart() - at);
        // A code point above 0xFFFF becomes a surrogate pair here, so one reference can add two
        // QChars to the result.
        if (codePoint)
            out += QString::fromUcs4(&*codePoint, 1);
        else
            out += m.captured();
        at = m.capturedEnd();
    }
    // With no match at all, the position is still 0 and this copies the whole text.
    out += QStringView(text).mid(at);
    return out;
}

QString stripHtml(const QString& html)
{
    static const QRegularExpression space(QStringLiteral("\\s+"));
    // Tags must go before anything is decoded: in "a &lt;b&gt;" the brackets appear only later,
    // and a tag removal after that would swallow the "b".
    QString text = removeTags(html);
    // "&amp;" goes before the other references: an escaped "&lt;" in the source thus ends up as "<".
    text.replace(QLatin1String("&nbsp;"), QLatin1String(" ")).replace(QLatin1String("&amp;"), QLatin1String("&"));
    text = decodeCharacterReferences(text);
    // Without Unicode properties this pattern knows only ASCII white space. That is why "&nbsp;"
    // became a plain space above: decoded to U+00A0, it would not be joined with its neighbours.
    // Running after the decoding, this also catches line breaks written as references, such as
    // "&#10;".
    text.replace(space, QStringLiteral(" "));
    return text.trimmed();
}

QString plainServerText(const QString& text)
{
    // "frappe.exceptions.PermissionError: ..." or "ValidationError: ...": the class is the server's,
    // the words after it are the message.
    static const QRegularExpression exceptionClass(
        QStringLiteral("^\\s*(?:[A-Za-z_][A-Za-z0-9_]*\\.)*[A-Z][A-Za-z0-9_]*(?:Error|Exception|Warning)\\b\\s*(?::\\s*|$)"));
    static const QRegularExpression lineBreak(QStringLiteral("<br\\s*/?>"), QRegularExpression::CaseInsensitiveOption);
    QStringList lines;
    // Break tags become line feeds before the other tags are removed; the other way round they
    // would vanish and glue two messages together.
    for (const QString& line : removeTags(QString(text).replace(lineBreak, QStringLiteral("\n"))).split(QLatin1Char('\n'))) {
        // The class goes only when a colon or the end of the line follows it. "ValidationError"
        // alone leaves an empty line, which is dropped, while "ValidationError in row 3" stays
        // whole. "Warning: low stock" stays too, since the pattern wants a capital letter in front
        // of the suffix. Only the first class of a line is removed.
        const QString plain = decodeCharacterReferences(QString(line).remove(exceptionClass)).trimmed();
        if (!plain.isEmpty())
            lines << plain;
    }
    return lines.join(QLatin1Char('\n'));
}
