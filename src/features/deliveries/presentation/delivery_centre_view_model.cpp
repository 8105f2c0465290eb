/*
 * Keeps the delivery centre's chips and tiles in step with the board of the chosen filter. The
 * translations, the staff list and the board are followed separately; each stores its part and
 * calls rebuild, which refills both row models and emits changed. Choosing a filter replaces only
 * the board's subscription. Commands leave the rows alone: they call the repository and invalidate
 * the boards, and the new state comes back through apply.
 */
#include "features/deliveries/presentation/delivery_centre_view_model.h"

#include "core/api/frappe_exception.h"
#include "core/logging/log_categories.h"
#include "features/deliveries/application/deliveries_providers.h"
#include "features/deliveries/presentation/delivery_centre_content.h"
#include "l10n/app_localizations.h"

#include <QPointer>

DeliveryCentreViewModel::DeliveryCentreViewModel(QObject* parent)
    : ViewModel(logSettings, parent),
      m_filter(kAllDeliveries),
      m_chips(new RowListModel({"status", "label", "selected"}, this)),
      m_deliveries(new RowListModel({"name", "title", "subtitle", "status", "statusTone", "body", "attemptsLine",
                                     "nextAttemptLine", "errorText", "eventKey", "canCancel", "canRetry", "expanded"},
                                    this))
{
}

void DeliveryCentreViewModel::started()
{
    // rebuild needs both the translations and the board, so whichever comes last fills the rows. A
    // change of language rebuilds them from the board already held.
    follow(appLocalizationsProvider, [this](const std::shared_ptr<const AppLocalizations>& next) {
        m_l10n = next;
        rebuild();
    });
    // Until the staff list is read, and when it cannot be, recipients are shown by their e-mails.
    if (container())
        follow(deliveryStaffProvider, [this](const di::AsyncValue<QList<TeamMember>>& next) {
            // A state without a value leaves the names read earlier in place.
            if (!next.hasValue())
                return;
            m_names = staffNamesOf(*next.value());
            rebuild();
        });
    followFilter();
}

void DeliveryCentreViewModel::followFilter()
{
    // The old subscription goes first, so a late answer for the previous filter does not reach
    // apply. Resetting the board keeps that filter's tiles from standing under the newly selected
    // chip.
    m_subscription = {};
    m_board.reset();
    m_phase = AsyncState::decide({.loading = true});
    if (!container()) {
        rebuild();
        return;
    }
    m_subscription = subscribe(deliveriesProvider(m_filter),
                               [this](const di::AsyncValue<DeliveryBoard>& next) { apply(next); });
    rebuild();
}

void DeliveryCentreViewModel::apply(const di::AsyncValue<DeliveryBoard>& value)
{
    // "Try again" shows the placeholder, not a board from before the failure.
    AsyncState::Facts facts = AsyncState::factsOf(value);
    // m_phase still holds the outcome of the previous state here, so this must be read before
    // decide replaces it.
    facts.showsError = m_phase == QLatin1String("error");
    facts.failureDropsValue = true;
    m_phase = AsyncState::decide(facts);
    // The error is tested before the value: a state that carries both shows the error.
    if (value.hasError()) {
        // The error view takes the whole body, chips too: a board from before the failure is not shown.
        m_error = errorText(value.error());
        m_errorKind = AsyncState::kindName(value.error());
        m_board.reset();
    } else if (m_phase == QLatin1String("loading")) {
        m_board.reset();
    } else if (value.hasValue()) {
        // Also while the board is read again: it stays until the new one arrives.
        m_board = *value.value();
        m_error.clear();
        m_errorKind.clear();
    }
    rebuild();
}

