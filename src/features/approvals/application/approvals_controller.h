#pragma once
// The approvals inbox's state in the container: the status it lists (always "Pending"), the
// repository over the session's client, and the paged list of actions with the decision on one of
// them, after which the action leaves the list and the dashboard summary is read again.
//
//   auto inbox = container.notifier(approvalsControllerProvider);
//   const ApprovalNotice notice = co_await inbox->decide(action, true, std::nullopt);  // "Approved"

#include "core/di/container.h"
#include "core/pagination/paged_list_controller.h"
#include "features/approvals/data/pending_action_repository.h"
#include "features/approvals/domain/pending_action.h"
#include "l10n/app_localizations.h"

#include <QSet>
#include <exception>
#include <memory>
#include <optional>

// Rebuilt with the client (sign-in, sign-out, another server), and with it the list.
extern const di::Provider<std::shared_ptr<PendingActionRepository>> pendingActionRepositoryProvider;

// The status the inbox lists; none would mean every status. Starts at pending and nothing changes it.
class ApprovalFilterNotifier : public di::Notifier<std::optional<PendingActionStatus>> {};
extern const di::NotifierProvider<ApprovalFilterNotifier> approvalFilterProvider;

// The outcome of a decision as the inbox tells it, worded in the language active when it ended.
struct ApprovalNotice {
    enum class Kind {
        Done,     // "Approved" or "Rejected"
        Failure,  // the server's refusal (its own message) or the general failure text
        Ignored,  // a decision on this action was already sent: nothing was sent, nothing to show
    };
    Kind kind = Kind::Ignored;
    QString text;
    std::exception_ptr error;
};

// The label of a status chip: "Pending", "Approved", "Rejected", "Expired".
struct PendingActionStatusLabel {
    static QString label(PendingActionStatus status, const AppLocalizations& l10n);
};

class ApprovalsController : public PagedListController<PendingAction> {
public:
    ApprovalsController(std::optional<PendingActionStatus> filter, std::shared_ptr<PendingActionRepository> repository)
        : m_filter(filter), m_repository(std::move(repository)) {}

    const std::optional<PendingActionStatus>& filter() const { return m_filter; }

    // Approves the action, or rejects it with the reason (trimmed; blank sends none). Once the
    // server agreed the action leaves the shown list (paging flags unchanged) and the dashboard
    // summary is read again; a refusal is thrown on and changes nothing. Answers false, sending
    // nothing, for an action this list already sent a decision on (a second click while the first
    // is on its way, or after it succeeded).
    QCoro::Task<bool> resolve(PendingAction action, bool approve, std::optional<QString> reason);

    // `resolve` as the inbox shows it: never throws; a FrappeException (or any other exception)
    // becomes a failure notice with its text.
    QCoro::Task<ApprovalNotice> decide(PendingAction action, bool approve, std::optional<QString> reason);

    // True while a decision on the action is on its way: its card's buttons stay disabled.
    bool isDeciding(const QString& name) const { return m_deciding.contains(name); }

    // The base's paging, then any action decided while the page was on its way is taken out again
    // (the page was appended to the rows as they were when it was asked for).
    QCoro::Task<void> loadMore();

protected:
    // The repository always asks for 20 rows, which is also this list's page size.
    QCoro::Task<QList<PendingAction>> fetchPage(int offset, int limit) override;

private:
    // Takes the decided actions out of the shown rows, keeping the paging flags.
    void dropDecided();

    std::optional<PendingActionStatus> m_filter;
    std::shared_ptr<PendingActionRepository> m_repository;
    QSet<QString> m_deciding;  // decisions on their way
    QSet<QString> m_decided;   // decisions the server agreed to
};

// Kept for the session; made anew (from the first page) when the session or the filter changes.
extern const di::NotifierProvider<ApprovalsController> approvalsControllerProvider;

// What a decision puts out of date, invalidated after each one: the dashboard summary, whose
// figures count the pending actions (joined in app/composition.cpp).
extern const di::ProviderBase& approvalOutdatesProvider;
