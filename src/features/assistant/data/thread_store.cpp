#include "features/assistant/data/thread_store.h"

#include "core/config/config_providers.h"
#include "core/logging/log_categories.h"

#include <QDebug>

const QString ThreadStore::key = QStringLiteral("assistant.threads");

QList<ChatThread> ThreadStore::decode(const QString& text)
{
    if (text.isEmpty())
        return {};
    try {
        const std::optional<Json> parsed = json::parse(text);
        if (!parsed || !parsed->is_array())
            return {};
        const Json& value = *parsed;
        QList<ChatThread> out;
        for (const auto& element : value)
            out << ChatThread::fromJson(element);
        return out;
    } catch (const std::exception& e) {
        qCDebug(logAssistant) << "Stored conversations not readable:" << e.what();
        return {};
    }
}

QString ThreadStore::encode(const QList<ChatThread>& threads)
{
    Json list = Json::array();
    for (int i = 0; i < threads.size() && i < kMaxStored; ++i)
        list.push_back(threads[i].toJson());
    return json::dumpText(list);
}

QList<ChatThread> ThreadStore::read() const
{
    if (!m_preferences)
        return {};
    return decode(m_preferences->getString(key).value_or(QString()));
}

void ThreadStore::write(const QList<ChatThread>& threads) const
{
    if (m_preferences)
        m_preferences->setString(key, encode(threads));
}

const di::Provider<std::shared_ptr<ThreadStore>> threadStoreProvider(
    QStringLiteral("threadStoreProvider"),
    [](di::Ref ref) { return std::make_shared<ThreadStore>(ref.watch(sharedPreferencesProvider)); });
