#pragma once
// The sales screen's "Quotes" tab: the paged quote cards, the status and search of the quotes
// filter (kept in the container, so they outlive the tab), the status sheet's options and the empty
// list's wording. Each card's marks are taken from the clock when its row is made.
//
//   QuotesViewModel { id: quotes }
//   sheet.showFilterSheet(L.quotesFilterTitle, quotes.statusOptions, quotes.currentStatus,
//                         (choice) => quotes.applyStatusChoice(choice))

#include "core/pagination/paged_list_model.h"
#include "core/presentation/view_model.h"
#include "features/quotes/domain/quote.h"

#include <QVariant>
#include <QVariantList>
#include <memory>

class AppLocalizations;

class QuotesViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    // Roles: name, title, subtitle, chipLabel, chipIntent, meta.
    Q_PROPERTY(PagedListModel* rows READ rows CONSTANT)
    // The search as stored ("" for none).
    Q_PROPERTY(QString query READ query NOTIFY changed)
    // The status's position in the sheet, or null without one.
    Q_PROPERTY(QVariant currentStatus READ currentStatus NOTIFY changed)
    Q_PROPERTY(bool filterActive READ filterActive NOTIFY changed)
    // {value, label} for the eight statuses in their order.
    Q_PROPERTY(QVariantList statusOptions READ statusOptions NOTIFY changed)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY changed)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY changed)
    Q_PROPERTY(bool canClearFilter READ canClearFilter NOTIFY changed)
public:
    explicit QuotesViewModel(QObject* parent = nullptr);

    PagedListModel* rows() const { return m_rows; }
    QString query() const { return m_filter.search.value_or(QString()); }
    QVariant currentStatus() const;
    bool filterActive() const { return m_filter.status.has_value(); }
    QVariantList statusOptions() const { return m_statusOptions; }
    QString emptyTitle() const { return m_emptyTitle; }
    QString emptyMessage() const { return m_emptyMessage; }
    bool canClearFilter() const { return m_canClearFilter; }

    // The search box's text: an empty text clears the search; the status stays.
    Q_INVOKABLE void setQuery(const QString& text);
    // The status sheet's answer: null (dismissed) changes nothing, a choice without a value ("All")
    // drops the status, a choice with a value sets that status; the search stays either way.
    Q_INVOKABLE void applyStatusChoice(const QVariant& choice);
    // "Clear filter": status and search both go.
    Q_INVOKABLE void clearFilter();

Q_SIGNALS:
    void changed();

protected:
    void started() override;

private:
    void update();
    void bindRows();

    PagedListModel* m_rows;
    QuoteFilter m_filter;
    std::shared_ptr<const AppLocalizations> m_l10n;
    QVariantList m_statusOptions;
    QString m_emptyTitle;
    QString m_emptyMessage;
    bool m_canClearFilter = false;
};
