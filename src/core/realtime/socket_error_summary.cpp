#include "core/realtime/socket_error_summary.h"

namespace realtime {

QString summariseError(const Json& error)
{
    constexpr qsizetype kLongest = 120;
    const Json* value = &error;
    if (error.is_object()) {
        const auto it = error.find("message");
        if (it != error.end() && !it->is_null())
            value = &*it;
    }
    const QString text = json::textForm(*value);
    // Characters, not UTF-16 units: a cut never splits a surrogate pair.
    const QList<uint> codePoints = text.toUcs4();
    if (codePoints.size() <= kLongest)
        return text;
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(codePoints.constData()), kLongest)
        + QStringLiteral("\u2026");
}

}  // namespace realtime
