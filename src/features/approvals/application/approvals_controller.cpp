/*
 * Wires up the approvals inbox and carries out decisions on its actions. decide() wraps resolve()
 * and turns its outcome into a worded notice. resolve() sends the decision, records the name in
 * m_decided, removes the row through dropDecided() and invalidates what the decision made
 * outdated. m_deciding and m_decided together block a second decision on the same action, and
 * loadMore() uses m_decided again to filter rows that a late page brought back.
 */
#include "features/approvals/application/approvals_controller.h"

#include "core/api/api_providers.h"
#include "core/design/widgets/app_feedback.h"

// constinit guarantees initialization at compile time, so code that runs during static start-up
// never meets an unconstructed provider.
constinit const di::Provider<std::shared_ptr<PendingActionRepository>> pendingActionRepositoryProvider(
    u"pendingActionRepositoryProvider",
    [](di::Ref ref) { return std::make_shared<PendingActionRepository>(ref.watch(frappeClientProvider)); });

constinit const di::NotifierProvider<ApprovalFilterNotifier> approvalFilterProvider(
    u"approvalFilterProvider", [](di::Ref) { return std::make_shared<ApprovalFilterNotifier>(); },
    [](ApprovalFilterNotifier&, di::Ref) { return std::optional<PendingActionStatus>(PendingActionStatus::pending); });

QString PendingActionStatusLabel::label(PendingActionStatus status, const AppLocalizations& l10n)
{
    switch (PendingActionStatus::Value(status)) {
    case PendingActionStatus::pending: return l10n.text(QStringLiteral("approvalsStatusPending"));
    case PendingActionStatus::approved: return l10n.text(QStringLiteral("approvalsStatusApproved"));
    case PendingActionStatus::rejected: return l10n.text(QStringLiteral("approvalsStatusRejected"));
    case PendingActionStatus::expired: return l10n.text(QStringLiteral("approvalsStatusExpired"));
    }
    // A value outside the four cases reads as pending.
    return l10n.text(QStringLiteral("approvalsStatusPending"));
}

QCoro::Task<QList<PendingAction>> ApprovalsController::fetchPage(int offset, int)
{
    // Copied before the wait: the base keeps this controller alive, but not its members' values.
    const std::shared_ptr<PendingActionRepository> repository = m_repository;
    const std::optional<PendingActionStatus> filter = m_filter;
    co_return co_await repository->fetchPage(offset, filter);
}

void ApprovalsController::dropDecided()
{
    // Without a loaded list there is nothing to edit, and state().value() below must not be
    // dereferenced.
    if (m_decided.isEmpty() || !hasState() || !state().hasValue())
        return;
    const PagedList<PendingAction>& shown = *state().value();
    QList<PendingAction> kept;
    kept.reserve(shown.items.size());
    for (const PendingAction& row : shown.items)
        if (!m_decided.contains(row.name))
            kept.append(row);
    // The state is set only when a row really went, so listeners are not woken for an identical
    // list. With 20 rows shown and one of them decided, 19 are kept and the state is replaced.
    if (kept.size() != shown.items.size())
        setState(Value::data(shown.copyWith(std::move(kept))));
}

QCoro::Task<void> ApprovalsController::loadMore()
{
    // dropDecided() uses this object after the wait, so a strong reference is held until the
    // coroutine ends.
    const auto keep = weak_from_this().lock();
    co_await PagedListController<PendingAction>::loadMore();
    dropDecided();
}

// The parameters are taken by value because the coroutine reads them after suspending, when the
// caller's own objects may be gone.
QCoro::Task<bool> ApprovalsController::resolve(PendingAction action, bool approve, std::optional<QString> reason)
{
    if (m_deciding.contains(action.name) || m_decided.contains(action.name))
        co_return false;
    // Held so that the list is still edited when the provider let this controller go meanwhile
    // (its state then no longer reaches anyone, which is harmless).
    const auto keep = weak_from_this().lock();
    // Read, not watched: the repository of the session as it is now.
    std::shared_ptr<PendingActionRepository> repository = m_repository;
    if (di::Container* container = this->container())
        repository = container->read(pendingActionRepositoryProvider);

    // There is no suspension between the check at the top and this insert, so a second click
    // handled on the same thread already finds the name here.
    m_deciding.insert(action.name);
    try {
        if (approve)
            co_await repository->approve(action.name);
        else
            co_await repository->reject(action.name, reason);
    } catch (...) {
        // The name leaves m_deciding without entering m_decided, so a refused or failed decision
        // can be sent again.
        m_deciding.remove(action.name);
        throw;
    }
    m_deciding.remove(action.name);
    // Follows the removal above with no wait between them, so another call finds the name in one
    // set or the other.
    m_decided.insert(action.name);

    // The server's list shrank by this row, so the next page's offset (the rows still shown) stays
    // right: nothing is skipped and nothing comes twice.
    dropDecided();
    // Asked for again rather than kept from before the wait, as the controller may have lost its
    // container meanwhile.
    if (di::Container* container = this->container())
        container->invalidate(approvalOutdatesProvider);
    co_return true;
}

QCoro::Task<ApprovalNotice> ApprovalsController::decide(PendingAction action, bool approve,
                                                        std::optional<QString> reason)
{
    // resolve() holds its own reference only until it ends, while container() is still called on
    // this object afterwards.
    const auto keep = weak_from_this().lock();
    ApprovalNotice notice;
    try {
        // A false answer returns the untouched notice: kind Ignored, with no text and no error.
        if (!co_await resolve(action, approve, std::move(reason)))
            co_return notice;
        notice.kind = ApprovalNotice::Kind::Done;
    } catch (...) {
        notice.kind = ApprovalNotice::Kind::Failure;
        // The exception is kept as a pointer so that it can be worded below, after the catch
        // block, and passed on to the caller.
        notice.error = std::current_exception();
    }
    // Worded in the language of the moment the answer came, like every notice.
    di::Container* container = this->container();
    // Without a container there is no active language to read, so the notice is worded in English.
    const std::shared_ptr<const AppLocalizations> l10n =
        container ? container->read(appLocalizationsProvider) : std::make_shared<AppLocalizationsEn>();
    if (notice.kind == ApprovalNotice::Kind::Failure)
        notice.text = errorMessageOf(notice.error, *l10n);
    else
        notice.text = l10n->text(approve ? QStringLiteral("approvalsApproved") : QStringLiteral("approvalsRejected"));
    co_return notice;
}

constinit const di::NotifierProvider<ApprovalsController> approvalsControllerProvider(
    u"approvalsControllerProvider",
    [](di::Ref ref) {
        // Both values are watched, so a new filter or repository produces a new controller whose
        // m_deciding and m_decided start empty.
        return std::make_shared<ApprovalsController>(ref.watch(approvalFilterProvider),
                                                     ref.watch(pendingActionRepositoryProvider));
    },
    PagedListController<PendingAction>::start, di::Lifetime::KeepAlive);
