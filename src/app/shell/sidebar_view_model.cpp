/*
 * Fills three row models from the constant entry lists and refills them whenever the navigation
 * changes, so the highlight follows the current branch. A choice travels the other way: list name
 * and row index pick the entry, and the router carries it out.
 */
#include "app/shell/sidebar_view_model.h"

#include "core/logging/start_detached.h"

SidebarViewModel::SidebarViewModel(QObject* parent)
    : QObject(parent),
      m_top(new RowListModel({"labelKey", "icon", "selected"}, this)),
      m_main(new RowListModel({"labelKey", "icon", "selected"}, this)),
      m_foot(new RowListModel({"labelKey", "icon", "selected"}, this))
{
    // Fills the rows before any navigation is set, with none highlighted.
    update();
}

void SidebarViewModel::setNavigation(Navigation* navigation)
{
    if (m_navigation == navigation)
        return;
    // Without this the previous navigation would go on refreshing the rows.
    disconnect(m_connection);
    m_navigation = navigation;
    if (navigation)
        m_connection = connect(navigation, &Navigation::changed, this, &SidebarViewModel::update);
    Q_EMIT navigationChanged();
    update();
}

void SidebarViewModel::update()
{
    m_top->setRows(rows(sidebarTopEntries()));
    m_main->setRows(rows(sidebarMainEntries()));
    m_foot->setRows(rows(sidebarFootEntries()));
}

QList<QVariantMap> SidebarViewModel::rows(const QList<SidebarEntry>& entries) const
{
    // -1 when there is no navigation, which matches no entry.
    const int current = m_navigation ? m_navigation->currentBranch() : -1;
    QList<QVariantMap> out;
    for (const auto& e : entries)
        out << QVariantMap{{QStringLiteral("labelKey"), e.labelKey},
                           {QStringLiteral("icon"), int(e.icon)},
                           {QStringLiteral("selected"), isSidebarEntrySelected(e, current)}};
    return out;
}

void SidebarViewModel::choose(const QString& list, int index)
{
    // Any name other than "top" and "foot" means the main list.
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
    // Also emitted after a logged failure, but not when the choice was turned down above.
    Q_EMIT navigated();
}
