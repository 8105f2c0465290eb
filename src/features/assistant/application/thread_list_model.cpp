/*
 * Turns the saved threads and the open one into the grouped rows that QML shows, and passes the
 * sidebar's operations on to the threads controller. Once started, a change of either provider
 * leads to rebuild, which reads both afresh and emits changed only when the groups differ. The
 * operations don't edit the rows themselves: what they change in the controller's state comes back
 * through the two follows.
 */
#include "features/assistant/application/thread_list_model.h"

#include "features/assistant/application/threads_controller.h"

ThreadListModel::ThreadListModel(QObject* parent) : ViewModel(logAssistant, parent) {}

void ThreadListModel::started()
{
    // A false from either follow leaves the model unavailable, and a false from the first skips
    // the second. The flag must be set before the rebuild below, which returns at once without it.
    m_available = follow(threadsControllerProvider, [this](const auto&) { rebuild(); }, false)
                  && follow(activeThreadProvider, [this](const auto&) { rebuild(); }, false);
    rebuild();
}

void ThreadListModel::rebuild()
{
    if (!m_available)
        return;
    act("Conversation history unavailable", [this](di::Container& container) {
        const auto threads = container.read(threadsControllerProvider);
        const auto active = container.read(activeThreadProvider);
        const Clock clock = container.read(clockProvider);
        const QDateTime now = clock ? clock() : QDateTime::currentDateTime();
        // Indexed by the band's integer value, so the order must match the band enum: value 1
        // gives "historyYesterday".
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
        // A change of the open thread may leave the rows as they were, for instance when it only
        // gains a message; equal groups then cause no signal.
        if (groups == m_groups)
            return;
        m_groups = groups;
        Q_EMIT changed();
    });
}

void ThreadListModel::startNew()
{
    if (m_available)
        act("Conversation not changed", [](di::Container& c) { c.notifier(threadsControllerProvider)->startNew(); });
}

void ThreadListModel::open(const QString& id)
{
    if (m_available)
        act("Conversation not changed", [&](di::Container& c) { c.notifier(threadsControllerProvider)->open(id); });
}

void ThreadListModel::rename(const QString& id, const QString& name)
{
    if (m_available)
        act("Conversation not changed",
            [&](di::Container& c) { c.notifier(threadsControllerProvider)->rename(id, name); });
}

void ThreadListModel::remove(const QString& id)
{
    if (m_available)
        act("Conversation not changed", [&](di::Container& c) { c.notifier(threadsControllerProvider)->remove(id); });
}
