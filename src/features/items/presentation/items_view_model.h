#pragma once
// What the items screen shows and does: the catalogue for the search text as one of four states,
// the cards' rows, and the three ways to read it again.
//
//   ItemsViewModel { id: items }
//   items.phase          // "loading", "error", "empty" or "content"
//   items.setQuery(text) // every change of the field: a new read, the skeleton until its answer
//   items.refresh()      // the same search again: what is shown stays until the answer
//
// Not a paged list (ListViewModel): the catalogue's read takes no offset, only a search and a
// limit of 50, so one answer is the whole list and there is no next page to ask for. Its states
// differ too: a new search shows the skeleton, while a reload keeps the list on screen.

#include "core/presentation/row_list_model.h"
#include "core/presentation/view_model.h"
#include "features/items/domain/item.h"

#include <QList>
#include <memory>

class AppLocalizations;

class ItemsViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    // The state view's phase: "loading" (the first read and each new search), "error" (also over
    // items read before), "empty" or "content"; any other read keeps what is shown.
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    // A reload asked for by "Refresh", a pull, "Try again" or a dialog's write is running; the list
    // or the error view on screen stays until it ends.
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString errorKind READ errorKind NOTIFY changed)
    // Roles: code, name, codeLine, unitLabel, description, hasPrice, price, priceInput.
    Q_PROPERTY(RowListModel* rows READ rows CONSTANT)
public:
    explicit ItemsViewModel(QObject* parent = nullptr);

    QString phase() const { return m_phase; }
    bool refreshing() const { return m_refreshing; }
    QString error() const { return m_error; }
    QString errorKind() const { return m_errorKind; }
    RowListModel* rows() const { return m_rows; }

    // The search field's text as typed; a text that differs from the last one reads the catalogue.
    Q_INVOKABLE void setQuery(const QString& text);
    Q_INVOKABLE void refresh();

Q_SIGNALS:
    void changed();

protected:
    void started() override;

private:
    void apply(const di::AsyncValue<QList<Item>>& value);
    void rebuildRows();

    std::shared_ptr<const AppLocalizations> m_l10n;
    QList<Item> m_items;
    bool m_newSearch = false;  // the search text changed and its answer has not come yet
    QString m_phase = QStringLiteral("loading");
    bool m_refreshing = false;
    QString m_error;
    QString m_errorKind;
    RowListModel* m_rows;
};
