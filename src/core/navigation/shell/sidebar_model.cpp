/*
 * Turns the static sidebar entry lists into QML rows and carries a chosen row out on the router.
 * Rows are built afresh on each read, and a change in the navigation is passed on as
 * entriesChanged so that QML reads the highlights again. A choice travels back as a list name and
 * an index into that same list.
 */
#include "core/navigation/shell/sidebar_model.h"

#include "core/logging/start_detached.h"

void SidebarModel::setNavigation(Navigation* navigation)
{
    if (m_navigation == navigation)
        return;
    // Without this, the previous navigation would go on triggering entriesChanged here.
    disconnect(m_connection);
    m_navigation = navigation;
    if (navigation)
        m_connection = connect(navigation, &Navigation::changed, this, &SidebarModel::entriesChanged);
    Q_EMIT navigationChanged();
    Q_EMIT entriesChanged();
}

QVariantList SidebarModel::rows(const QList<SidebarEntry>& entries) const
{
    // With no navigation, -1 stands in for the branch index.
    const int current = m_navigation ? m_navigation->currentBranch() : -1;
    QVariantList out;
    for (const auto& e : entries)
        out << QVariantMap{{QStringLiteral("labelKey"), e.labelKey},
                           {QStringLiteral("icon"), int(e.icon)},
                           {QStringLiteral("selected"), isSidebarEntrySelected(e, current)}};
    return out;
}

void SidebarModel::choose(const QString& list, int index)
{
    // A list name other than "top" or "foot" selects the main entries.
    const auto& entries = list == QLatin1String("top")    ? sidebarTopEntries()
                          : list == QLatin1String("foot") ? sidebarFootEntries()
                                                          : sidebarMainEntries();
    if (index < 0 || index >= entries.size() || !m_navigation || !m_navigation->router())
        return;
    // Called from a QML handler: nothing may escape.
    try {
        chooseSidebarEntry(entries.at(index), *m_navigation->router(), [this] { Q_EMIT newChatRequested(); });
    } catch (...) {
        logFailure(logNavigation, "Sidebar navigation failed", std::current_exception(), QtWarningMsg);
    }
    Q_EMIT navigated();
}
