#pragma once
#include <QString>

// Plain text from the server's HTML (notification texts): tags removed, the common entities
// decoded, white space runs joined to one space and both ends trimmed.
QString stripHtml(const QString& html);
