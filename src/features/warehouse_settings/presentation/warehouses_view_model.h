#pragma once
// The warehouses screen: the list split into active and disabled warehouses, what each card shows,
// the screen's state, and making a warehouse the shipping warehouse. The create, disable and enable
// dialogs each run their own request through a WarehouseDialogViewModel.
//
//   WarehousesViewModel { id: warehouses }
//   warehouses.phase                 // "loading", "error" or "content"
//   Repeater { model: warehouses.active; WarehouseCard { ... } }
//   warehouses.setShippingDefault(model.warehouse)

#include "core/presentation/row_list_model.h"
#include "core/presentation/view_model.h"
#include "features/warehouse_settings/domain/warehouse_entry.h"

#include <QList>
#include <exception>
#include <memory>

class AppLocalizations;

// What one card shows and offers.
struct WarehouseCardContent {
    QString name;
    QString documentLine;   // the document name, only when it differs from the name
    QString positionsText;  // the plural positions line
    QString chipLabel;      // "" for no chip
    QString chipIntent;     // "success" or "neutral" with a chip
    QString action;         // "enable", "menu" or "none"
    QString avatar;         // "shipping", "disabled" or "plain": the avatar's colours
    bool muted = false;     // a disabled warehouse's name is muted

    bool operator==(const WarehouseCardContent&) const = default;

    static WarehouseCardContent of(const WarehouseEntry& entry, const AppLocalizations& l10n);
};

// The list split for the screen, each part in the answer's order.
struct WarehouseSections {
    QList<WarehouseEntry> active;
    QList<WarehouseEntry> disabled;

    static WarehouseSections of(const QList<WarehouseEntry>& entries);
};

// The text a write's failure shows. In a dialog's error box: a server failure's own message, any
// other error its own text; a failure without words says "Something went wrong.", so the box is
// never empty. In a notice (`forNotice`): a server failure's message, anything else the general text.
QString warehouseFailureText(const std::exception_ptr& error, const AppLocalizations& l10n, bool forNotice);

class WarehousesViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    // "loading" only until the first answer; afterwards the list ("content") or the error view
    // ("error") stays on screen while it is read again, until the new answer replaces it.
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    // A read is under way behind what is shown.
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString errorKind READ errorKind NOTIFY changed)
    // The answer held no warehouse at all.
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    // Roles: warehouse, name, documentLine, positionsText, chipLabel, chipIntent, action, avatar, muted.
    Q_PROPERTY(RowListModel* active READ active CONSTANT)
    Q_PROPERTY(RowListModel* disabled READ disabled CONSTANT)
public:
    explicit WarehousesViewModel(QObject* parent = nullptr);

    QString phase() const { return m_phase; }
    bool refreshing() const { return m_refreshing; }
    QString error() const { return m_error; }
    QString errorKind() const { return m_errorKind; }
    bool empty() const { return m_empty; }
    RowListModel* active() const { return m_active; }
    RowListModel* disabled() const { return m_disabled; }

    // The refresh action, a pull, and the error view's "Try again".
    Q_INVOKABLE void refresh();
    // At once, without confirmation or busy state: a second press before the answer sends again.
    Q_INVOKABLE void setShippingDefault(const QString& warehouse);

Q_SIGNALS:
    void changed();
    // A change's outcome as its notice shows it (also given to the window's notice host).
    void told(const QString& text, bool failed);

protected:
    void started() override;

private:
    void apply(const di::AsyncValue<QList<WarehouseEntry>>& value);
    void rebuildRows();

    QString m_phase = QStringLiteral("loading");
    bool m_refreshing = false;
    QString m_error;
    QString m_errorKind;
    bool m_empty = false;
    RowListModel* m_active;
    RowListModel* m_disabled;
    QList<WarehouseEntry> m_entries;
    std::shared_ptr<const AppLocalizations> m_l10n;
};

// One dialog's request: creating a warehouse, or disabling or enabling one after its confirmation.
// Busy while the request runs; a failure stays in `errorText` with the dialog open; a success
// reads the list again, shows the notice and asks the dialog to close. A dialog closed meanwhile
// (its view model gone) shows no notice; the list is still read again.
//
//   WarehouseDialogViewModel { id: request; onSucceeded: dialog.close() }
//   AppButton { busy: request.busy; enabled: !request.busy; onClicked: request.create(field.text) }
class WarehouseDialogViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    // The last failure's text; "" for none.
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // The create form's check of the name field; "" when it passed or has not run.
    Q_PROPERTY(QString nameError READ nameError NOTIFY changed)
public:
    explicit WarehouseDialogViewModel(QObject* parent = nullptr);

    bool busy() const { return m_busy; }
    QString errorText() const { return m_errorText; }
    QString nameError() const { return m_nameError; }

    // False (and the name field's check shown) when the name is blank: nothing is sent.
    Q_INVOKABLE bool create(const QString& name);
    Q_INVOKABLE void disable(const QString& warehouse);
    Q_INVOKABLE void enable(const QString& warehouse);

Q_SIGNALS:
    void changed();
    // The write went through; `notice` is what the notice says.
    void succeeded(const QString& notice);

private:
    enum class Write { create, disable, enable };
    void run(Write write, const QString& argument);

    bool m_busy = false;
    QString m_errorText;
    QString m_nameError;
};
