/*
 * Keeps the state of navigation: a list of layers, of which at most one is the shell, and one page
 * stack for each branch inside the shell. A requested location passes through `resolve` for
 * redirects and `matchFor` for its page; `go` then rebuilds a stack along the route's parents,
 * while `push` lays one page on top. Pages that leave are collected first, `changed` is emitted
 * when layers and stacks agree again, and only then does `finish` run the completions of those
 * pages. That order matters, because a completion may navigate again.
 */
#include "core/navigation/router.h"

#include "core/navigation/app_destination.h"

#include <qcoro/qcorosignal.h>

#include <memory>

namespace {

const QString kSplash = QStringLiteral("/");
const QString kLogin = QStringLiteral("/login");
const QString kRegister = QStringLiteral("/register");
const QString kClaim = QStringLiteral("/claim");
const QString kChat = QStringLiteral("/chat");

// Wakes a coroutine that waits for a pushed page to leave.
class PageWaiter : public QObject {
    Q_OBJECT
public:
    // Set before the signal, so that `pushForResult` notices a completion that ran while `push`
    // was still at work and does not wait for a signal already sent.
    bool done = false;
    QVariant result;
    void finish(const QVariant& r)
    {
        done = true;
        result = r;
        Q_EMIT finished();
    }
Q_SIGNALS:
    void finished();
};

}  // namespace

Router::Router(QObject* parent) : QObject(parent)
{
    // A run starts at the splash while the session is restored.
    go(kSplash);
}

Router::~Router() = default;

// Nullopt means the path may stay. Each target passes this test itself under the same state, so
// this rule ends after one redirect.
std::optional<QString> Router::sessionRedirect(const AuthState& auth, const QString& path)
{
    if (auth.restoring)
        return path == kSplash ? std::nullopt : std::optional<QString>(kSplash);
    const bool authPage = path == kLogin || path == kRegister || path == kClaim;
    if (!auth.signedIn)
        return authPage ? std::nullopt : std::optional<QString>(kLogin);
    if (authPage || path == kSplash)
        return kChat;
    return std::nullopt;
}

void Router::setAuthState(const AuthState& auth)
{
    if (auth == m_auth)
        return;
    m_auth = auth;
    // A start location waits until it is known whether the user is signed in. It is cleared before
    // `go`, so that a state change set off from there does not go to it a second time.
    if (m_startLocation && !auth.restoring) {
        const QString start = *m_startLocation;
        m_startLocation.reset();
        go(start);
        return;
    }
    refresh();
}

void Router::setStartLocation(const QString& location)
{
    if (m_auth.restoring)
        m_startLocation = location;
    else
        go(location);
}

bool Router::leadsToShell() const
{
    if (m_auth.restoring || !m_auth.signedIn || m_layers.size() != 1 || m_layers.first().shell)
        return false;
    const RouteMatch& page = m_layers.first().page.match;
    const bool authPage = page.path == kSplash || page.path == kLogin || page.path == kRegister || page.path == kClaim;
    // Route -1 rules out the not-found and error pages.
    return page.route >= 0 && !authPage;
}

void Router::leaveToShell()
{
    if (leadsToShell())
        go(kChat);
}

void Router::whenPastSplash(QObject* context, std::function<void()> action)
{
    if (location() != kSplash) {
        action();
        return;
    }
    // The handle is shared because the lambda must drop a connection that exists only after
    // `connect` returns. Disconnecting before the call lets the action navigate without being run
    // again.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(this, &Router::changed, context, [this, connection, action = std::move(action)] {
        if (location() == kSplash)
            return;
        QObject::disconnect(*connection);
        action();
    });
}

Router::Resolved Router::resolve(const QString& location) const
{
    Resolved r;
    r.location = location;
    QStringList seen{location};
    for (int count = 0;;) {
        const QString path = parseLocation(r.location).path;
        const auto next = m_redirect ? m_redirect(r.location, path) : sessionRedirect(m_auth, path);
        // A redirect to the location itself counts as leave to stay.
        if (!next || *next == r.location)
            return r;
        seen << *next;
        // Past the limit the result names the asked location again and carries the whole trail,
        // from which `matchFor` makes the error page. `redirected` can still be true then, so
        // callers look at `failedRedirects` as well.
        if (++count > kRedirectLimit) {
            r.failedRedirects = seen;
            r.location = location;
            return r;
        }
        r.location = *next;
        r.redirected = true;
    }
}

RouteMatch Router::matchFor(const Resolved& resolved, const QVariant& extra) const
{
    if (!resolved.failedRedirects.isEmpty())
        return errorMatch(resolved.location, resolved.failedRedirects);
    // The extra value belongs to the location it was given with, not to a redirect's target.
    auto match = matchLocation(resolved.location, resolved.redirected ? QVariant() : extra);
    return match ? *match : notFoundMatch(resolved.location);
}

