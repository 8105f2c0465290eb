/*
 * Follows the order's design for the card and sends the card's actions. `followOrder()` stores
 * each good read in `m_design`, and `rebuild()` turns it into `m_content`, which the properties
 * read after `designChanged`. Accepting and attaching go through `launchAction`, while `send()`
 * only builds the work for the assignment form of the base class.
 */
#include "features/orders/presentation/order_design_view_model.h"

#include "core/logging/log_categories.h"
#include "core/navigation/route_paths.h"
#include "core/presentation/failure_text.h"
#include "features/orders/application/order_design_controller.h"
#include "l10n/app_localizations.h"


OrderDesignViewModel::OrderDesignViewModel(QObject* parent) : StaffAssignmentViewModel(logSales, parent) {}

void OrderDesignViewModel::followOrder()
{
    // Dropped at once, so that a rebuild before the first answer cannot use the design of the
    // order followed before.
    m_design.reset();
    setPhase({.loading = true});
    // Without an order to read nothing is followed, and the loading phase set above stays.
    if (!hasOrderToRead()) {
        rebuild();
        return;
    }
    followRead(orderDesignProvider, "Design not read again", [this](const di::AsyncValue<OrderDesign>& next) {
        // A reload keeps the card and its form; a failure or a first read shows in their place.
        if (next.hasValue() && !next.hasError())
            m_design = *next.value();
        // Set for each answer, even one that left `m_design` as it was, and before `rebuild()`, so
        // handlers of `designChanged` find the new phase.
        setPhase(AsyncState::factsOf(next));
        rebuild();
    });
}

void OrderDesignViewModel::rebuild()
{
    // Without a design or texts the last content stays, though the signal still goes out. Lateness
    // and the designer's name are as fresh as the last rebuild.
    if (m_design && l10n())
        m_content = OrderDesignContent::of(*m_design, now(), *l10n(), staffList());
    Q_EMIT designChanged();
}

QString OrderDesignViewModel::defaultFileName() const { return defaultDrawingFileName(orderName()); }

QString OrderDesignViewModel::bazisImportPath() const { return Routes::bazisImport(orderName()); }

QString OrderDesignViewModel::failureText(const std::exception_ptr& failure) const
{
    return errorMessageOf(failure, *textsNow());
}

void OrderDesignViewModel::accept()
{
    const QString order = orderName();
    if (order.isEmpty())
        return;
    launchAction(
        "Design not accepted", m_busy, m_error, [this] { Q_EMIT changed(); },
        [order](di::Container& c) -> QCoro::Task<void> {
            // Held in a local, so the controller stays alive through the wait.
            const auto actions = c.read(orderDesignActionsProvider);
            co_await actions->deliver(order);
        },
        [this](const std::exception_ptr& failure) { return failureText(failure); });
}

void OrderDesignViewModel::attachDrawing(const QString& fileName, const QString& fileUrl)
{
    const QString name = fileName.trimmed();
    const QString order = orderName();
    // These checks come before the busy state is cleared, so a press that sends nothing leaves a
    // running action's busy state alone. A blank address is let through.
    if (name.isEmpty() || order.isEmpty() || !container())
        return;
    // Not refused while another action runs (the attach button stays enabled meanwhile): it takes
    // the busy state over, and whichever ends first ends it.
    m_busy = false;
    launchAction(
        "Drawing not attached", m_busy, m_error, [this] { Q_EMIT changed(); },
        [name, url = fileUrl.trimmed(), order](di::Container& c) -> QCoro::Task<void> {
            const auto actions = c.read(orderDesignActionsProvider);
            co_await actions->attachFile(name, url, order);
        },
        [this](const std::exception_ptr& failure) { return failureText(failure); });
}

namespace {

// Its arguments live in the coroutine's own frame, whatever becomes of the caller.
QCoro::Task<void> assignDesign(std::shared_ptr<OrderDesignActionsController> actions, QString member, QString day,
                               QString order)
{
    co_await actions->assign(std::move(member), std::move(day), std::move(order));
}

}  // namespace

ViewModel::Work OrderDesignViewModel::send(const QString& member, const QString& isoDay)
{
    // A plain lambda that passes copies to a coroutine function, so the running task needs neither
    // this lambda nor the view model. The order is the one named when the work is built.
    return [member, isoDay, order = orderName()](di::Container& c) {
        return assignDesign(c.read(orderDesignActionsProvider), member, isoDay, order);
    };
}
