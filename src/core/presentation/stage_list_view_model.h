#pragma once
// A list filtered by the stages of a status catalogue (deals, leads): follows its filter provider,
// its status catalogue and the language; the stages of the catalogue as loaded are the sheet's
// options, and the rows are made again when the catalogue or the language changes. A list's own
// view model names its providers, makes its rows and words its empty state:
//
//   class DealsViewModel : public StageListViewModel {
//       DealsViewModel(QObject* parent) : StageListViewModel(logSales, dealFilterProvider,
//                                                            dealStatusCatalogProvider, roles, parent) {}
//       void bindRows() override { bindPagedList(*container(), dealsControllerProvider, rows(), ...); }
//       ListEmptyState emptyStateFor(const CrmFilter&, const AppLocalizations&) const override;
//   };

#include "core/crm/crm_filter.h"
#include "core/crm/crm_status.h"
#include "core/presentation/list_view_model.h"
#include "l10n/app_localizations.h"

#include <QtQml/qqmlregistration.h>
#include <memory>

class StageListViewModel : public ListViewModel {
    Q_OBJECT
    QML_ANONYMOUS

protected:
    StageListViewModel(LogCategory category, const di::NotifierProvider<CrmFilterNotifier>& filter,
                       const di::Provider<di::AsyncValue<StatusCatalog>>& catalog, QList<QByteArray> roles,
                       QObject* parent);

    void started() override;
    // Ties `rows()` to the list's controller; called again when the catalogue or the language
    // changes, so that the cards follow them. Rows are made with `catalog()` and `l10n()`.
    virtual void bindRows() = 0;
    virtual ListEmptyState emptyStateFor(const CrmFilter& filter, const AppLocalizations& l10n) const = 0;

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
