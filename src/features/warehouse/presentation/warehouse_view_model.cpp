/*
 * Drives the warehouse tab's searchable list and, in a second view model, the balance lines of one
 * card. The list writes its search to itemSearchProvider and takes it back by following that
 * provider, so the filter and the empty-list words have one source. The card subscribes to its
 * balances only while it is active and has an item code; a change of either starts over, whereas a
 * new unit or language only formats the lines again.
 */
#include "features/warehouse/presentation/warehouse_view_model.h"

#include "core/logging/log_categories.h"
#include "features/warehouse/application/warehouse_controller.h"
#include "features/warehouse/presentation/warehouse_list_content.h"
#include "l10n/app_localizations.h"

WarehouseViewModel::WarehouseViewModel(QObject* parent)
    : ListViewModel(logLists, {"code", "name", "unit", "path"}, parent)
{
}

void WarehouseViewModel::started()
{
    if (!container())
        return;
    follow(itemSearchProvider, [this](const std::optional<QString>& search) {
        m_search = search;
        showFilter(search, QVariant());
        update();
    });
    follow(appLocalizationsProvider, [this](const std::shared_ptr<const AppLocalizations>& l10n) {
        m_l10n = l10n;
        update();
    });
    guarded("Stock list not shown",
            [this] { bindPagedList(*container(), warehouseControllerProvider, rows(), stockItemCardRow); });
}

void WarehouseViewModel::update()
{
    // Search and language arrive through separate callbacks; without the localizations there are
    // no words yet, and their callback calls update again with the stored search.
    if (m_l10n)
        showEmpty(stockListEmptyState(m_search, *m_l10n));
}

void WarehouseViewModel::writeQuery(di::Container& container, std::optional<QString> query)
{
    container.notifier(itemSearchProvider)->set(std::move(query));
}

void WarehouseViewModel::writeCleared(di::Container& container)
{
    container.notifier(itemSearchProvider)->set(std::nullopt);
}

void WarehouseViewModel::toggle(const QString& code)
{
    // removeOne returns true when the code was in the list, which folds the card; otherwise the
    // code is added and the card unfolds.
    if (!m_expanded.removeOne(code))
        m_expanded.append(code);
    Q_EMIT expandedChanged();
}

StockBalancesViewModel::StockBalancesViewModel(QObject* parent)
    : ViewModel(logLists, parent),
      m_state(new AsyncState(this)),
      m_lines(new RowListModel({"warehouse", "available", "availableShort", "reserved"}, this))
{
    connect(m_state, &AsyncState::changed, this, &StockBalancesViewModel::changed);
}

void StockBalancesViewModel::setItemCode(const QString& code)
{
    if (code == m_itemCode)
        return;
    m_itemCode = code;
    Q_EMIT inputChanged();
    follow();
}

void StockBalancesViewModel::setUnit(const QVariant& unit)
{
    const QString text = unit.isNull() ? QString() : unit.toString();
    // A null value and an empty string both mean no unit, which fits the empty string
    // stockItemCardRow gives for an item without one.
    std::optional<QString> next = text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    if (next == m_unit)
        return;
    m_unit = std::move(next);
    Q_EMIT inputChanged();
    // The unit affects only the text, so the lines are built again from the balances at hand
    // without a new read.
    rebuild();
}

void StockBalancesViewModel::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    Q_EMIT inputChanged();
    follow();
}

// An error counts only while no read is running, so a new read after a failure does not keep
// showing the old error.
QString StockBalancesViewModel::phase() const
{
    // Nothing asked while the card is folded; lines read before stay while they are read again.
    return AsyncState::decide({.asked = m_subscription.isOpen(), .hasValue = m_balances.has_value(),
                               .hasError = m_state->hasError() && !m_state->loading(),
                               .empty = m_balances && m_balances->isEmpty()});
}

void StockBalancesViewModel::started()
{
    m_started = true;
    if (!container())
        return;
    // The base class has to be named here, because this class's own follow() without arguments
    // hides the inherited one.
    ViewModel::follow(appLocalizationsProvider, [this](const std::shared_ptr<const AppLocalizations>& l10n) {
        m_l10n = l10n;
        rebuild();
    });
    follow();
}

void StockBalancesViewModel::follow()
{
    // Setters may run before started(); they only store their values then, and the call at the end
    // of started() subscribes once with all of them.
    if (!m_started)
        return;
    // Folding the card or changing its code drops the subscription and the lines together, so one
    // item's balances are not shown for another.
    m_subscription = {};
    m_balances.reset();
    if (container() && m_active && !m_itemCode.isEmpty()) {
        m_subscription = subscribe(stockBalancesProvider(m_itemCode), [this](const di::AsyncValue<QList<StockBalance>>& next) {
            m_state->set(next);
            // A state with neither value nor error, such as a read in progress, leaves the
            // balances alone; only an error without a value clears them.
            if (next.hasValue())
                m_balances = *next.value();
            else if (next.hasError())
                m_balances.reset();
            rebuild();
        });
    }
    // Needed also when nothing was subscribed: it empties the rows of a folded card and announces
    // the new phase.
    rebuild();
}

void StockBalancesViewModel::rebuild()
{
    QList<QVariantMap> rows;
    // Balances that arrive before the localizations give no rows yet; the language callback builds
    // them later.
    if (m_balances && m_l10n) {
        for (const StockBalance& balance : *m_balances)
            rows.append(StockBalanceLine::of(balance, m_unit, *m_l10n).toRow());
    }
    m_lines->setRows(std::move(rows));
    Q_EMIT changed();
}
