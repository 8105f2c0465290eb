#include "features/orders/presentation/order_installation_view_model.h"

#include "core/logging/log_categories.h"
#include "core/time/clock.h"
#include "features/orders/application/order_detail_controller.h"
#include "features/orders/application/order_installation_controller.h"
#include "l10n/app_localizations.h"

OrderInstallationViewModel::OrderInstallationViewModel(QObject* parent)
    : StaffAssignmentViewModel(logSales, parent), m_state(new AsyncState(this))
{
}

void OrderInstallationViewModel::setOrderName(const QString& name)
{
    if (name == m_orderName)
        return;
    m_orderName = name;
    Q_EMIT orderNameChanged();
    if (m_started)
        followOrder();
}

void OrderInstallationViewModel::started()
{
    StaffAssignmentViewModel::started();
    m_started = true;
    if (!container())
        return;
    follow(clockProvider, [this](const Clock& clock) {
        m_now = clock();
        rebuild();
    });
    followOrder();
}

void OrderInstallationViewModel::followOrder()
{
    m_orderSubscription = {};
    m_installationSubscription = {};
    m_installation.reset();
    m_perDelivered.reset();
    m_failed = false;
    if (!container() || m_orderName.isEmpty()) {
        rebuild();
        return;
    }
    // The page reads the order and keeps it; only its delivered share is needed here.
    m_orderSubscription = subscribe(orderDetailProvider(m_orderName), [this](const di::AsyncValue<SalesOrder>& next) {
        if (next.hasValue())
            m_perDelivered = next.value()->perDelivered;
        rebuild();
    });
    m_installationSubscription =
        subscribe(orderInstallationProvider(m_orderName), [this](const di::AsyncValue<OrderInstallation>& next) {
            m_state->set(next);
            // A reload keeps the card; a failure with nothing shown, or a first read, replaces it.
            if (next.hasValue() && !next.hasError())
                m_installation = *next.value();
            m_failed = next.hasError();
            rebuild();
        });
}

void OrderInstallationViewModel::rebuild()
{
    QString phase = QStringLiteral("loading");
    if (m_failed)
        phase = QStringLiteral("error");
    else if (m_installation && m_perDelivered && l10n())
        phase = QStringLiteral("content");
    if (phase == QLatin1String("content"))
        m_content = OrderInstallationContent::of(*m_installation, *m_perDelivered, m_now, *l10n());
    if (phase != m_phase) {
        m_phase = phase;
        // The form and its notice belong to the card: its loading or error view drops them.
        if (phase != QLatin1String("content"))
            resetForm();
    }
    Q_EMIT installationChanged();
}

void OrderInstallationViewModel::retry()
{
    const QString name = m_orderName;
    if (name.isEmpty())
        return;
    act("Installation not read again", [name](di::Container& c) { c.invalidate(orderInstallationProvider(name)); });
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
    return [member, isoDay, order = m_orderName](di::Container& c) {
        return scheduleInstallation(c.read(orderInstallationActionsProvider), isoDay, member, order);
    };
}

void OrderInstallationViewModel::complete(const QString& notes)
{
    if (m_busy || m_phase != QLatin1String("content") || m_content.body != QLatin1String("scheduled"))
        return;
    launchAction(
        "Installation not completed", m_busy, m_error, [this] { Q_EMIT changed(); },
        [notes = completionNotes(notes), order = m_orderName](di::Container& c) {
            return completeInstallation(c.read(orderInstallationActionsProvider), notes, order);
        });
}