Router::Page Router::makePage(RouteMatch match, Completion completion)
{
    Page page;
    // Each page gets a fresh id; PageListModel tells rows apart by it, so two pages of the same
    // location stay distinct.
    page.id = m_nextId++;
    page.match = std::move(match);
    page.completion = std::move(completion);
    return page;
}

int Router::shellIndex() const
{
    for (int i = 0; i < m_layers.size(); ++i) {
        if (m_layers[i].shell)
            return i;
    }
    return -1;
}

const Router::Page* Router::topPage() const
{
    if (m_layers.isEmpty())
        return nullptr;
    if (m_layers.last().shell) {
        const auto& stack = m_branches.at(m_current);
        return stack.isEmpty() ? nullptr : &stack.last();
    }
    return &m_layers.last().page;
}

QString Router::location() const
{
    const Page* page = topPage();
    return page ? page->match.location : kSplash;
}

void Router::clearBranches(QList<Page>& leaving)
{
    for (auto& stack : m_branches) {
        while (!stack.isEmpty())
            leaving << stack.takeLast();
    }
    m_current = 0;
}

void Router::replaceStack(QList<Page>& stack, const QList<RouteMatch>& chain, QList<Page>& leaving)
{
    int keep = 0;
    // Pages with equal keys keep their id and completion and only take over the new match, whose
    // query may differ. With [/orders, /orders/A] and a chain for /orders/B, `keep` stops at 1: A
    // leaves and B is made.
    while (keep < stack.size() && keep < chain.size() && stack[keep].match.key == chain[keep].key) {
        stack[keep].match = chain[keep];
        ++keep;
    }
    while (stack.size() > keep)
        leaving << stack.takeLast();
    for (int i = keep; i < chain.size(); ++i)
        stack << makePage(chain[i]);
}

void Router::finish(QList<Page>& leaving, const QVariant& result)
{
    // Callbacks may navigate again: they run once the state is whole and the view was told.
    for (int i = 0; i < leaving.size(); ++i) {
        // Only the first page in the list gets the result; others that leave with it complete with
        // null.
        if (leaving[i].completion)
            leaving[i].completion(i == 0 ? result : QVariant());
    }
}

void Router::go(const QString& location, const QVariant& extra)
{
    const RouteMatch match = matchFor(resolve(location), extra);
    const QList<RouteMatch> chain = matchChain(match);
    QList<Page> leaving;
    if (match.branch < 0) {
        QList<Page> pages;
        bool hadShell = false;
        for (const Layer& layer : std::as_const(m_layers)) {
            if (layer.shell)
                hadShell = true;
            else
                pages << layer.page;
        }
        if (hadShell) {
            // Leaving the shell ends it: its branches start afresh when it is shown again.
            while (!pages.isEmpty())
                leaving << pages.takeLast();
            clearBranches(leaving);
        }
        // Without a shell, the leading layers that the chain shares stay; after a shell was
        // removed, `pages` is empty and the whole chain is new.
        replaceStack(pages, chain, leaving);
        m_layers.clear();
        for (Page& page : pages)
            m_layers << Layer{false, std::move(page)};
    } else {
        const bool hadShell = hasShell();
        for (int i = m_layers.size() - 1; i >= 0; --i) {
            if (!m_layers[i].shell)
                leaving << m_layers[i].page;
        }
        m_layers = {Layer{true, {}}};
        if (!hadShell)
            clearBranches(leaving);
        // The covering pages are gone, so no page can hand the window back to them.
        for (auto& stack : m_branches) {
            for (Page& page : stack)
                page.lowerShellTo = -1;
        }
        // Once another branch is gone to, pages left in the old one must no longer jump, when
        // popped, to the branch that pushed them. The marks are cleared before `m_current`
        // changes, while it still names the old branch.
        if (match.branch != m_current) {
            for (Page& page : m_branches[m_current])
                page.returnBranch = -1;
            m_current = match.branch;
        }
        replaceStack(m_branches[m_current], chain, leaving);
    }
    Q_EMIT changed();
    finish(leaving);
}

