#pragma once
// The set-price dialog: the check of its one field and the new price sent for the item's code.
//
//   SetPriceViewModel { id: form; code: item.code; onFinished: (text) => dialog.closeWith(text) }
//   form.submit(field.text)

#include "features/items/presentation/item_dialog_view_model.h"

class SetPriceViewModel : public ItemDialogViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY codeChanged)
public:
    explicit SetPriceViewModel(QObject* parent = nullptr) : ItemDialogViewModel(parent) {}

    QString code() const { return m_code; }
    void setCode(const QString& code);

    // The form's submission; nothing escapes it, a failure ends in the error box.
    Q_INVOKABLE void submit(const QString& price);
    // The same, for callers that wait for the end (tests).
    QCoro::Task<void> submitNow(QString price);

Q_SIGNALS:
    void codeChanged();

private:
    QString m_code;
};
