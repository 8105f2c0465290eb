/*
 * Drives an order section from start to retry: the language is followed first, then what does not
 * depend on the order, then the reads of the order named. Naming another order lets the old
 * subscriptions go and calls `followOrder` again. `retry` replays the read that `followRead`
 * remembered.
 */
#include "features/orders/presentation/order_section_view_model.h"

#include "core/time/clock.h"
#include "l10n/app_localizations.h"

OrderSectionViewModel::OrderSectionViewModel(LogCategory category, QObject* parent)
    : ViewModel(category, parent), m_state(new AsyncState(this))
{
}

void OrderSectionViewModel::setOrderName(const QString& name)
{
    if (name == m_orderName)
        return;
    m_orderName = name;
    Q_EMIT orderNameChanged();
    // Before `started` the name is only stored; `started` makes the first follow itself, so the
    // reads are not set up twice.
    if (m_started)
        refollow();
}

void OrderSectionViewModel::started()
{
    m_started = true;
    if (!container())
        return;
    follow(appLocalizationsProvider, [this](const std::shared_ptr<const AppLocalizations>& l10n) {
        m_l10n = l10n;
        languageChanged();
        rebuild();
    });
    followOthers();
    refollow();
}

void OrderSectionViewModel::refollow()
{
    // Cleared first because `followForOrder` appends here: a kept subscription would still deliver
    // the previous order's values.
    m_orderSubscriptions.clear();
    followOrder();
}

void OrderSectionViewModel::setPhase(const AsyncState::Facts& facts)
{
    const QString phase = AsyncState::decide(facts);
    if (phase == m_phase)
        return;
    m_phase = phase;
    // Runs with the new phase stored but before the signal, so listeners find the body's leftovers
    // already gone.
    if (phase != QLatin1String("content"))
        contentLeft();
    Q_EMIT phaseChanged();
}

void OrderSectionViewModel::followClock()
{
    follow(clockProvider, [this](const Clock& clock) {
        m_now = clock();
        rebuild();
    });
}

std::shared_ptr<const AppLocalizations> OrderSectionViewModel::textsNow() const
{
    return m_l10n ? m_l10n : lookupAppLocalizations(QStringLiteral("en"));
}

void OrderSectionViewModel::retry()
{
    const QString name = m_orderName;
    if (name.isEmpty() || !m_reread)
        return;
    act(m_rereadWhat, [reread = m_reread, name](di::Container& c) { reread(c, name); });
}
