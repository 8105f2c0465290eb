#include "features/production/presentation/complete_operation_view_model.h"

#include "core/design/widgets/app_feedback.h"
#include "core/logging/log_categories.h"
#include "core/outbox/pending_mutation.h"
#include "features/production/application/production_providers.h"
#include "features/production/data/production_command_repository.h"
#include "features/production/presentation/complete_operation_form.h"
#include "l10n/app_localizations.h"

#include <QQuickItem>

namespace {

std::shared_ptr<const AppLocalizations> textsOf(di::Container* container)
{
    if (container) {
        try {
            return container->read(appLocalizationsProvider);
        } catch (...) {
        }
    }
    return lookupAppLocalizations(QStringLiteral("en"));
}

}  // namespace

CompleteOperationViewModel::CompleteOperationViewModel(QObject* parent) : ViewModel(logProduction, parent) {}

QString CompleteOperationViewModel::initialQuantity(double orderQty, double completedQty) const
{
    return completeOperation::initialQuantity(orderQty, completedQty);
}

QString CompleteOperationViewModel::hintFor(const QString& qtyText) const
{
    return completeOperation::pieceRateHint(qtyText, *textsOf(container()));
}

void CompleteOperationViewModel::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

void CompleteOperationViewModel::submit(const QString& qtyText, const QString& scrapText)
{
    if (m_busy || !m_open)
        return;
    const auto texts = textsOf(container());
    m_qtyError = completeOperation::quantityError(qtyText, *texts);
    m_scrapError = completeOperation::quantityError(scrapText, *texts);
    Q_EMIT errorsChanged();
    if (!m_qtyError.isEmpty() || !m_scrapError.isEmpty() || !container())
        return;

    const double qty = completeOperation::readQuantity(qtyText).value_or(0);
    const double scrap = completeOperation::readQuantity(scrapText).value_or(0);
    setBusy(true);
    QPointer<CompleteOperationViewModel> self(this);
    // The notice goes to the window the dialog is in now: the dialog is closed when it shows.
    QPointer<QQuickItem> host = AppFeedback::hostOf(this);
    const QString workOrder = m_workOrder;
    const QString label = m_label;
    launch("Operation not completed", [self, host, workOrder, label, qty, scrap](di::Container& c) -> QCoro::Task<void> {
        QPointer<di::Container> container(&c);
        std::optional<CompleteOperationResult> result;
        std::exception_ptr error;
        bool queued = false;
        try {
            // Read at the press: the repository of the session in effect, with the run's outbox.
            const auto repository = c.read(productionCommandRepositoryProvider);
            result.emplace(co_await repository->completeOperation(label, workOrder, qty, scrap));
        } catch (const MutationQueued&) {
            queued = true;
        } catch (...) {
            error = std::current_exception();
        }
        if (!self || !self->m_open || !container)
            co_return;
        const auto texts = textsOf(container.data());
        if (error) {
            const QString text = errorMessageOf(error, *texts);
            AppFeedback::showFailure(host ? static_cast<QObject*>(host.data()) : self.data(), error);
            Q_EMIT self->told(text, true);
            self->setBusy(false);
            co_return;
        }
        const auto outcome = queued ? completeOperation::Outcome::queued(*texts)
                                    : completeOperation::Outcome::of(*result, label, *texts);
        self->m_open = false;
        AppFeedback::showDone(host ? static_cast<QObject*>(host.data()) : self.data(), outcome.notice);
        Q_EMIT self->told(outcome.notice, false);
        Q_EMIT self->closeRequested();
        if (outcome.reload) {
            container->invalidate(workOrderDetailProvider(workOrder));
            container->invalidate(workOrderOperationsProvider(workOrder));
            if (self)
                Q_EMIT self->operationCompleted();
        }
    });
}
