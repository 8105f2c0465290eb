#pragma once
// The application's navigation state: a top-level stack of pages beside the shell and the shell
// itself, and one stack per shell branch. Every navigation runs the redirect first. The QML view
// (NavigationHost, RouterView) only mirrors this state.

#include "core/navigation/auth_state.h"
#include "core/navigation/route_table.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <qcoro/qcorotask.h>

#include <array>
#include <functional>
#include <optional>

class Router : public QObject {
    Q_OBJECT
public:
    static constexpr int kBranchCount = 5;
    static constexpr int kRedirectLimit = 5;

    // Called once when the page leaves, with the result it was popped with (null otherwise).
    using Completion = std::function<void(const QVariant& result)>;
    // Given the asked location and its path (without query), the location to go to instead, or
    // nullopt to stay.
    using Redirect = std::function<std::optional<QString>(const QString& location, const QString& path)>;

    struct Page {
        quint64 id = 0;
        RouteMatch match;
        Completion completion;
        int returnBranch = -1;      // branch to show again when this page is popped
        int lowerShellTo = -1;      // layer position the shell returns to when this page is popped
    };
    // One entry of the top-level stack: a page, or the shell (at most one) with its branches.
    struct Layer {
        bool shell = false;
        Page page;                  // unused for the shell
        quint64 id() const { return shell ? 0 : page.id; }
    };

    explicit Router(QObject* parent = nullptr);
    ~Router() override;

    // The session's rule: restoring -> "/", signed out -> "/login" unless on an authentication
    // page, signed in -> "/chat" from an authentication page or the splash.
    static std::optional<QString> sessionRedirect(const AuthState& auth, const QString& path);

    void setRedirect(Redirect redirect) { m_redirect = std::move(redirect); }
    const AuthState& authState() const { return m_auth; }
    // Stores the session's state; when it changed, runs the redirect again (the refresh signal).
    void setAuthState(const AuthState& auth);
    // A location to open once the first restore has ended (at once when it already has).
    void setStartLocation(const QString& location);

    // Replaces the stack the location lands on (the top-level stack, or its branch's stack).
    void go(const QString& location, const QVariant& extra = {});
    // Puts the location's page on top of the current stack; `completion` fires when it leaves.
    void push(const QString& location, const QVariant& extra = {}, Completion completion = {});
    // The same, waiting for the page to leave; gives the result it was popped with.
    QCoro::Task<QVariant> pushForResult(const QString& location, const QVariant& extra = {});
    bool canPop() const;
    void pop(const QVariant& result = {});
    // The back request: pops a page, else leaves a branch root for the assistant branch. False
    // when nothing was done (the assistant root, or a lone page); the application never quits.
    bool back();
    // A page beside the shell standing alone on a signed-in run (opened first, by its location) has
    // nothing beneath it; its back control leads into the app instead: `leaveToShell` goes to the
    // assistant's branch. Sign-in pages, the splash and the not-found page never lead there.
    bool leadsToShell() const;
    void leaveToShell();
    // Shows a branch as it was left, or returns the current branch to its root without query.
    void switchBranch(int index);
    // Runs the redirect on the current location and follows it.
    void refresh();

    QString location() const;
    // Runs `action` once the location is past the splash ("/"): at once when it already is, else at
    // the first change that leaves it (the end of the restore). Never once `context` is gone.
    void whenPastSplash(QObject* context, std::function<void()> action);
    const QList<Layer>& layers() const { return m_layers; }
    const QList<Page>& branchStack(int index) const { return m_branches.at(index); }
    int currentBranch() const { return m_current; }
    bool hasShell() const { return shellIndex() >= 0; }
    bool shellOnTop() const { return !m_layers.isEmpty() && m_layers.last().shell; }
    int shellIndex() const;
    // The page that is shown.
    const Page* topPage() const;

Q_SIGNALS:
    void changed();

private:
    struct Resolved {
        QString location;
        bool redirected = false;
        QStringList failedRedirects;    // set when the redirects did not end within the limit
    };
    Resolved resolve(const QString& location) const;
    RouteMatch matchFor(const Resolved& resolved, const QVariant& extra) const;
    Page makePage(RouteMatch match, Completion completion = {});
    void clearBranches(QList<Page>& leaving);
    // Replaces `stack` by pages for `chain`, keeping the leading pages whose keys are unchanged.
    void replaceStack(QList<Page>& stack, const QList<RouteMatch>& chain, QList<Page>& leaving);
    void finish(QList<Page>& leaving, const QVariant& result = {});

    Redirect m_redirect;
    AuthState m_auth;
    std::optional<QString> m_startLocation;
    QList<Layer> m_layers;
    std::array<QList<Page>, kBranchCount> m_branches;
    int m_current = 0;
    quint64 m_nextId = 1;
};
