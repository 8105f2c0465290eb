#pragma once
// The revoke and restore dialogs of one member: the question, and the write sent through
// TeamMemberActionsController.
//
//   MemberAccessViewModel { id: access; restore: false; email: card.email; memberName: card.memberName;
//                           onDone: (notice) => ... }
//   access.submit()

#include "features/team/presentation/team_dialog_view_model.h"

#include <qcoro/qcorotask.h>

class MemberAccessViewModel : public TeamDialogViewModel {
    Q_OBJECT
    QML_ELEMENT
    // false: revoke access (and end the member's sessions); true: restore it.
    Q_PROPERTY(bool restore READ restore WRITE setRestore NOTIFY changed)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY changed)
    // The member in the question: the display name, else the first name.
    Q_PROPERTY(QString memberName READ memberName WRITE setMemberName NOTIFY changed)
    // "Revoke access for <name>? ..." or "Restore access for <name>?"
    Q_PROPERTY(QString message READ message NOTIFY changed)
public:
    explicit MemberAccessViewModel(QObject* parent = nullptr) : TeamDialogViewModel(parent) {}

    bool restore() const { return m_restore; }
    void setRestore(bool restore) { assign(m_restore, restore); }
    QString email() const { return m_email; }
    void setEmail(const QString& email) { assign(m_email, email); }
    QString memberName() const { return m_memberName; }
    void setMemberName(const QString& name) { assign(m_memberName, name); }
    QString message() const;

    // Sends the revocation or the restoration; nothing while one runs.
    Q_INVOKABLE void submit();
    // The same, for callers that wait for the end (tests).
    QCoro::Task<void> submitNow();

Q_SIGNALS:
    // The write went through (the staff list is being read again): the dialog closes with `notice`.
    void done(const QString& notice);

private:
    bool m_restore = false;
    QString m_email;
    QString m_memberName;
};
