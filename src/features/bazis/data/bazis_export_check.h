#pragma once
// A look at an export before it is uploaded: an .xml export that is not well-formed would only come
// back as the server's refusal after the whole upload, without saying where it breaks. The check
// names the line, the column and the reason instead. What it cannot read it lets through to the
// server, which knows the exports better: an encoding this build has no decoder for, or bytes that
// are not in the encoding they claim (old exports carry a windows-1251 text without saying so).
// A .txt export, or any name that does not end in ".xml", goes as it is.
//
//   if (const auto refusal = bazisExportRefusal(bytes, fileName)) throw ValidationFailure(*refusal);

#include <QByteArray>
#include <QString>
#include <optional>

struct BazisXmlError {
    qint64 line = 0;
    qint64 column = 0;
    QString reason;

    bool operator==(const BazisXmlError&) const = default;
};

// Where the XML breaks; none when it is well-formed or cannot be read in its encoding.
std::optional<BazisXmlError> bazisXmlError(const QByteArray& bytes);

// The refusal's text for an .xml export that is not well-formed; none for anything else.
std::optional<QString> bazisExportRefusal(const QByteArray& bytes, const QString& fileName);
