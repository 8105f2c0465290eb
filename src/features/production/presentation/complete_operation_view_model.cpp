/*
 * Takes one completion from the press of the button to the closing of the dialog. submit checks
 * both texts and starts complete, which gives sendCommand a write, a handler for the answer and a
 * handler for an error. An answer, or none because the command was queued, closes the dialog; an
 * error leaves it open for another try. m_open ties these together: once it is false, submit and
 * both handlers do nothing.
 */
#include "features/production/presentation/complete_operation_view_model.h"

#include "core/design/widgets/app_feedback.h"
#include "core/logging/log_categories.h"
#include "core/presentation/failure_text.h"
#include "features/production/application/production_providers.h"
#include "features/production/data/production_command_repository.h"
#include "features/production/presentation/complete_operation_form.h"
#include "l10n/app_localizations.h"

#include <QQuickItem>

CompleteOperationViewModel::CompleteOperationViewModel(QObject* parent) : DialogViewModel(logProduction, parent) {}

QString CompleteOperationViewModel::initialQuantity(double orderQty, double completedQty) const
{
    return completeOperation::initialQuantity(orderQty, completedQty);
}

QString CompleteOperationViewModel::hintFor(const QString& qtyText) const
{
    return completeOperation::pieceRateHint(qtyText, l10n());
}

void CompleteOperationViewModel::submit(const QString& qtyText, const QString& scrapText)
{
    if (busy() || !m_open)
        return;
    // Both texts are checked before the return below, so two wrong fields show their errors
    // together; a field that is now right has its old error replaced by an empty text.
    m_qtyError = completeOperation::quantityError(qtyText, l10n());
    m_scrapError = completeOperation::quantityError(scrapText, l10n());
    Q_EMIT errorsChanged();
    if (!m_qtyError.isEmpty() || !m_scrapError.isEmpty() || !container())
        return;

    // The fallback to 0 is not reached: both texts have just passed quantityError, which uses the
    // same reader.
    const double qty = completeOperation::readQuantity(qtyText).value_or(0);
    const double scrap = completeOperation::readQuantity(scrapText).value_or(0);
    // The pointer turns null when this object is destroyed, so a task that starts after that sends
    // nothing.
    QPointer<CompleteOperationViewModel> self(this);
    startDetached(category(), "Operation not completed", [self, qty, scrap]() -> QCoro::Task<void> {
        if (self)
            co_await self->complete(qty, scrap);
    });
}

QCoro::Task<void> CompleteOperationViewModel::complete(double qty, double scrap)
{
    // The notice goes to the window the dialog is in now: the dialog is closed when it shows.
    QPointer<QQuickItem> host = AppFeedback::hostOf(this);
    // Copied so that the write, the notice and the invalidation speak of the same operation even
    // if QML changes the properties meanwhile.
    const QString workOrder = m_workOrder;
    const QString label = m_label;
    WorkFor<CompleteOperationResult> write = [workOrder, label, qty,
                                              scrap](di::Container& c) -> QCoro::Task<CompleteOperationResult> {
        // Read at the press: the repository of the session in effect, with the run's outbox.
        const auto repository = c.read(productionCommandRepositoryProvider);
        // Both texts are QString, so mind the order: the label first, then the work order.
        auto task = repository->completeOperation(label, workOrder, qty, scrap);
        co_return co_await std::move(task);
    };
    // Both say nothing once the dialog has gone away.
    Answered<CompleteOperationResult> answered = [this, host, workOrder,
                                                  label](std::optional<CompleteOperationResult> answer) {
        // Held apart from this object, because the invalidation below still has to run if a signal
        // handler destroys the view model.
        QPointer<di::Container> container(this->container());
        if (!m_open || !container)
            return;
        const auto outcome = answer ? completeOperation::Outcome::of(*answer, label, l10n())
                                    : completeOperation::Outcome::queued(l10n());
        // Busy stays on: the dialog closes.
        m_open = false;
        // The notice and each signal can run code that destroys this object, so the pointer is
        // checked again before every emit.
        QPointer<CompleteOperationViewModel> self(this);
        AppFeedback::showDone(host ? static_cast<QObject*>(host.data()) : this, outcome.notice);
        if (self)
            Q_EMIT told(outcome.notice, false);
        if (self)
            Q_EMIT closeRequested();
        // The providers are invalidated before operationCompleted goes out, so whoever reads again
        // on that signal does not get the old values.
        if (outcome.reload && container) {
            container->invalidate(workOrderDetailProvider(workOrder));
            container->invalidate(workOrderOperationsProvider(workOrder));
            if (self)
                Q_EMIT operationCompleted();
        }
    };
    Refused refused = [this, host](const std::exception_ptr& error) {
        if (!m_open || !container())
            return;
        // Made before the notice is shown, while this object and its localizations are certain to
        // exist.
        const QString text = errorMessageOf(error, l10n());
        QPointer<CompleteOperationViewModel> self(this);
        AppFeedback::showFailure(host ? static_cast<QObject*>(host.data()) : this, error);
        if (self)
            Q_EMIT told(text, true);
        // Ends the busy state, which the answer handler leaves on; m_open is still true, so the
        // user can submit again.
        if (self)
            endSending();
    };
    auto sending = sendCommand<CompleteOperationResult>(std::move(write), std::move(answered), std::move(refused));
    co_await std::move(sending);
}
