#pragma once
#include <QString>

// Plain text from the server's HTML (notification texts): tags removed, "&nbsp;" a space, "&amp;"
// decoded first and then every other character reference (named, decimal and hexadecimal; an unknown
// name stays as written), white space runs joined to one space and both ends trimmed.
QString stripHtml(const QString& html);

// A failure's text from the server made fit for a screen: an exception class in front of it
// ("frappe.exceptions.PermissionError: ") goes, so do markup tags (a "<br>" is a line break);
// character references are decoded once; each line is trimmed and empty lines go, the line breaks
// between messages stay.
QString plainServerText(const QString& text);

// The character references of `text` decoded in one pass ("&laquo;" is "«", "&#1076;" is "д",
// "&amp;lt;" is "&lt;"); a reference that names no character stays as written.
QString decodeCharacterReferences(const QString& text);
