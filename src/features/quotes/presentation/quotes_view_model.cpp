#include "features/quotes/presentation/quotes_view_model.h"

#include "core/logging/log_categories.h"
#include "core/time/clock.h"
#include "features/quotes/application/quotes_controller.h"
#include "features/quotes/presentation/quote_content.h"
#include "features/quotes/presentation/quote_status_label.h"
#include "l10n/app_localizations.h"

#include <QPointer>

QuotesViewModel::QuotesViewModel(QObject* parent)
    : ViewModel(logLists, parent),
      m_rows(new PagedListModel({"name", "title", "subtitle", "chipLabel", "chipIntent", "meta"}, this))
{
}

QVariant QuotesViewModel::currentStatus() const
{
    return m_filter.status ? QVariant(int(QuoteStatus::Value(*m_filter.status))) : QVariant();
}

void QuotesViewModel::started()
{
    if (!container())
        return;
    follow(quoteFilterProvider, [this](const QuoteFilter& filter) {
        m_filter = filter;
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
    QPointer<di::Container> container(this->container());
    if (!l10n || !container)
        return;
    guarded("Quotes not shown", [&] {
        bindPagedList(*container, quotesControllerProvider, m_rows, [container, l10n](const Quote& quote) {
            const QDateTime now = container ? container->read(clockProvider)() : QDateTime::currentDateTime();
            return quoteRow(quote, now, *l10n);
        });
    });
}

void QuotesViewModel::setQuery(const QString& text)
{
    act("Quote search not changed", [text](di::Container& c) {
        c.notifier(quoteFilterProvider)->setSearch(text.isEmpty() ? std::nullopt : std::optional<QString>(text));
    });
}

void QuotesViewModel::applyStatusChoice(const QVariant& choice)
{
    if (choice.isNull() || !choice.isValid())
        return;
    const QVariantMap map = choice.toMap();
    std::optional<QuoteStatus> status;
    if (map.contains(QStringLiteral("value"))) {
        bool ok = false;
        const int index = map.value(QStringLiteral("value")).toInt(&ok);
        if (!ok || index < 0 || index >= int(QuoteStatus::all.size()))
            return;
        status = QuoteStatus::all[size_t(index)];
    }
    act("Quote status not changed", [status](di::Container& c) { c.notifier(quoteFilterProvider)->setStatus(status); });
}

void QuotesViewModel::clearFilter()
{
    act("Quote filter not cleared", [](di::Container& c) { c.notifier(quoteFilterProvider)->clear(); });
}

void QuotesViewModel::update()
{
    if (!m_l10n)
        return;
    QVariantList options;
    for (QuoteStatus::Value status : QuoteStatus::all)
        options.append(QVariantMap{{QStringLiteral("value"), int(status)},
                                   {QStringLiteral("label"), quoteStatusLabel(status, *m_l10n)}});
    m_statusOptions = options;
    const QuotesEmptyContent empty = QuotesEmptyContent::of(m_filter, *m_l10n);
    m_emptyTitle = empty.title;
    m_emptyMessage = empty.message;
    m_canClearFilter = empty.canClearFilter;
    Q_EMIT changed();
}
