/*
 * Drives the import of a specification file through one immutable-style state that is replaced by
 * copyWith at each step. loadFile stores the file and asks the repository to inspect it;
 * importSpecification sends the stored bytes with the sales order. Both suspend while the
 * repository works, so they note the counters beforehand and compare them afterwards, and an
 * outdated answer changes nothing. situationOf derives what the screen shows from the resulting
 * state.
 */
#include "features/bazis/application/bazis_controller.h"

#include "core/api/frappe_exception.h"
#include "features/bazis/data/bazis_repository.h"

BazisScreenState BazisScreenState::copyWith(const BazisScreenStateChange& change) const
{
    BazisScreenState next = *this;
    if (change.filename)
        next.filename = change.filename;
    if (change.fileBytes)
        next.fileBytes = change.fileBytes;
    // The flag is an optional bool: none leaves the field alone, while a given false switches it
    // off.
    if (change.isInspecting)
        next.isInspecting = *change.isInspecting;
    if (change.inspectResult)
        next.inspectResult = change.inspectResult;
    if (change.inspectError)
        next.inspectError = change.inspectError;
    if (change.isImporting)
        next.isImporting = *change.isImporting;
    if (change.importResult)
        next.importResult = change.importResult;
    if (change.importError)
        next.importError = change.importError;
    if (change.salesOrder)
        next.salesOrder = change.salesOrder;
    // The clear flags come after the values, so a flag wins when both are given for one field.
    if (change.clearInspectResult)
        next.inspectResult.reset();
    if (change.clearImportResult)
        next.importResult.reset();
    if (change.clearErrors) {
        next.inspectError.reset();
        next.importError.reset();
    }
    return next;
}

// The order of the tests matters: after an import both results are held, and importResult has to
// win. A failed import leaves inspectResult in place and so returns to preview; a failed
// inspection returns to choosing.
BazisSituation situationOf(const BazisScreenState& state)
{
    if (state.importResult)
        return BazisSituation::imported;
    if (state.inspectResult)
        return state.isImporting ? BazisSituation::importing : BazisSituation::preview;
    return state.isInspecting ? BazisSituation::inspecting : BazisSituation::choosing;
}

BazisScreenState BazisController::build(di::Ref)
{
    return BazisScreenState{};
}

std::shared_ptr<BazisRepository> BazisController::repository() const
{
    return ref().read(bazisRepositoryProvider);
}

void BazisController::setSalesOrder(std::optional<QString> salesOrder)
{
    if (!salesOrder || salesOrder == state().salesOrder)
        return;
    setState(state().copyWith({.salesOrder = std::move(salesOrder)}));
}

QCoro::Task<void> BazisController::loadFile(QByteArray bytes, QString fileName)
{
    // The controller may be released during the await, so what follows it goes through this weak
    // pointer and not through this.
    const std::weak_ptr<BazisController> self = weak_from_this();
    const quint64 file = ++m_file;
    setState(state().copyWith({.filename = fileName,
                               .fileBytes = bytes,
                               .isInspecting = true,
                               .clearInspectResult = true,
                               .clearImportResult = true,
                               .clearErrors = true}));
    std::optional<BazisInspectResult> answer;
    QString failure;
    try {
        // Read inside the try, so a failure to get the repository also ends as inspectError. The
        // local pointer keeps the repository alive during the await.
        const std::shared_ptr<BazisRepository> repo = repository();
        // The arguments can be moved because the state took its own copies above.
        QCoro::Task<BazisInspectResult> inspect = repo->inspectSpecification(std::move(bytes), std::move(fileName));
        answer = co_await std::move(inspect);
    } catch (...) {
        failure = errorText(std::current_exception());
    }
    const std::shared_ptr<BazisController> alive = self.lock();
    // If file A took count 1 and file B then took 2, A's late answer finds 2 instead of 1 and is
    // dropped, leaving B's state untouched.
    if (!alive || alive->m_file != file)
        co_return;
    if (answer)
        alive->setState(alive->state().copyWith({.isInspecting = false, .inspectResult = std::move(answer)}));
    else
        alive->setState(alive->state().copyWith({.isInspecting = false, .inspectError = failure}));
}

QCoro::Task<void> BazisController::importSpecification()
{
    // This check is what allows fileBytes and filename to be dereferenced below.
    if (!state().hasFile())
        co_return;
    const std::weak_ptr<BazisController> self = weak_from_this();
    // The file count is only noted, not raised, as an import belongs to the file already loaded;
    // the import count is raised so that a newer import outdates this one.
    const quint64 file = m_file;
    const quint64 import = ++m_import;
    const QByteArray bytes = *state().fileBytes;
    const QString fileName = *state().filename;
    const std::optional<QString> salesOrder = state().salesOrder;
    // inspectResult stays, which makes situationOf report importing; the old importResult must go,
    // or it would still report imported.
    setState(state().copyWith({.isImporting = true, .clearImportResult = true, .clearErrors = true}));
    std::optional<BazisImportResult> answer;
    QString failure;
    try {
        const std::shared_ptr<BazisRepository> repo = repository();
        QCoro::Task<BazisImportResult> send = repo->importSpecification(bytes, fileName, salesOrder);
        answer = co_await std::move(send);
    } catch (...) {
        failure = errorText(std::current_exception());
    }
    const std::shared_ptr<BazisController> alive = self.lock();
    // With two imports of one file, the first holds 1 and finds 2, so only the second may end the
    // importing state.
    if (!alive || alive->m_file != file || alive->m_import != import)
        co_return;
    if (answer)
        alive->setState(alive->state().copyWith({.isImporting = false, .importResult = std::move(answer)}));
    else
        alive->setState(alive->state().copyWith({.isImporting = false, .importError = failure}));
}

void BazisController::reset()
{
    // Raising the file count is enough to outdate both a running inspection and a running import,
    // since both compare it.
    ++m_file;
    BazisScreenState initial;
    initial.salesOrder = state().salesOrder;
    setState(std::move(initial));
}

// constinit guarantees constant initialisation, so other static objects can use the provider
// whatever the order of their start-up.
constinit const di::NotifierProvider<BazisController> bazisControllerProvider(
    u"bazisControllerProvider", [](di::Ref) { return std::make_shared<BazisController>(); },
    [](BazisController& controller, di::Ref ref) { return controller.build(ref); }, di::Lifetime::AutoDispose);
