/*
 * Keeps the assistant's conversations as JSON text in the preferences, under a separate key for
 * each server and user. The providers at the end follow the session: a change of owner rebuilds
 * the store with that owner's key, after any text under the bare key has been adopted. Loading
 * salvages what it can from damaged text and sets the original aside before overwriting it.
 */
#include "features/assistant/data/thread_store.h"

#include "core/auth/session_controller.h"
#include "core/config/config_providers.h"
#include "core/logging/log_categories.h"

#include <QDateTime>

const QString ThreadStore::key = QStringLiteral("assistant.threads");

QString ThreadStore::keyFor(const ConversationOwner& owner)
{
    return key + QLatin1Char('.') + MutationOutboxScope::encodeComponent(owner.serverUrl) + QLatin1Char('.')
           + MutationOutboxScope::encodeComponent(owner.user);
}

void ThreadStore::adoptUnowned(Preferences& preferences, const ConversationOwner& owner)
{
    const std::optional<QString> unowned = preferences.getString(key);
    if (!unowned)
        return;
    const QString ownKey = keyFor(owner);
    // An owner who already has conversations keeps them, and the unowned text stays under the bare
    // key for another owner to adopt.
    if (preferences.contains(ownKey))
        return;
    preferences.setString(ownKey, *unowned);
    // Removed only once the owner's copy is there.
    if (preferences.getString(ownKey) == unowned)
        preferences.remove(key);
}

ThreadStore::Decoded ThreadStore::decodeSalvaging(const QString& text)
{
    Decoded out;
    // Nothing stored yet is a normal start, not damage, so load makes no copy for it.
    if (text.isEmpty())
        return out;
    const json::Salvaged parsed = json::parseSalvaging(text.toUtf8());
    out.damaged = !parsed.intact;
    if (!parsed.value || !parsed.value->is_array()) {
        out.damaged = true;
        return out;
    }
    // Each element is read on its own: if the second of three throws, the other two are kept and
    // the result is marked damaged.
    for (const Json& element : *parsed.value) {
        try {
            out.threads << ChatThread::fromJson(element);
        } catch (const std::exception& e) {
            qCDebug(logAssistant) << "A stored conversation is not readable:" << e.what();
            out.damaged = true;
        }
    }
    return out;
}

QString ThreadStore::encode(const QList<ChatThread>& threads)
{
    Json list = Json::array();
    // Only the first kMaxStored threads are written, so the order of the caller's list decides
    // which ones are dropped.
    for (int i = 0; i < threads.size() && i < kMaxStored; ++i)
        list.push_back(threads[i].toJson());
    return json::dumpText(list);
}

ThreadStore::Loaded ThreadStore::load() const
{
    if (!m_preferences)
        return {};
    const QString text = m_preferences->getString(m_key).value_or(QString());
    Decoded decoded = decodeSalvaging(text);
    if (!decoded.damaged)
        return {std::move(decoded.threads), false};
    // The time down to the millisecond keeps copies from separate loads under separate keys.
    const QString aside =
        m_key + QStringLiteral(".unreadable-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
    m_preferences->setString(aside, text);
    // Written over only once the whole text is safe elsewhere.
    if (m_preferences->getString(aside) == text)
        write(decoded.threads);
    // The salvaged threads are returned even when the copy could not be confirmed; the damaged
    // text then stays in place and the next load tries again.
    return {std::move(decoded.threads), true};
}

void ThreadStore::write(const QList<ChatThread>& threads) const
{
    if (m_preferences)
        m_preferences->setString(m_key, encode(threads));
}

constinit const di::NotifierProvider<ConversationOwnerNotifier> conversationOwnerProvider(
    u"conversationOwnerProvider", [](di::Ref) { return std::make_shared<ConversationOwnerNotifier>(); },
    [](ConversationOwnerNotifier& owner, di::Ref ref) {
        // The subscription belongs to the notifier, so the callback never outlives it.
        owner.session = ref.container().listen(sessionProvider, [&owner](const auto&, const di::AsyncValue<Session>& next) {
            // Setting the state makes threadStoreProvider, which watches it, build a store for the
            // new owner.
            owner.setState(outboxScopeFor(next.value()));
        });
        return outboxScopeFor(ref.container().read(sessionProvider).value());
    });

constinit const di::Provider<std::shared_ptr<ThreadStore>> threadStoreProvider(
    u"threadStoreProvider", [](di::Ref ref) -> std::shared_ptr<ThreadStore> {
        auto preferences = ref.watch(sharedPreferencesProvider);
        const std::optional<ConversationOwner> owner = ref.watch(conversationOwnerProvider);
        // Without preferences or an owner there is no store, so readers of this provider must
        // handle null.
        if (!preferences || !owner)
            return nullptr;
        // Adoption comes before the store exists, so its first load already finds the adopted
        // text.
        ThreadStore::adoptUnowned(*preferences, *owner);
        return std::make_shared<ThreadStore>(preferences, ThreadStore::keyFor(*owner));
    });
