#include "features/assistant/application/thread_list_model.h"

#include "core/di/qml_bridge.h"
#include "features/assistant/application/threads_controller.h"

#include <QDebug>

void ThreadListModel::componentComplete()
{
    m_container = di::containerOf(this);
    if (!m_container)
        return;
    // Called by the QML engine: nothing may escape. Without a preferences store there is no history.
    try {
        m_threads = m_container->listen(threadsControllerProvider, [this](const auto&, const auto&) { rebuild(); });
        m_active = m_container->listen(activeThreadProvider, [this](const auto&, const auto&) { rebuild(); });
    } catch (const std::exception& e) {
        qWarning() << "Conversation history unavailable:" << e.what();
        m_container = nullptr;
        return;
    }
    rebuild();
}

void ThreadListModel::rebuild()
{
    if (!m_container)
        return;
    try {
        rebuildFrom(*m_container);
    } catch (const std::exception& e) {
        qWarning() << "Conversation history unavailable:" << e.what();
    }
}

void ThreadListModel::rebuildFrom(di::Container& container)
{
    const auto threads = container.read(threadsControllerProvider);
    const auto active = container.read(activeThreadProvider);
    const Clock clock = container.read(clockProvider);
    const QDateTime now = clock ? clock() : QDateTime::currentDateTime();
    static const char* bandKeys[] = {"historyToday", "historyYesterday", "historyEarlier"};
    QVariantList groups;
    for (const auto& group : groupThreads(threads, now)) {
        QVariantList rows;
        for (const auto& t : group.threads)
            rows << QVariantMap{{QStringLiteral("id"), t.id},
                                {QStringLiteral("title"), t.title()},
                                {QStringLiteral("selected"), active && active->id == t.id}};
        groups << QVariantMap{{QStringLiteral("bandKey"), QString::fromLatin1(bandKeys[int(group.band)])},
                              {QStringLiteral("threads"), rows}};
    }
    if (groups == m_groups)
        return;
    m_groups = groups;
    Q_EMIT changed();
}

void ThreadListModel::startNew()
{
    if (!m_container)
        return;
    try {
        m_container->notifier(threadsControllerProvider)->startNew();
    } catch (const std::exception& e) {
        qWarning() << "Conversation not changed:" << e.what();
    }
}

void ThreadListModel::open(const QString& id)
{
    if (!m_container)
        return;
    try {
        m_container->notifier(threadsControllerProvider)->open(id);
    } catch (const std::exception& e) {
        qWarning() << "Conversation not changed:" << e.what();
    }
}

void ThreadListModel::rename(const QString& id, const QString& name)
{
    if (!m_container)
        return;
    try {
        m_container->notifier(threadsControllerProvider)->rename(id, name);
    } catch (const std::exception& e) {
        qWarning() << "Conversation not changed:" << e.what();
    }
}

void ThreadListModel::remove(const QString& id)
{
    if (!m_container)
        return;
    try {
        m_container->notifier(threadsControllerProvider)->remove(id);
    } catch (const std::exception& e) {
        qWarning() << "Conversation not changed:" << e.what();
    }
}
