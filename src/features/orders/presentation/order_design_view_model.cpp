#include "features/orders/presentation/order_design_view_model.h"

#include "core/logging/log_categories.h"
#include "core/time/clock.h"
#include "features/orders/application/order_design_controller.h"
#include "l10n/app_localizations.h"

OrderDesignViewModel::OrderDesignViewModel(QObject* parent)
    : StaffAssignmentViewModel(logSales, parent), m_state(new AsyncState(this))
{
}

void OrderDesignViewModel::setOrderName(const QString& name)
{
    if (name == m_orderName)
        return;
    m_orderName = name;
    Q_EMIT orderNameChanged();
    if (m_started)
        followDesign();
}

void OrderDesignViewModel::started()
{
    StaffAssignmentViewModel::started();
    m_started = true;
    if (!container())
        return;
    follow(clockProvider, [this](const Clock& clock) {
        m_now = clock();
        rebuild();
    });
    followDesign();
}

void OrderDesignViewModel::followDesign()
{
    m_designSubscription = {};
    m_design.reset();
    if (m_phase != QLatin1String("loading")) {
        m_phase = QStringLiteral("loading");
        resetForm();
    }
    if (!container() || m_orderName.isEmpty()) {
        rebuild();
        return;
    }
    m_designSubscription = subscribe(orderDesignProvider(m_orderName), [this](const di::AsyncValue<OrderDesign>& next) {
        m_state->set(next);
        // A reload keeps the card and its form; a failure or a first read shows in their place.
        const QString phase = next.hasError()    ? QStringLiteral("error")
                              : next.hasValue()  ? QStringLiteral("content")
                                                 : QStringLiteral("loading");
        if (next.hasValue() && !next.hasError())
            m_design = *next.value();
        if (phase != m_phase) {
            m_phase = phase;
            if (phase != QLatin1String("content"))
                resetForm();
        }
        rebuild();
    });
}

void OrderDesignViewModel::rebuild()
{
    if (m_design && l10n())
        m_content = OrderDesignContent::of(*m_design, m_now, *l10n());
    Q_EMIT designChanged();
}

void OrderDesignViewModel::retry()
{
    const QString name = m_orderName;
    if (name.isEmpty())
        return;
    act("Design not read again", [name](di::Container& c) { c.invalidate(orderDesignProvider(name)); });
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
    return [member, isoDay, order = m_orderName](di::Container& c) {
        return assignDesign(c.read(orderDesignActionsProvider), member, isoDay, order);
    };
}
