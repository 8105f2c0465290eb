#pragma once
// The sidebar's menu: three constant lists of entries and what choosing one does to the router.
// Every user sees every entry; nothing depends on the user's position or rights.

#include <QList>
#include <QString>

#include <functional>

class Router;

enum class SidebarKind {
    Branch,     // switches to the branch whose root is `path`
    Link,       // goes to `path`, replacing the stack it lands on
    Page,       // pushes `path` over the shell (back returns)
    Action,     // starts a new chat, then shows the assistant branch
};

struct SidebarEntry {
    SidebarKind kind = SidebarKind::Branch;
    QString labelKey;       // localisation key of the label
    QString path;           // empty for the action
    char32_t icon = 0;      // Material Symbols Rounded code point
    bool operator==(const SidebarEntry&) const = default;
};

const QList<SidebarEntry>& sidebarTopEntries();
const QList<SidebarEntry>& sidebarMainEntries();
const QList<SidebarEntry>& sidebarFootEntries();

// Only a branch entry is ever highlighted: the one whose branch is current.
bool isSidebarEntrySelected(const SidebarEntry& entry, int currentBranch);

// Carries out the choice on the router. `startNewChat` runs before the assistant branch is shown.
// Choosing the current branch returns it to its root; another branch is shown as it was left.
void chooseSidebarEntry(const SidebarEntry& entry, Router& router, const std::function<void()>& startNewChat);
