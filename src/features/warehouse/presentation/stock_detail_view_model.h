#pragma once
// The item page (and the warehouse tab's wide pane): the detail of one item code, kept per code by
// stockItemDetailProvider, as texts and tones for QML.
//
//   StockDetailViewModel { id: item; itemCode: root.itemCode }
//   item.phase  // "loading" (also while read again), "error" or "content"
//   item.refresh()  // pull down, F5, and after a receipt: drops the detail, and its lines with it

#include "core/presentation/async_state.h"
#include "core/presentation/row_list_model.h"
#include "core/presentation/view_model.h"
#include "features/warehouse/presentation/stock_detail_content.h"

#include <QVariant>
#include <memory>
#include <optional>

class StockDetailViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString itemCode READ itemCode WRITE setItemCode NOTIFY itemCodeChanged)
    Q_PROPERTY(AsyncState* state READ state CONSTANT)
    // "loading" while the detail is read (the first time or again), "error", else "content".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    // The name of the last detail read; "" before one has loaded, and it stays while read again.
    Q_PROPERTY(QString itemName READ itemName NOTIFY changed)
    Q_PROPERTY(QVariant unit READ unit NOTIFY changed)  // null without a stock unit
    Q_PROPERTY(bool hasDeficit READ hasDeficit NOTIFY changed)
    Q_PROPERTY(QString totalActual READ totalActual NOTIFY changed)
    Q_PROPERTY(QString totalReserved READ totalReserved NOTIFY changed)
    Q_PROPERTY(QString totalProjected READ totalProjected NOTIFY changed)
    Q_PROPERTY(QString projectedTone READ projectedTone NOTIFY changed)
    // The warehouse cards: warehouse, isShort, actual, reserved, projected.
    Q_PROPERTY(RowListModel* balances READ balances CONSTANT)
public:
    explicit StockDetailViewModel(QObject* parent = nullptr);

    QString itemCode() const { return m_itemCode; }
    void setItemCode(const QString& code);
    AsyncState* state() const { return m_state; }
    QString phase() const;
    QString itemName() const { return m_content ? m_content->name : QString(); }
    QVariant unit() const { return m_content && m_content->unit ? QVariant(*m_content->unit) : QVariant(); }
    bool hasDeficit() const { return m_content && m_content->hasDeficit; }
    QString totalActual() const { return m_content ? m_content->totalActual : QString(); }
    QString totalReserved() const { return m_content ? m_content->totalReserved : QString(); }
    QString totalProjected() const { return m_content ? m_content->totalProjected : QString(); }
    QString projectedTone() const { return m_content ? m_content->projectedTone : QString(); }
    RowListModel* balances() const { return m_balances; }

    // Reads the item again; its cached warehouse lines go with the old detail.
    Q_INVOKABLE void refresh();

Q_SIGNALS:
    void itemCodeChanged();
    void changed();

protected:
    void started() override;

private:
    void followItem();
    void rebuild();

    QString m_itemCode;
    AsyncState* m_state;
    RowListModel* m_balances;
    std::optional<StockItemDetail> m_detail;
    std::optional<StockDetailContent> m_content;
    std::shared_ptr<const AppLocalizations> m_l10n;
    di::Subscription m_subscription;
    bool m_started = false;
};
