/*
 * Judges an export locally and words a refusal when its XML is broken. The refusal asks for the
 * error, and that search first settles whether the bytes decode in their encoding, then parses
 * them. Nothing is kept between calls. An empty result means no objection, whether the XML is
 * well-formed or could not be judged.
 */
#include "features/bazis/data/bazis_export_check.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

namespace {

bool startsWithWideMark(const QByteArray& bytes)
{
    // The four-byte mark needs its length given: as a plain literal it would end at its first zero
    // byte.
    return bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") || bytes.startsWith(QByteArray("\x00\x00\xFE\xFF", 4));
}

// The encoding the declaration names; "" when it names none.
QString declaredEncoding(const QByteArray& bytes)
{
    static const QRegularExpression declaration(
        QStringLiteral(R"(^\s*<\?xml[^>]*?\bencoding\s*=\s*["']([^"']+)["'])"));
    // Latin-1 turns each byte into one character, so the search works before the encoding is
    // known. A declaration that runs past 512 bytes counts as none.
    const QString head = QString::fromLatin1(bytes.left(512));
    const QRegularExpressionMatch match = declaration.match(head);
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

// Whether the bytes read cleanly in `encoding`; decoded in slices so that a large export is never
// held twice.
bool readsAs(const QByteArray& bytes, const QString& encoding)
{
    // The decoder carries a character cut by a slice's end over to the next slice: 150000 bytes go
    // as 65536, 65536 and 18928.
    QStringDecoder stateful(encoding.toLatin1().constData());
    if (!stateful.isValid())
        return false;
    constexpr qsizetype slice = 1 << 16;
    for (qsizetype at = 0; at < bytes.size(); at += slice) {
        const QString chunk = stateful.decode(QByteArrayView(bytes).sliced(at, std::min(slice, bytes.size() - at)));
        Q_UNUSED(chunk);
        if (stateful.hasError())
            return false;
    }
    return !stateful.hasError();
}

}  // namespace

std::optional<BazisXmlError> bazisXmlError(const QByteArray& bytes)
{
    if (!startsWithWideMark(bytes)) {
        const QString declared = declaredEncoding(bytes);
        if (!readsAs(bytes, declared.isEmpty() ? QStringLiteral("UTF-8") : declared))
            return std::nullopt;
    }
    QXmlStreamReader reader(bytes);
    // An error ends the loop too, since atEnd() is then true, and the reader's position stays
    // where parsing stopped.
    while (!reader.atEnd())
        reader.readNext();
    if (!reader.hasError())
        return std::nullopt;
    return BazisXmlError{reader.lineNumber(), reader.columnNumber(), reader.errorString()};
}

std::optional<QString> bazisExportRefusal(const QByteArray& bytes, const QString& fileName)
{
    if (!fileName.trimmed().endsWith(QLatin1String(".xml"), Qt::CaseInsensitive))
        return std::nullopt;
    const std::optional<BazisXmlError> error = bazisXmlError(bytes);
    if (!error)
        return std::nullopt;
    return QStringLiteral("%1 is not well-formed XML: line %2, column %3: %4")
        .arg(fileName.trimmed())
        .arg(error->line)
        .arg(error->column)
        .arg(error->reason);
}