void Router::push(const QString& location, const QVariant& extra, Completion completion)
{
    const Resolved resolved = resolve(location);
    if (resolved.redirected && resolved.failedRedirects.isEmpty()) {
        // The redirect sends the user elsewhere (signed out: to the sign-in page): go there like
        // any redirect does, instead of stacking a second copy of the page already shown. The
        // asked page never shows, so its completion fires at once.
        go(location, extra);
        if (completion)
            completion(QVariant());
        return;
    }
    // Unlike in `go`, no parents are built: the pages already open lie beneath. A location whose
    // redirects do not end also gets here and stacks the error page.
    RouteMatch match = matchFor(resolved, extra);
    const int branch = match.branch;
    Page page = makePage(std::move(match), std::move(completion));
    if (branch < 0) {
        m_layers << Layer{false, std::move(page)};
        Q_EMIT changed();
        return;
    }
    const int shell = shellIndex();
    const int callerBranch = shell >= 0 ? m_current : -1;
    if (shell < 0) {
        m_layers << Layer{true, {}};
        // [P] has become [P, shell]. Popping the page moves the shell to index 0, giving [shell,
        // P], so P is on top again.
        page.lowerShellTo = 0;
    } else if (shell != m_layers.size() - 1) {
        // The shell comes up over the covering pages; popping the page lowers it again.
        page.lowerShellTo = shell;
        // [shell, A, B] becomes [A, B, shell] with 0 remembered, and the pop restores the first
        // order.
        m_layers.move(shell, m_layers.size() - 1);
    }
    auto& stack = m_branches[branch];
    if (branch != m_current) {
        for (Page& p : m_branches[m_current])
            p.returnBranch = -1;
        m_current = branch;
        // The page remembers where it came from: pushed from branch 2 into branch 3, its pop shows
        // branch 2 again.
        if (callerBranch >= 0)
            page.returnBranch = callerBranch;
    }
    // A branch opened by a push starts at its root, so the pushed page always has a way back
    // (also a root with a query, such as a filtered list pushed from a page beside the shell).
    if (stack.isEmpty())
        stack << makePage(branchRootMatch(branch));
    stack << std::move(page);
    Q_EMIT changed();
}

QCoro::Task<QVariant> Router::pushForResult(const QString& location, const QVariant& extra)
{
    auto waiter = std::make_shared<PageWaiter>();
    push(location, extra, [waiter](const QVariant& result) { waiter->finish(result); });
    if (!waiter->done)
        co_await qCoro(waiter.get(), &PageWaiter::finished);
    co_return waiter->result;
}

bool Router::canPop() const
{
    if (m_layers.isEmpty())
        return false;
    // With the shell on top only the current branch counts, and its last page stays, even if other
    // layers lie beneath the shell.
    if (m_layers.last().shell)
        return m_branches.at(m_current).size() > 1;
    return m_layers.size() > 1;
}

void Router::pop(const QVariant& result)
{
    if (!canPop())
        return;
    QList<Page> leaving;
    if (!m_layers.last().shell) {
        leaving << m_layers.takeLast().page;
    } else {
        Page page = m_branches[m_current].takeLast();
        if (page.returnBranch >= 0 && page.returnBranch != m_current) {
            m_current = page.returnBranch;
            if (m_branches[m_current].isEmpty())
                m_branches[m_current] << makePage(branchRootMatch(m_current));
        }
        // The index is clamped because layers may have left since the page was pushed.
        if (page.lowerShellTo >= 0 && m_layers.size() > 1)
            m_layers.move(m_layers.size() - 1, qMin(page.lowerShellTo, int(m_layers.size() - 1)));
        leaving << std::move(page);
    }
    Q_EMIT changed();
    finish(leaving, result);
}

bool Router::back()
{
    if (canPop()) {
        pop();
        return true;
    }
    // At the root of another branch, back leads to branch 0 first; false tells the caller that
    // nothing was done.
    if (shellOnTop() && m_current != 0) {
        switchBranch(0);
        return true;
    }
    return false;
}

void Router::switchBranch(int index)
{
    if (index < 0 || index >= kBranchCount)
        return;
    const QString root = appDestinations().at(index).path;
    const Resolved resolved = resolve(root);
    // `go` builds a missing shell and follows redirects, which the direct switch below does not
    // do.
    if (!hasShell() || resolved.redirected || !resolved.failedRedirects.isEmpty()) {
        go(root);
        return;
    }
    QList<Page> leaving;
    if (index == m_current) {
        // Choosing the current branch again cuts its stack back to the root page; another branch
        // shows its stack as it was left.
        replaceStack(m_branches[index], {branchRootMatch(index)}, leaving);
    } else {
        for (Page& p : m_branches[m_current])
            p.returnBranch = -1;
        m_current = index;
        if (m_branches[index].isEmpty())
            m_branches[index] << makePage(branchRootMatch(index));
    }
    Q_EMIT changed();
    finish(leaving);
}

void Router::refresh()
{
    // Only the location on top is checked. When a session ends on "/orders/A", `sessionRedirect`
    // sends it to "/login" and `go` follows; a location that may stay leaves the state untouched.
    const QString current = location();
    const Resolved resolved = resolve(current);
    if (resolved.redirected || !resolved.failedRedirects.isEmpty())
        go(current);
}

#include "router.moc"