void DeliveryCentreViewModel::rebuild()
{
    QList<QVariantMap> chips;
    QList<QVariantMap> rows;
    // Until both are there the lists stay empty, and setRows below clears whatever was shown
    // before.
    if (m_board && m_l10n) {
        for (const DeliveryChipContent& chip : deliveryChips(*m_board, m_filter, *m_l10n))
            chips.append(QVariantMap{{QStringLiteral("status"), chip.status},
                          {QStringLiteral("label"), chip.label},
                          {QStringLiteral("selected"), chip.selected}});
        for (const NotificationDelivery& delivery : m_board->deliveries) {
            const DeliveryTileContent c = DeliveryTileContent::of(delivery, *m_l10n, m_names);
            // The keys must match the role names given to the model in the constructor; c.error
            // therefore travels as errorText.
            rows.append(QVariantMap{{QStringLiteral("name"), c.name},
                         {QStringLiteral("title"), c.title},
                         {QStringLiteral("subtitle"), c.subtitle},
                         {QStringLiteral("status"), c.status},
                         {QStringLiteral("statusTone"), c.statusTone},
                         {QStringLiteral("body"), c.body},
                         {QStringLiteral("attemptsLine"), c.attemptsLine},
                         {QStringLiteral("nextAttemptLine"), c.nextAttemptLine},
                         {QStringLiteral("errorText"), c.error},
                         {QStringLiteral("eventKey"), c.eventKey},
                         {QStringLiteral("canCancel"), c.canCancel},
                         {QStringLiteral("canRetry"), c.canRetry},
                         {QStringLiteral("expanded"), m_expanded.contains(c.name)}});
        }
    }
    m_chips->setRows(std::move(chips));
    m_deliveries->setRows(std::move(rows));
    Q_EMIT changed();
}

// A text outside deliveryFilters is refused, since invalidateDeliveries would not reach a board
// read under it.
void DeliveryCentreViewModel::selectFilter(const QString& status)
{
    // A chip never unselects itself: choosing the current filter again changes nothing.
    if (status == m_filter || !deliveryFilters().contains(status))
        return;
    m_filter = status;
    followFilter();
}

void DeliveryCentreViewModel::toggle(const QString& name)
{
    // remove reports whether the name was there, so one call closes an open tile and opens a
    // closed one. The names live outside the rows, so a tile stays open when a new board arrives.
    if (!m_expanded.remove(name))
        m_expanded.insert(name);
    rebuild();
}

// The three commands share this path and differ only in the repository call and the text given to
// launchAction. The repository is fetched when the action runs, and the shared pointer keeps it
// alive across the wait.
void DeliveryCentreViewModel::run(const char* what, Command command)
{
    launchAction(what, m_busy, [this] { Q_EMIT changed(); },
                 [command = std::move(command)](di::Container& c) -> QCoro::Task<void> {
                     // The pointer turns null if the container is destroyed during the wait, which
                     // the check before the invalidation relies on.
                     QPointer<di::Container> container(&c);
                     const std::shared_ptr<OperationsRepository> repository = c.read(operationsRepositoryProvider);
                     std::exception_ptr failure;
                     try {
                         auto task = command(repository);
                         co_await std::move(task);
                     } catch (...) {
                         // The failure is held back so that the boards are invalidated first, then
                         // rethrown for launchAction.
                         failure = std::current_exception();
                     }
                     // Success or not, the server's state is read again; the screen may be gone by now,
                     // the boards in the container are not.
                     if (container)
                         invalidateDeliveries(*container);
                     if (failure)
                         std::rethrow_exception(failure);
                 });
}

void DeliveryCentreViewModel::cancel(const QString& name)
{
    run("Delivery not cancelled", [name](std::shared_ptr<OperationsRepository> repository) -> QCoro::Task<void> {
        co_await repository->cancel(name);
    });
}

void DeliveryCentreViewModel::retry(const QString& name)
{
    run("Delivery not retried", [name](std::shared_ptr<OperationsRepository> repository) -> QCoro::Task<void> {
        co_await repository->retry(name);
    });
}

void DeliveryCentreViewModel::retryAll()
{
    run("Deliveries not retried", [](std::shared_ptr<OperationsRepository> repository) -> QCoro::Task<void> {
        co_await repository->retryAll();
    });
}

void DeliveryCentreViewModel::reload()
{
    // No command is sent and m_busy is not involved; the fresh board arrives through the
    // subscription and apply.
    act("Deliveries not read again", [](di::Container& c) { invalidateDeliveries(c); });
}
