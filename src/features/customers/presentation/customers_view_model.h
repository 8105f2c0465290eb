#pragma once
// The customers tab: the paged rows of the customers controller, the search text (kept in the
// container, so it outlives the tab) and the empty list's wording.
//
//   CustomersViewModel { id: customers }
//   CrmListSection { query: customers.query; onQueryEdited: (text) => customers.setQuery(text) ... }

#include "core/pagination/paged_list_model.h"
#include "core/presentation/view_model.h"

#include <memory>
#include <optional>

class AppLocalizations;

class CustomersViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    // Roles: name, title, subtitle, meta, path, heroId.
    Q_PROPERTY(PagedListModel* rows READ rows CONSTANT)
    // The search as stored ("" for none).
    Q_PROPERTY(QString query READ query NOTIFY changed)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY changed)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY changed)
    Q_PROPERTY(bool canClearFilter READ canClearFilter NOTIFY changed)
public:
    explicit CustomersViewModel(QObject* parent = nullptr);

    PagedListModel* rows() const { return m_rows; }
    QString query() const { return m_search.value_or(QString()); }
    QString emptyTitle() const { return m_emptyTitle; }
    QString emptyMessage() const { return m_emptyMessage; }
    bool canClearFilter() const { return m_canClearFilter; }

    // The search box's text: an empty text clears the search; anything else is kept as typed.
    Q_INVOKABLE void setQuery(const QString& text);
    // Drops the search, which reads the whole list again.
    Q_INVOKABLE void clearFilter();

Q_SIGNALS:
    void changed();

protected:
    void started() override;

private:
    void updateEmpty();

    PagedListModel* m_rows;
    std::optional<QString> m_search;
    std::shared_ptr<const AppLocalizations> m_l10n;
    QString m_emptyTitle;
    QString m_emptyMessage;
    bool m_canClearFilter = false;
};
