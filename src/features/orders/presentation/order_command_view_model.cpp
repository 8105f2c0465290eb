/*
 * Runs one order command per press and reports its end through signals. `press()` starts
 * `pressNow()` detached, which hands `sendCommand` the command, an answer handler and a refusal
 * handler. An answer or a queued command goes through `tell()`, a refusal emits `failure`, and
 * both finish with `endSending()`. The two button types differ only in the send function and the
 * queued outcome they pass to the constructor.
 */
#include "features/orders/presentation/order_command_view_model.h"

#include "core/api/frappe_exception.h"
#include "core/logging/log_categories.h"
#include "core/logging/start_detached.h"
#include "core/presentation/async_state.h"
#include "features/orders/application/order_commands.h"
#include "l10n/app_localizations.h"

#include <QPointer>

namespace {

// Each holds its command function for the whole call: a session change may replace the provider's
// copy meanwhile.
QCoro::Task<OrderCommandOutcome> sendStart(di::Container& container, QString order,
                                           std::shared_ptr<const AppLocalizations> l10n)
{
    const OrderProductionStarter start = container.read(orderProductionStarterProvider);
    // The container reference is not used after this wait, and `order` and `l10n` are by-value
    // parameters that the coroutine's frame keeps alive.
    const StartProductionResult result = co_await start(order);
    co_return OrderCommandOutcome::ofStart(result, order, *l10n);
}

QCoro::Task<OrderCommandOutcome> sendDelivery(di::Container& container, QString order,
                                              std::shared_ptr<const AppLocalizations> l10n)
{
    const OrderDeliveryCreator create = container.read(orderDeliveryCreatorProvider);
    const DeliveryResult result = co_await create(order);
    co_return OrderCommandOutcome::ofDelivery(result, *l10n);
}

}  // namespace

OrderCommandViewModel::OrderCommandViewModel(Send send, Queued queued, QObject* parent)
    : DialogViewModel(logSales, parent), m_send(std::move(send)), m_queued(queued)
{
}

void OrderCommandViewModel::setOrderName(const QString& name)
{
    if (name == m_orderName)
        return;
    // A command already running is not affected, since `pressNow()` works on its own copy of the
    // name.
    m_orderName = name;
    Q_EMIT orderNameChanged();
}

void OrderCommandViewModel::press()
{
    if (busy() || m_orderName.isEmpty() || !container())
        return;
    QPointer<OrderCommandViewModel> self(this);
    startDetached(category(), "Order command not sent", [self]() -> QCoro::Task<void> {
        if (self)
            co_await self->pressNow();
    });
}

QCoro::Task<void> OrderCommandViewModel::pressNow()
{
    if (m_orderName.isEmpty())
        co_return;
    // Everything the answer needs is taken at the press: the view model may be gone by then.
    const QString order = m_orderName;
    const std::shared_ptr<const AppLocalizations> pressed = language();
    // Captures copies and not `this`, so the command can run to its end after the view model is
    // gone.
    WorkFor<OrderCommandOutcome> command = [send = m_send, order, pressed](di::Container& c) {
        return send(c, order, pressed);
    };
    // No answer means the outbox kept the command, so the queued words are told instead. This
    // handler captures `this` and must run only while the view model exists.
    Answered<OrderCommandOutcome> answered = [this, pressed, queued = m_queued](std::optional<OrderCommandOutcome> answer) {
        tell(answer ? *answer : queued(*pressed));
    };
    // Logged before the signal goes out, because a handler of `failure` may delete this object.
    Refused refused = [this](const std::exception_ptr& error) {
        logFailure(category(), "Order command refused", error, QtInfoMsg);
        QPointer<OrderCommandViewModel> self(this);
        Q_EMIT failure(::errorText(error), AsyncState::kindName(error));
        // A handler may have taken the button off the screen.
        if (self)
            endSending();
    };
    auto sending = sendCommand<OrderCommandOutcome>(std::move(command), std::move(answered), std::move(refused));
    co_await std::move(sending);
}

void OrderCommandViewModel::tell(const OrderCommandOutcome& outcome)
{
    QPointer<OrderCommandViewModel> self(this);
    Q_EMIT notice(outcome.notice);
    // Each signal can run a handler that deletes this object, so `self` is tested again before
    // each further step. `outcome` belongs to the caller and outlives that.
    if (self && outcome.dialog)
        Q_EMIT dialog(outcome.dialog->title, outcome.dialog->message, outcome.dialog->lines);
    if (self && outcome.reload)
        Q_EMIT done();
    // A handler above may have taken the button off the screen.
    if (self)
        endSending();
}

StartProductionViewModel::StartProductionViewModel(QObject* parent)
    : OrderCommandViewModel(sendStart, &OrderCommandOutcome::startQueued, parent)
{
}

// The queued outcome of a delivery sets `reload`, so `done` is emitted even when the command only
// waits; a queued start emits just the notice.
CreateDeliveryViewModel::CreateDeliveryViewModel(QObject* parent)
    : OrderCommandViewModel(sendDelivery, &OrderCommandOutcome::deliveryQueued, parent)
{
}
