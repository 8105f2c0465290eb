/*
 * Turns the item list and the active language into card rows and a phase for the screen.
 * setQuery() changes the search text, which makes the list provider read again, and the outcome
 * comes back through apply(). The two share m_newSearch: setQuery() raises it and a finished read
 * lowers it, which lets apply() tell a new search from a refresh.
 */
#include "features/items/presentation/items_view_model.h"

#include "core/api/frappe_exception.h"
#include "core/logging/log_categories.h"
#include "features/items/application/items_controller.h"
#include "features/items/presentation/item_rules.h"
#include "l10n/app_localizations.h"

ItemsViewModel::ItemsViewModel(QObject* parent)
    : ViewModel(logItems, parent),
      m_rows(new RowListModel(
          {"code", "name", "codeLine", "unitLabel", "description", "hasPrice", "price", "priceInput"}, this))
{
}

void ItemsViewModel::started()
{
    // A change of language rebuilds the rows from the items already held, without another read.
    follow(appLocalizationsProvider, [this](const std::shared_ptr<const AppLocalizations>& l10n) {
        m_l10n = l10n;
        rebuildRows();
    });
    follow(itemsListProvider, [this](const di::AsyncValue<QList<Item>>& value) { apply(value); });
}

void ItemsViewModel::apply(const di::AsyncValue<QList<Item>>& value)
{
    // A new search shows the skeleton until its answer; any other read (a refresh, a pull, "Try
    // again", a dialog's write, a new session) keeps the list or the error view on screen.
    const bool keeps = value.isLoading() && !m_newSearch;
    const bool listShown = m_phase == QLatin1String("content") || m_phase == QLatin1String("empty");
    // While a read runs, or after one fails, m_items keeps the last good answer.
    if (!value.isLoading() && !value.hasError())
        m_items = value.value().value_or(QList<Item>());
    // A refresh over a shown list has keeps and listShown true, so it counts as having a value. A
    // new search has keeps false, so hasValue and retrying are both false while it loads.
    m_phase = AsyncState::decide({.loading = value.isLoading(), .hasValue = value.isLoading() ? keeps && listShown : true,
                                  .hasError = value.hasError(), .empty = m_items.isEmpty(), .retrying = keeps,
                                  .showsError = m_phase == QLatin1String("error")});
    if (value.isLoading()) {
        m_refreshing = m_phase != QLatin1String("loading");
        Q_EMIT changed();
        return;
    }
    // Lowered only here, after the early return for loading, so repeated loading values of one
    // search are all treated as a new search.
    m_newSearch = false;
    m_refreshing = false;
    if (value.hasError()) {
        m_error = errorText(value.error());
        m_errorKind = AsyncState::kindName(value.error());
    } else {
        m_error.clear();
        m_errorKind.clear();
        rebuildRows();
    }
    Q_EMIT changed();
}

void ItemsViewModel::rebuildRows()
{
    // Without translations there is nothing to build the texts from; the rows follow once the
    // language arrives.
    if (!m_l10n)
        return;
    QList<QVariantMap> rows;
    rows.reserve(m_items.size());
    for (const Item& item : std::as_const(m_items)) {
        const ItemTileContent tile = ItemTileContent::of(item, *m_l10n);
        rows.append(QVariantMap{{QStringLiteral("code"), item.code},
                                {QStringLiteral("name"), tile.name},
                                {QStringLiteral("codeLine"), tile.codeLine},
                                {QStringLiteral("unitLabel"), tile.unitLabel},
                                {QStringLiteral("description"), tile.description},
                                {QStringLiteral("hasPrice"), tile.hasPrice},
                                {QStringLiteral("price"), tile.price},
                                {QStringLiteral("priceInput"), tile.priceInput}});
    }
    m_rows->setRows(std::move(rows));
}

void ItemsViewModel::setQuery(const QString& text)
{
    act("Search not changed", [this, text](di::Container& c) {
        const auto notifier = c.notifier(itemsSearchQueryProvider);
        // An unchanged text must not raise the flag: with no read to lower it, the next refresh
        // would be taken for a new search.
        if (notifier->state() == text)
            return;
        // Raised before setState(), so that it is already set when the loading value reaches
        // apply().
        m_newSearch = true;
        notifier->setState(text);
    });
}

void ItemsViewModel::refresh()
{
    // Leaves m_newSearch alone, so what is on screen stays during the read.
    act("Items not read again", [](di::Container& c) { c.invalidate(itemsListProvider); });
}
