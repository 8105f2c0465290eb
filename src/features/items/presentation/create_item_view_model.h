#pragma once
// The create-item dialog: the units of measure to choose from (read each time the dialog opens),
// the checks of its fields and the new item sent to the server.
//
//   CreateItemViewModel { id: form; onFinished: (text) => dialog.closeWith(text) }
//   form.phase               // the units' read: "loading", "error" or "content"
//   form.submit(name, code, description, price)

#include "features/items/domain/item.h"
#include "features/items/presentation/item_dialog_view_model.h"
#include "core/presentation/row_list_model.h"

#include <optional>

class CreateItemViewModel : public ItemDialogViewModel {
    Q_OBJECT
    QML_ELEMENT
    // The units' read, which the unit field shows: "loading", "error" or "content".
    Q_PROPERTY(QString phase READ phase NOTIFY unitsChanged)
    // Roles: unit, label; in the server's order.
    Q_PROPERTY(RowListModel* units READ units CONSTANT)
    // The chosen unit's row, -1 before a choice.
    Q_PROPERTY(int unitIndex READ unitIndex NOTIFY unitsChanged)
public:
    explicit CreateItemViewModel(QObject* parent = nullptr);

    QString phase() const { return m_phase; }
    RowListModel* units() const { return m_units; }
    int unitIndex() const;

    Q_INVOKABLE void chooseUnit(int index);
    // The form's submission; nothing escapes it, a failure ends in the error box.
    Q_INVOKABLE void submit(const QString& name, const QString& code, const QString& description, const QString& price);
    // The same, for callers that wait for the end (tests).
    QCoro::Task<void> submitNow(QString name, QString code, QString description, QString price);

Q_SIGNALS:
    void unitsChanged();

protected:
    void startDialog() override;

private:
    QString m_phase = QStringLiteral("loading");
    QList<UnitOption> m_options;
    std::optional<QString> m_unit;
    RowListModel* m_units;
};
