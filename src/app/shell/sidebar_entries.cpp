/*
 * Builds the three menu lists and turns a chosen entry into one router call picked by its kind.
 * Branch entries take their label from the app's destinations and are matched to the current
 * branch by index, while the other kinds carry their own label.
 */
#include "app/shell/sidebar_entries.h"

#include "core/navigation/app_destination.h"
#include "core/navigation/router.h"

namespace {

// `path` must be the root of a branch: its index is used on the destinations without a check.
SidebarEntry branch(const QString& path, char32_t icon)
{
    const int index = branchIndexOf(path);
    return {SidebarKind::Branch, appDestinations().at(index).labelKey, path, icon};
}

}  // namespace

const QList<SidebarEntry>& sidebarTopEntries()
{
    static const QList<SidebarEntry> entries{
        branch(QStringLiteral("/chat"), 0xE8AF),
        {SidebarKind::Action, QStringLiteral("sidebarNewChat"), {}, 0xE145},
    };
    return entries;
}

const QList<SidebarEntry>& sidebarMainEntries()
{
    // Rows are shown in this order and a choice comes back as an index into it, so the position is
    // all that identifies an entry.
    static const QList<SidebarEntry> entries{
        branch(QStringLiteral("/dashboard"), 0xE871),
        branch(QStringLiteral("/sales"), 0xEBCB),
        {SidebarKind::Page, QStringLiteral("sidebarEnquiryPipeline"), QStringLiteral("/enquiry-flow"), 0xEACD},
        branch(QStringLiteral("/tasks"), 0xE6B1),
        {SidebarKind::Link, QStringLiteral("sidebarOperations"), QStringLiteral("/dashboard/production"), 0xF049},
        branch(QStringLiteral("/profile"), 0xF20B),
        {SidebarKind::Page, QStringLiteral("sidebarItems"), QStringLiteral("/items"), 0xE1A1},
        {SidebarKind::Page, QStringLiteral("sidebarMaterials"), QStringLiteral("/materials"), 0xE72C},
        {SidebarKind::Page, QStringLiteral("sidebarHardware"), QStringLiteral("/hardware"), 0xEA59},
        {SidebarKind::Page, QStringLiteral("sidebarTeam"), QStringLiteral("/team"), 0xF233},
    };
    return entries;
}

const QList<SidebarEntry>& sidebarFootEntries()
{
    static const QList<SidebarEntry> entries{
        {SidebarKind::Page, QStringLiteral("sidebarSettings"), QStringLiteral("/settings"), 0xE8B8},
    };
    return entries;
}

bool isSidebarEntrySelected(const SidebarEntry& entry, int currentBranch)
{
    // A negative `currentBranch` stands for no branch and selects nothing.
    return entry.kind == SidebarKind::Branch && currentBranch >= 0 && branchIndexOf(entry.path) == currentBranch;
}

void chooseSidebarEntry(const SidebarEntry& entry, Router& router, const std::function<void()>& startNewChat)
{
    switch (entry.kind) {
    case SidebarKind::Action:
        // The callback may be empty; the chat branch is then shown without a new chat.
        if (startNewChat)
            startNewChat();
        router.switchBranch(branchIndexOf(QStringLiteral("/chat")));
        break;
    case SidebarKind::Branch:
        router.switchBranch(branchIndexOf(entry.path));
        break;
    case SidebarKind::Link:
        router.go(entry.path);
        break;
    case SidebarKind::Page:
        router.push(entry.path);
        break;
    }
}
