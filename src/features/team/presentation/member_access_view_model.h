#pragma once
// The revoke and restore dialogs of one member: the question, and the write sent through
// TeamMemberActionsController.
//
//   MemberAccessViewModel { id: access; restore: false; email: card.email; memberName: card.memberName;
//                           onDone: (notice) => ... }
//   access.submit()

#include "core/presentation/view_model.h"

#include <memory>
#include <qcoro/qcorotask.h>

class AppLocalizations;

class MemberAccessViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    // false: revoke access (and end the member's sessions); true: restore it.
    Q_PROPERTY(bool restore READ restore WRITE setRestore NOTIFY changed)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY changed)
    // The member in the question: the display name, else the first name.
    Q_PROPERTY(QString memberName READ memberName WRITE setMemberName NOTIFY changed)
    // "Revoke access for <name>? ..." or "Restore access for <name>?"
    Q_PROPERTY(QString message READ message NOTIFY changed)
    // Why the last try failed; "" hides the box.
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
public:
    explicit MemberAccessViewModel(QObject* parent = nullptr);

    bool restore() const { return m_restore; }
    void setRestore(bool restore);
    QString email() const { return m_email; }
    void setEmail(const QString& email);
    QString memberName() const { return m_memberName; }
    void setMemberName(const QString& name);
    QString message() const;
    QString errorText() const { return m_errorText; }
    bool busy() const { return m_busy; }

    // Sends the revocation or the restoration; nothing while one runs.
    Q_INVOKABLE void submit();
    // The same, for callers that wait for the end (tests).
    QCoro::Task<void> submitNow();

Q_SIGNALS:
    void changed();
    // The write went through (the staff list is being read again): the dialog closes with `notice`.
    void done(const QString& notice);

protected:
    void started() override;

private:
    bool m_restore = false;
    QString m_email;
    QString m_memberName;
    QString m_errorText;
    bool m_busy = false;
    std::shared_ptr<const AppLocalizations> m_l10n;
};
