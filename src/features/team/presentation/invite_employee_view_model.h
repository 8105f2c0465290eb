#pragma once
// The invite dialog: the positions on offer (PositionDialogViewModel), the chosen one's description,
// the form's two checks, and the invitation sent through TeamInviteController.
//
//   InviteEmployeeViewModel { id: invite; onInvited: (content) => { ...; dialog.close() } }
//   invite.choosePosition(index); invite.submit(emailField.text, nameField.text)
//
// The form is checked only when the user sends. An answer that comes after the dialog has gone finds
// no view model: it opens nothing, and the controller has the staff list read again all the same.

#include "features/team/presentation/position_dialog_view_model.h"

#include <QVariantMap>
#include <qcoro/qcorotask.h>

class InviteEmployeeViewModel : public PositionDialogViewModel {
    Q_OBJECT
    QML_ELEMENT
    // The shown option's description; "" for none.
    Q_PROPERTY(QString positionDescription READ positionDescription NOTIFY changed)
    // The checks' messages from the last send; "" when a check passed.
    Q_PROPERTY(QString emailError READ emailError NOTIFY changed)
    Q_PROPERTY(QString positionError READ positionError NOTIFY changed)
public:
    explicit InviteEmployeeViewModel(QObject* parent = nullptr) : PositionDialogViewModel(parent) {}

    QString positionDescription() const;
    QString emailError() const;
    QString positionError() const;

    // Checks the form and sends the invitation; nothing while one runs.
    Q_INVOKABLE void submit(const QString& email, const QString& firstName);
    // The same, for callers that wait for the end (tests).
    QCoro::Task<void> submitNow(QString email, QString firstName);

Q_SIGNALS:
    // The server took the invitation: `content` holds user, message, nextStep, showsNextStep and
    // passwordNotSet for "Employee invited".
    void invited(const QVariantMap& content);

private:
    bool m_emailInvalid = false;
    bool m_positionMissing = false;
};
