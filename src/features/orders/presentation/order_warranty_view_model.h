#pragma once
// The order page's warranty section: once the order has shipped, each shipped item's warranty and
// the claim dialog. The warranty is read on every visit and stays on screen while it is read again.
// A claim is sent once at a time: while it runs the dialog's submit is busy and a second press sends
// nothing. After the server took it, the dialog closes, the card names the claim in the language
// active when shown, and the warranty is read again; a refusal keeps the dialog with its message.
//
//   OrderWarrantyViewModel { id: warranty; orderName: root.orderName }
//   StateView { phase: warranty.phase ... }
//   AppButton { onClicked: if (warranty.openClaim()) dialog.open() }

#include "core/presentation/row_list_model.h"
#include "features/orders/domain/order_warranty.h"
#include "features/orders/presentation/order_section_view_model.h"
#include "features/orders/presentation/order_warranty_content.h"

class OrderWarrantyViewModel : public OrderSectionViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool shipped READ shipped NOTIFY changed)
    Q_PROPERTY(bool activeChip READ activeChip NOTIFY changed)
    Q_PROPERTY(QString shippedOn READ shippedOn NOTIFY changed)
    // Rows: title, line, statusLabel, statusIntent.
    Q_PROPERTY(RowListModel* tiles READ tiles CONSTANT)
    // The last claim this card registered, as a notice; "" before one.
    Q_PROPERTY(QString success READ success NOTIFY changed)
    // The claim dialog: its entries (rows: value, label) taken when it opened, the chosen one, the
    // notice above its fields ("" when none) and whether a claim is on its way.
    Q_PROPERTY(RowListModel* claimEntries READ claimEntries CONSTANT)
    Q_PROPERTY(int claimIndex READ claimIndex NOTIFY claimChanged)
    Q_PROPERTY(QString claimError READ claimError NOTIFY claimChanged)
    Q_PROPERTY(bool claimBusy READ claimBusy NOTIFY claimChanged)
public:
    explicit OrderWarrantyViewModel(QObject* parent = nullptr);

    bool shipped() const { return m_content.shipped; }
    bool activeChip() const { return m_content.activeChip; }
    QString shippedOn() const { return m_content.shippedOn; }
    RowListModel* tiles() const { return m_tiles; }
    QString success() const { return m_success; }
    RowListModel* claimEntries() const { return m_claimEntries; }
    int claimIndex() const;
    QString claimError() const { return m_claimError; }
    bool claimBusy() const { return m_claimBusy; }

    // "File warranty claim": false, and nothing changed, when the warranty lists no item; else the
    // dialog's entries are this warranty's items, the first chosen, and its notice cleared.
    Q_INVOKABLE bool openClaim();
    Q_INVOKABLE void chooseClaimItem(int index);
    // Sends the complaint, trimmed, for the chosen item. A blank complaint sends nothing and says
    // why; a press while a claim runs sends nothing.
    Q_INVOKABLE void submitClaim(const QString& complaint);

Q_SIGNALS:
    void changed();
    void claimChanged();
    // The server took the claim: the dialog closes.
    void claimRegistered();

protected:
    void followOrder() override;
    void rebuild() override;

private:
    RowListModel* m_tiles;
    RowListModel* m_claimEntries;
    di::AsyncValue<OrderWarranty> m_warranty = di::AsyncValue<OrderWarranty>::loading();
    OrderWarrantyContent m_content;
    QString m_lastClaim;
    QString m_success;
    QString m_claimCode;
    QString m_claimError;
    bool m_claimBusy = false;
};
