#pragma once
// What a searchable, stage-filtered CRM list (deals, leads) shows and does, beside its rows: the
// search text and stage of its filter, the stages its filter sheet offers, and what its empty state
// says. A list's own view model names its providers, makes its rows and chooses its empty texts:
//
//   class DealsViewModel : public CrmListViewModel {
//       DealsViewModel(QObject* parent) : CrmListViewModel(logSales, dealFilterProvider,
//                                                          dealStatusCatalogProvider, roles, parent) {}
//       void bindRows() override { bindPagedList(*container(), dealsControllerProvider, rows(), ...); }
//       CrmEmptyState emptyStateFor(const CrmFilter&, const AppLocalizations&) const override;
//   };
//
// QML: `CrmListSection { query: vm.search; onQueryEdited: (t) => vm.setSearch(t) ... }`; the search
// box follows `search`, so clearing the filter empties the box too.

#include "core/crm/crm_filter.h"
#include "core/crm/crm_status.h"
#include "core/pagination/paged_list_model.h"
#include "core/presentation/view_model.h"
#include "l10n/app_localizations.h"

#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The empty list's texts: an empty title leaves the kit's own title.
struct CrmEmptyState {
    QString title;
    QString message;
    bool offersClear = false;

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
    // The search as typed; "" when there is none.
    Q_PROPERTY(QString search READ search NOTIFY filterChanged)
    // The stage filtered by; null when every stage shows.
    Q_PROPERTY(QVariant status READ status NOTIFY filterChanged)
    Q_PROPERTY(bool filterActive READ filterActive NOTIFY filterChanged)
    // The filter sheet's options: the catalogue's stages as loaded (none while loading or failed).
    Q_PROPERTY(QVariantList stageOptions READ stageOptions NOTIFY stagesChanged)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY emptyChanged)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY emptyChanged)
    Q_PROPERTY(bool emptyOffersClear READ emptyOffersClear NOTIFY emptyChanged)

public:
    ~CrmListViewModel() override;

    PagedListModel* rows() const { return m_rows; }
    QString search() const { return m_filter.search.value_or(QString()); }
    QVariant status() const { return m_filter.status ? QVariant(*m_filter.status) : QVariant(); }
    bool filterActive() const { return m_filter.status.has_value(); }
    QVariantList stageOptions() const { return crmStageOptions(m_catalog); }
    QString emptyTitle() const { return m_empty.title; }
    QString emptyMessage() const { return m_empty.message; }
    bool emptyOffersClear() const { return m_empty.offersClear; }

    // The search box's text: "" is no search, anything else is kept as typed. The stage stays.
    Q_INVOKABLE void setSearch(const QString& text);
    // The filter sheet's value: a stage name, or null/undefined for "All". The search stays.
    Q_INVOKABLE void setStatus(const QVariant& value);
    // Stage and search both go.
    Q_INVOKABLE void clearFilter();

Q_SIGNALS:
    void filterChanged();
    void stagesChanged();
    void emptyChanged();

protected:
    CrmListViewModel(LogCategory category, const di::NotifierProvider<CrmFilterNotifier>& filter,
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

private:
    void updateEmpty();
    void rebindRows();

    const di::NotifierProvider<CrmFilterNotifier>& m_filterProvider;
    const di::Provider<di::AsyncValue<StatusCatalog>>& m_catalogProvider;
    PagedListModel* m_rows;
    CrmFilter m_filter;
    StatusCatalog m_catalog;
    std::shared_ptr<const AppLocalizations> m_l10n;
    CrmEmptyState m_empty;
    bool m_bound = false;
};
