/*
 * Follows the detail of one item code and republishes it as texts and warehouse rows for the item
 * page. Each new state or language passes through rebuild, which derives m_content from m_detail
 * and m_l10n, fills the rows and emits changed. A refresh only invalidates the provider; the new
 * detail comes back through the open subscription.
 */
#include "features/warehouse/presentation/stock_detail_view_model.h"

#include "core/logging/log_categories.h"
#include "features/warehouse/application/warehouse_controller.h"
#include "l10n/app_localizations.h"

StockDetailViewModel::StockDetailViewModel(QObject* parent)
    : ViewModel(logLists, parent),
      m_state(new AsyncState(this)),
      m_balances(new RowListModel({"warehouse", "isShort", "actual", "reserved", "projected"}, this))
{
    // The phase is computed from m_state but notifies through changed, so the state's own signal
    // has to be passed on.
    connect(m_state, &AsyncState::changed, this, &StockDetailViewModel::changed);
}

void StockDetailViewModel::setItemCode(const QString& code)
{
    if (code == m_itemCode)
        return;
    m_itemCode = code;
    Q_EMIT itemCodeChanged();
    // A code set before started() is only stored; started() then follows it.
    if (m_started)
        followItem();
}

QString StockDetailViewModel::phase() const
{
    // A reload shows the placeholder, not the item read before.
    AsyncState::Facts facts = m_state->facts();
    facts.hasValue = m_state->hasValue() && !m_state->loading();
    return AsyncState::decide(facts);
}

void StockDetailViewModel::started()
{
    m_started = true;
    if (!container())
        return;
    ViewModel::follow(appLocalizationsProvider, [this](const std::shared_ptr<const AppLocalizations>& l10n) {
        m_l10n = l10n;
        rebuild();
    });
    followItem();
}

void StockDetailViewModel::followItem()
{
    // The old subscription and detail go before anything new is asked, so the page does not show
    // the previous item's texts under the new code.
    m_subscription = {};
    m_detail.reset();
    rebuild();
    if (!container() || m_itemCode.isEmpty())
        return;
    m_subscription = subscribe(stockItemDetailProvider(m_itemCode), [this](const di::AsyncValue<StockItemDetail>& next) {
        m_state->set(next);
        // A failed read again keeps nothing on screen but the error; the name in the title stays.
        if (next.hasValue())
            m_detail = *next.value();
        rebuild();
    });
}

void StockDetailViewModel::rebuild()
{
    // A detail that arrives before the localizations leaves the content as it was; the language
    // callback calls rebuild again and fills it in.
    if (m_detail && m_l10n)
        m_content = StockDetailContent::of(*m_detail, *m_l10n);
    else if (!m_detail)
        m_content.reset();
    QList<QVariantMap> rows;
    if (m_content) {
        for (const StockBalanceCard& card : m_content->cards)
            rows.append(card.toRow());
    }
    m_balances->setRows(std::move(rows));
    Q_EMIT changed();
}

void StockDetailViewModel::refresh()
{
    const QString code = m_itemCode;
    if (code.isEmpty())
        return;
    act("Item not read again", [code](di::Container& c) { c.invalidate(stockItemDetailProvider(code)); });
}
