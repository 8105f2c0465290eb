/*
 * Derives an outbox's owner from a session, and from that owner the storage name for its queue.
 */
#include "core/outbox/mutation_outbox_scope.h"

QString MutationOutboxScope::encodeComponent(const QString& text)
{
    static const char* const hex = "0123456789ABCDEF";
    QString out;
    for (const char ch : text.toUtf8()) {
        // The cast keeps bytes above 0x7F positive where char is signed; otherwise c >> 4 could
        // index before hex.
        const auto c = static_cast<unsigned char>(ch);
        const bool bare = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
                          || c == '-' || c == '_' || c == '.' || c == '!' || c == '~' || c == '*' || c == '\''
                          || c == '(' || c == ')';
        if (bare) {
            out.append(QLatin1Char(char(c)));
        } else {
            out.append(QLatin1Char('%'));
            // High half first: é is the bytes C3 A9 and becomes %C3%A9.
            out.append(QLatin1Char(hex[c >> 4]));
            out.append(QLatin1Char(hex[c & 0xF]));
        }
    }
    return out;
}

QString MutationOutboxScope::storageKey() const
{
    // A change to this format would leave queues already stored under the old name unfound.
    return QStringLiteral("mutation-outbox.") + encodeComponent(serverUrl) + QLatin1Char('.') + encodeComponent(user);
}

std::optional<MutationOutboxScope> outboxScopeFor(const std::optional<Session>& session)
{
    if (!session || !session->credentials)
        return std::nullopt;
    const QString user = session->credentials->user();
    if (user.isEmpty())
        return std::nullopt;
    return MutationOutboxScope{session->serverUrl, user};
}
