#pragma once
// What a searchable sales list (deals, leads, quotes, customers) shows and does beside its rows, in
// one vocabulary for every such tab: the search text and status of its filter, the statuses its
// filter sheet offers, and what its empty state says. A list's own view model follows its providers,
// makes its rows and words its empty state, and writes its filter through the three hooks:
//
//   class QuotesViewModel : public CrmListViewModel {
//       QuotesViewModel(QObject* parent) : CrmListViewModel(logLists, roles, parent) {}
//       void started() override;  // follows the filter: showFilter(...), showStatusOptions(...), showEmpty(...)
//       void writeQuery(di::Container&, std::optional<QString>) override;
//       void writeStatus(di::Container&, const std::optional<QVariant>&) override;
//       void writeCleared(di::Container&) override;
//   };
//
// QML: `CrmListTab { viewModel: quotes; ... }` lays any of them out. The search box follows `query`,
// so clearing the filter empties the box too.

#include "core/crm/crm_filter.h"
#include "core/crm/crm_status.h"
#include "core/pagination/paged_list_model.h"
#include "core/presentation/view_model.h"
#include "l10n/app_localizations.h"

#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The empty list's texts: an empty title leaves the kit's own title; "Clear filter" is offered only
// while a search or a status narrows the list.
struct CrmEmptyState {
    QString title;
    QString message;
    bool canClearFilter = false;

    bool operator==(const CrmEmptyState&) const = default;
};

// The no-matches text of a search (as typed) or a stage, shared by the searched CRM lists; none when
// neither is set.
std::optional<QString> crmNoMatchesMessage(const CrmFilter& filter, const AppLocalizations& l10n);

// The filter sheet's rows for a status catalogue: {value, label}, both the stage name, in order.
QVariantList crmStageOptions(const StatusCatalog& catalog);

class CrmListViewModel : public ViewModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(PagedListModel* rows READ rows CONSTANT)
    // The search as the filter holds it; "" when there is none.
    Q_PROPERTY(QString query READ query NOTIFY filterChanged)
    // The value of the filter sheet's option the list is filtered by; null when every status shows.
    Q_PROPERTY(QVariant status READ status NOTIFY filterChanged)
    Q_PROPERTY(bool filterActive READ filterActive NOTIFY filterChanged)
    // The filter sheet's options, {value, label}; none for a list without a status filter.
    Q_PROPERTY(QVariantList statusOptions READ statusOptions NOTIFY statusOptionsChanged)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY emptyChanged)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY emptyChanged)
    Q_PROPERTY(bool canClearFilter READ canClearFilter NOTIFY emptyChanged)

public:
    ~CrmListViewModel() override;

    PagedListModel* rows() const { return m_rows; }
    QString query() const { return m_query; }
    QVariant status() const { return m_status; }
    bool filterActive() const { return !m_status.isNull(); }
    QVariantList statusOptions() const { return m_statusOptions; }
    QString emptyTitle() const { return m_empty.title; }
    QString emptyMessage() const { return m_empty.message; }
    bool canClearFilter() const { return m_empty.canClearFilter; }

    // The search box's text: "" is no search, anything else is kept as typed. The status stays.
    Q_INVOKABLE void setQuery(const QString& text);
    // The filter sheet's answer: null (closed without a choice) changes nothing, a choice without a
    // value ("All") drops the status, a choice with a value filters by it. The search stays.
    Q_INVOKABLE void applyStatusChoice(const QVariant& choice);
    // "Clear filter": status and search both go.
    Q_INVOKABLE void clearFilter();

Q_SIGNALS:
    void filterChanged();
    void statusOptionsChanged();
    void emptyChanged();

protected:
    CrmListViewModel(LogCategory category, QList<QByteArray> roles, QObject* parent);

    // What the list's filter holds: the search (none for none) and the chosen option's value (null
    // for none).
    void showFilter(const std::optional<QString>& query, const QVariant& status);
    void showStatusOptions(const QVariantList& options);
    void showEmpty(CrmEmptyState empty);

    // Write the list's filter in the container. `status` is none for "All"; a value that names no
    // status changes nothing. A list without a status filter keeps the default, which ignores it.
    virtual void writeQuery(di::Container& container, std::optional<QString> query) = 0;
    virtual void writeStatus(di::Container& container, const std::optional<QVariant>& status);
    virtual void writeCleared(di::Container& container) = 0;

private:
    PagedListModel* m_rows;
    QString m_query;
    QVariant m_status;
    QVariantList m_statusOptions;
    CrmEmptyState m_empty;
};

// A stage-filtered CRM list (deals, leads): follows its filter provider, its status catalogue and the
// language; the stages of the catalogue as loaded are the sheet's options, and the rows are made again
// when the catalogue or the language changes. A list's own view model names its providers, makes its
// rows and words its empty state:
//
//   class DealsViewModel : public CrmStageListViewModel {
//       DealsViewModel(QObject* parent) : CrmStageListViewModel(logSales, dealFilterProvider,
//                                                               dealStatusCatalogProvider, roles, parent) {}
//       void bindRows() override { bindPagedList(*container(), dealsControllerProvider, rows(), ...); }
//       CrmEmptyState emptyStateFor(const CrmFilter&, const AppLocalizations&) const override;
//   };
class CrmStageListViewModel : public CrmListViewModel {
    Q_OBJECT
    QML_ANONYMOUS

protected:
    CrmStageListViewModel(LogCategory category, const di::NotifierProvider<CrmFilterNotifier>& filter,
                          const di::Provider<di::AsyncValue<StatusCatalog>>& catalog, QList<QByteArray> roles,
                          QObject* parent);

    void started() override;
    // Ties `rows()` to the list's controller; called again when the catalogue or the language
    // changes, so that the cards follow them. Rows are made with `catalog()` and `l10n()`.
    virtual void bindRows() = 0;
    virtual CrmEmptyState emptyStateFor(const CrmFilter& filter, const AppLocalizations& l10n) const = 0;

    // The catalogue as loaded; empty while it loads or after it failed.
    const StatusCatalog& catalog() const { return m_catalog; }
    std::shared_ptr<const AppLocalizations> l10n() const { return m_l10n; }

    void writeQuery(di::Container& container, std::optional<QString> query) override;
    void writeStatus(di::Container& container, const std::optional<QVariant>& status) override;
    void writeCleared(di::Container& container) override;

private:
    void updateEmpty();
    void rebindRows();

    const di::NotifierProvider<CrmFilterNotifier>& m_filterProvider;
    const di::Provider<di::AsyncValue<StatusCatalog>>& m_catalogProvider;
    CrmFilter m_filter;
    StatusCatalog m_catalog;
    std::shared_ptr<const AppLocalizations> m_l10n;
    bool m_bound = false;
};
