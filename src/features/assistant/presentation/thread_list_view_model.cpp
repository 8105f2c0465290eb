/*
 * Turns the saved threads into flat list rows grouped by day band, and rebuilds the whole list
 * when the threads or the active thread change. The operations go to the threads controller and
 * leave the rows alone; the list catches up when a followed provider reports a change. started()
 * has to run first, because rebuilding and the operations do nothing until both providers are
 * followed.
 */
#include "features/assistant/presentation/thread_list_view_model.h"

#include "core/design/widgets/app_feedback.h"
#include "features/assistant/application/threads_controller.h"
#include "l10n/app_localizations.h"

#include <QPointer>
#include <QTimer>

ThreadListViewModel::ThreadListViewModel(QObject* parent)
    : ViewModel(logAssistant, parent), m_threads(new RowListModel({"threadId", "title", "selected", "bandKey", "firstInBand", "updatedAt", "timeSkeleton"}, this))
{
    // phase() is worked out from whether the rows are empty, so a changed row count is the moment
    // it can change.
    connect(m_threads, &RowListModel::countChanged, this, &ThreadListViewModel::phaseChanged);
}

// Compares calendar days, not elapsed hours. With now at 00:10 on 2 January 2025, a thread from
// 23:50 the evening before gives "MMMd", and one from 31 December 2024 gives "yMMMd".
QString threadTimeSkeleton(const QDateTime& updatedAt, const QDateTime& now)
{
    const QDate day = updatedAt.date();
    const QDate today = now.date();
    if (day == today)
        return QStringLiteral("Hm");
    if (day.year() == today.year())
        return QStringLiteral("MMMd");
    return QStringLiteral("yMMMd");
}

void ThreadListViewModel::started()
{
    // The second provider is not followed when the first cannot be. A callback that runs during
    // these calls still finds m_available false and does nothing, hence the explicit rebuild
    // afterwards.
    m_available = follow(threadsControllerProvider, [this](const auto&) { rebuild(); }, false)
                  && follow(activeThreadProvider, [this](const auto&) { rebuild(); }, false);
    rebuild();
}

void ThreadListViewModel::rebuild()
{
    if (!m_available)
        return;
    act("Conversation history unavailable", [this](di::Container& container) {
        const auto threads = container.read(threadsControllerProvider);
        if (container.notifier(threadsControllerProvider)->takeUnreadableNotice())
            tellUnreadable();
        const auto active = container.read(activeThreadProvider);
        const Clock clock = container.read(clockProvider);
        // One reading of the time serves both the grouping and the labels, so a row's band and its
        // time label agree even if midnight passes during the rebuild.
        const QDateTime now = clock ? clock() : QDateTime::currentDateTime();
        // Indexed by the numeric value of the band, so the order here must match the enum's, and a
        // new band needs its key here too.
        static const char* bandKeys[] = {"historyToday", "historyYesterday", "historyEarlier"};
        QList<QVariantMap> rows;
        for (const auto& group : groupThreads(threads, now)) {
            // Starts afresh for each group: three threads in a band give true, false, false. A
            // group without threads adds no row and so no heading.
            bool first = true;
            for (const auto& t : group.threads) {
                rows << QVariantMap{{QStringLiteral("threadId"), t.id},
                                    {QStringLiteral("title"), t.title()},
                                    {QStringLiteral("selected"), active && active->id == t.id},
                                    {QStringLiteral("bandKey"), QString::fromLatin1(bandKeys[int(group.band)])},
                                    {QStringLiteral("firstInBand"), first},
                                    {QStringLiteral("updatedAt"), t.updatedAt},
                                    {QStringLiteral("timeSkeleton"), threadTimeSkeleton(t.updatedAt, now)}};
                first = false;
            }
        }
        m_threads->setRows(std::move(rows));
    });
}

void ThreadListViewModel::startNew()
{
    if (m_available)
        act("Conversation not changed", [](di::Container& c) { c.notifier(threadsControllerProvider)->startNew(); });
}

void ThreadListViewModel::open(const QString& id)
{
    // The lambda holds id by reference, so it has to run before open() returns; rename() and
    // remove() rely on the same.
    if (m_available)
        act("Conversation not changed", [&](di::Container& c) { c.notifier(threadsControllerProvider)->open(id); });
}

void ThreadListViewModel::rename(const QString& id, const QString& name)
{
    if (m_available)
        act("Conversation not changed",
            [&](di::Container& c) { c.notifier(threadsControllerProvider)->rename(id, name); });
}

void ThreadListViewModel::remove(const QString& id)
{
    if (m_available)
        act("Conversation not changed", [&](di::Container& c) { c.notifier(threadsControllerProvider)->remove(id); });
}

void ThreadListViewModel::tellUnreadable()
{
    // After the current change has settled, so that the list shows what was kept as the notice comes.
    QTimer::singleShot(0, this, [self = QPointer<ThreadListViewModel>(this)] {
        // The container can be gone by the time the event loop gets here, and then there are no
        // texts to read.
        if (!self || !self->container())
            return;
        const auto l10n = self->container()->read(appLocalizationsProvider);
        AppFeedback::showDone(self, l10n->text(QStringLiteral("threadsUnreadable")));
    });
}
