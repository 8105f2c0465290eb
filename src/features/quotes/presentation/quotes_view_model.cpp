/*
 * Connects the quotes tab to the filter and the paged list kept in the container. The write
 * methods change only the filter provider; its new value comes back through follow(), which shows
 * it and rewords the empty list. Rows are bound separately, when localizations arrive, because
 * their texts are made with them.
 */
#include "features/quotes/presentation/quotes_view_model.h"

#include "core/logging/log_categories.h"
#include "core/time/clock.h"
#include "features/quotes/application/quotes_controller.h"
#include "features/quotes/presentation/quote_content.h"
#include "features/quotes/presentation/quote_status_label.h"
#include "l10n/app_localizations.h"

#include <QPointer>

QuotesViewModel::QuotesViewModel(QObject* parent)
    : ListViewModel(logLists, {"name", "title", "subtitle", "chipLabel", "chipIntent", "meta"}, parent)
{
}

void QuotesViewModel::started()
{
    if (!container())
        return;
    follow(quoteFilterProvider, [this](const QuoteFilter& filter) {
        // Kept because update() also runs on a change of language, when no filter is handed in.
        m_filter = filter;
        // No status goes out as an invalid QVariant, since 0 already means draft.
        showFilter(filter.search, filter.status ? QVariant(int(QuoteStatus::Value(*filter.status))) : QVariant());
        update();
    });
    // A new language makes the rows again, with their texts and marks of this moment.
    follow(appLocalizationsProvider, [this](const std::shared_ptr<const AppLocalizations>& l10n) {
        m_l10n = l10n;
        update();
        bindRows();
    });
}

void QuotesViewModel::bindRows()
{
    const std::shared_ptr<const AppLocalizations> l10n = m_l10n;
    // The row maker may run after this call, so it holds a QPointer that turns null with the
    // container; the system clock then stands in.
    QPointer<di::Container> container(this->container());
    if (!l10n || !container)
        return;
    guarded("Quotes not shown", [&] {
        bindPagedList(*container, quotesControllerProvider, rows(), [container, l10n](const Quote& quote) {
            const QDateTime now = container ? container->read(clockProvider)() : QDateTime::currentDateTime();
            return quoteRow(quote, now, *l10n);
        });
    });
}

void QuotesViewModel::writeQuery(di::Container& container, std::optional<QString> query)
{
    container.notifier(quoteFilterProvider)->setSearch(std::move(query));
}

void QuotesViewModel::writeStatus(di::Container& container, const std::optional<QVariant>& status)
{
    std::optional<QuoteStatus> next;
    if (status) {
        bool ok = false;
        const int index = status->toInt(&ok);
        // Anything but a whole position from 0 to 7 leaves the filter as it was, while an absent
        // status clears that half.
        if (!ok || index < 0 || index >= int(QuoteStatus::all.size()))
            return;
        // Position 3 gives partiallyOrdered. The options carry enum values, so all must stay in
        // enum order.
        next = QuoteStatus::all[size_t(index)];
    }
    container.notifier(quoteFilterProvider)->setStatus(next);
}

void QuotesViewModel::writeCleared(di::Container& container)
{
    container.notifier(quoteFilterProvider)->clear();
}

void QuotesViewModel::update()
{
    // The filter may arrive before the localizations; their own arrival calls update() again.
    if (!m_l10n)
        return;
    QVariantList options;
    for (QuoteStatus::Value status : QuoteStatus::all)
        options.append(QVariantMap{{QStringLiteral("value"), int(status)},
                                   {QStringLiteral("label"), quoteStatusLabel(status, *m_l10n)}});
    showStatusOptions(options);
    showEmpty(quotesEmptyState(m_filter, *m_l10n));
}
