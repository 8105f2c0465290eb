#include "features/orders/presentation/order_installation_view_model.h"

#include "core/logging/log_categories.h"
#include "features/orders/application/order_detail_controller.h"
#include "features/orders/application/order_installation_controller.h"
#include "l10n/app_localizations.h"

OrderInstallationViewModel::OrderInstallationViewModel(QObject* parent) : StaffAssignmentViewModel(logSales, parent) {}

void OrderInstallationViewModel::followOrder()
{
    m_installation.reset();
    m_perDelivered.reset();
    m_failed = false;
    if (!hasOrderToRead()) {
        rebuild();
        return;
    }
    // The page reads the order and keeps it; only its delivered share is needed here.
    followForOrder(orderDetailProvider, [this](const di::AsyncValue<SalesOrder>& next) {
        if (next.hasValue())
            m_perDelivered = next.value()->perDelivered;
        rebuild();
    });
    followRead(orderInstallationProvider, "Installation not read again",
               [this](const di::AsyncValue<OrderInstallation>& next) {
                   // A reload keeps the card; a failure with nothing shown, or a first read, replaces it.
                   if (next.hasValue() && !next.hasError())
                       m_installation = *next.value();
                   m_failed = next.hasError();
                   rebuild();
               });
}

void OrderInstallationViewModel::rebuild()
{
    // The card shows once the installation and the order's delivered share are both read.
    const AsyncState::Facts facts{.hasValue = m_installation && m_perDelivered && l10n(), .hasError = m_failed};
    if (AsyncState::decide(facts) == QLatin1String("content"))
        m_content = OrderInstallationContent::of(*m_installation, *m_perDelivered, now(), *l10n(), staffList());
    // The form and its notice belong to the card: its loading or error view drops them.
    setPhase(facts);
    Q_EMIT installationChanged();
}

namespace {

// Its arguments live in the coroutine's own frame, whatever becomes of the caller.
QCoro::Task<void> scheduleInstallation(std::shared_ptr<OrderInstallationActionsController> actions, QString day,
                                       QString installer, QString order)
{
    co_await actions->schedule(std::move(day), std::move(installer), std::move(order));
}

QCoro::Task<void> completeInstallation(std::shared_ptr<OrderInstallationActionsController> actions,
                                       std::optional<QString> notes, QString order)
{
    co_await actions->complete(std::move(notes), std::move(order));
}

}  // namespace

ViewModel::Work OrderInstallationViewModel::send(const QString& member, const QString& isoDay)
{
    return [member, isoDay, order = orderName()](di::Container& c) {
        return scheduleInstallation(c.read(orderInstallationActionsProvider), isoDay, member, order);
    };
}

void OrderInstallationViewModel::complete(const QString& notes)
{
    if (m_busy || phase() != QLatin1String("content") || m_content.body != QLatin1String("scheduled"))
        return;
    launchAction(
        "Installation not completed", m_busy, m_error, [this] { Q_EMIT changed(); },
        [notes = completionNotes(notes), order = orderName()](di::Container& c) {
            return completeInstallation(c.read(orderInstallationActionsProvider), notes, order);
        });
}
