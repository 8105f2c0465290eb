#include "features/orders/presentation/order_design_view_model.h"

#include "core/logging/log_categories.h"
#include "core/navigation/route_paths.h"
#include "core/presentation/failure_text.h"
#include "core/time/clock.h"
#include "features/orders/application/order_design_controller.h"
#include "l10n/app_localizations.h"

#include <QPointer>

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

QString OrderDesignViewModel::defaultFileName() const { return defaultDrawingFileName(m_orderName); }

QString OrderDesignViewModel::bazisImportPath() const { return Routes::bazisImport(m_orderName); }

QString OrderDesignViewModel::failureText(const std::exception_ptr& failure) const
{
    const std::shared_ptr<const AppLocalizations> texts = l10n() ? l10n() : lookupAppLocalizations(QStringLiteral("en"));
    return errorMessageOf(failure, *texts);
}

void OrderDesignViewModel::accept()
{
    const QString order = m_orderName;
    if (order.isEmpty())
        return;
    launchAction(
        "Design not accepted", m_busy, m_error, [this] { Q_EMIT changed(); },
        [order](di::Container& c) -> QCoro::Task<void> {
            const auto actions = c.read(orderDesignActionsProvider);
            co_await actions->deliver(order);
        },
        [this](const std::exception_ptr& failure) { return failureText(failure); });
}

void OrderDesignViewModel::attachDrawing(const QString& fileName, const QString& fileUrl)
{
    const QString name = fileName.trimmed();
    const QString order = m_orderName;
    if (name.isEmpty() || order.isEmpty() || !container())
        return;
    // Not refused while another action runs: the attach button stays enabled meanwhile.
    m_busy = true;
    m_error.clear();
    Q_EMIT changed();
    launch("Drawing not attached", [self = QPointer<OrderDesignViewModel>(this), name, url = fileUrl.trimmed(),
                                    order](di::Container& c) -> QCoro::Task<void> {
        std::exception_ptr failure;
        try {
            const auto actions = c.read(orderDesignActionsProvider);
            co_await actions->attachFile(name, url, order);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure)
            logFailure(logSales, "Drawing not attached", failure);
        if (!self)
            co_return;
        self->m_busy = false;
        if (failure)
            self->m_error = self->failureText(failure);
        Q_EMIT self->changed();
    });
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
