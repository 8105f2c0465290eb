#pragma once
// The warehouse tab: the stock list with its search (kept for the run under itemSearchProvider),
// the empty list's words, which cards are unfolded, and the warehouse lines of an unfolded card.
//
//   WarehouseViewModel { id: stock }
//   ListTab { viewModel: stock; historyKey: "warehouse"; delegate: ... }
//   stock.toggle(code); stock.expandedCodes.indexOf(code) >= 0
//
//   StockBalancesViewModel { itemCode: code; unit: unitOrNull; active: unfolded && !wide }
//   balances.phase  // "start", "loading", "error", "empty" or "content"

#include "core/presentation/list_view_model.h"
#include "core/presentation/async_state.h"
#include "core/presentation/row_list_model.h"
#include "core/presentation/view_model.h"
#include "features/warehouse/data/stock_balance.h"

#include <QStringList>
#include <memory>
#include <optional>

class AppLocalizations;

class WarehouseViewModel : public ListViewModel {
    Q_OBJECT
    QML_ELEMENT
    // Roles of `rows`: those of stockItemCardRow (warehouse_list_content.h).
    // The codes of the unfolded cards. Kept here, not in the cards, so that a card scrolled out of
    // sight or made again by a refresh comes back as it was left.
    Q_PROPERTY(QStringList expandedCodes READ expandedCodes NOTIFY expandedChanged)
public:
    explicit WarehouseViewModel(QObject* parent = nullptr);

    QStringList expandedCodes() const { return m_expanded; }
    // Unfolds a folded card and folds an unfolded one. Reads nothing by itself.
    Q_INVOKABLE void toggle(const QString& code);

Q_SIGNALS:
    void expandedChanged();

protected:
    void started() override;
    void writeQuery(di::Container& container, std::optional<QString> query) override;
    void writeCleared(di::Container& container) override;

private:
    void update();

    std::optional<QString> m_search;
    std::shared_ptr<const AppLocalizations> m_l10n;
    QStringList m_expanded;
};

// The warehouse lines of one unfolded card, read while `active` and kept per code by
// stockBalancesProvider: folding and unfolding again shows them without a request, and a failure
// stays until the list is read again.
class StockBalancesViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString itemCode READ itemCode WRITE setItemCode NOTIFY inputChanged)
    // The stock unit, or null (or "") without one.
    Q_PROPERTY(QVariant unit READ unit WRITE setUnit NOTIFY inputChanged)
    // Whether the lines are on screen; only then are they watched.
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY inputChanged)
    Q_PROPERTY(AsyncState* state READ state CONSTANT)
    // "start" while not active, "loading" until the first answer, "error", "empty" or "content".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    // The lines' roles: those of StockBalanceLine::toRow.
    Q_PROPERTY(RowListModel* lines READ lines CONSTANT)
public:
    explicit StockBalancesViewModel(QObject* parent = nullptr);

    QString itemCode() const { return m_itemCode; }
    void setItemCode(const QString& code);
    QVariant unit() const { return m_unit ? QVariant(*m_unit) : QVariant(); }
    void setUnit(const QVariant& unit);
    bool active() const { return m_active; }
    void setActive(bool active);
    AsyncState* state() const { return m_state; }
    QString phase() const;
    RowListModel* lines() const { return m_lines; }

Q_SIGNALS:
    void inputChanged();
    void changed();

protected:
    void started() override;

private:
    void follow();
    void rebuild();

    QString m_itemCode;
    std::optional<QString> m_unit;
    bool m_active = false;
    AsyncState* m_state;
    RowListModel* m_lines;
    std::optional<QList<StockBalance>> m_balances;
    std::shared_ptr<const AppLocalizations> m_l10n;
    di::Subscription m_subscription;
    bool m_started = false;
};
