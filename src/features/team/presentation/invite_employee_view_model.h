#pragma once
// The invite dialog: the positions on offer (read while the dialog is open, let go when it closes),
// the chosen one with its description, the form's two checks, and the invitation sent through
// TeamInviteController.
//
//   InviteEmployeeViewModel { id: invite; onInvited: (content) => { ...; dialog.close() } }
//   invite.choosePosition(index); invite.submit(emailField.text, nameField.text)
//
// The form is checked only when the user sends. An answer that comes after the dialog has gone finds
// no view model: it opens nothing, and the controller has the staff list read again all the same.

#include "core/presentation/row_list_model.h"
#include "core/presentation/view_model.h"
#include "features/team/domain/team_models.h"

#include <QVariantMap>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class AppLocalizations;

class InviteEmployeeViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    // "loading", "failed" or "loaded".
    Q_PROPERTY(QString positionsPhase READ positionsPhase NOTIFY changed)
    // The offered positions in the server's order: id, label.
    Q_PROPERTY(RowListModel* positions READ positions CONSTANT)
    // The row the list shows; -1 for none.
    Q_PROPERTY(int positionIndex READ positionIndex NOTIFY changed)
    // The shown option's description; "" for none.
    Q_PROPERTY(QString positionDescription READ positionDescription NOTIFY changed)
    // The checks' messages from the last send; "" when a check passed.
    Q_PROPERTY(QString emailError READ emailError NOTIFY changed)
    Q_PROPERTY(QString positionError READ positionError NOTIFY changed)
    // Why the last invitation failed; "" hides the box.
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
public:
    explicit InviteEmployeeViewModel(QObject* parent = nullptr);

    QString positionsPhase() const;
    RowListModel* positions() const { return m_rows; }
    int positionIndex() const;
    QString positionDescription() const;
    QString emailError() const;
    QString positionError() const;
    QString errorText() const { return m_errorText; }
    bool busy() const { return m_busy; }

    // Picks the offered position at `index`; nothing while busy or for a row that is not there.
    Q_INVOKABLE void choosePosition(int index);
    // Checks the form and sends the invitation; nothing while one runs.
    Q_INVOKABLE void submit(const QString& email, const QString& firstName);
    // The same, for callers that wait for the end (tests).
    QCoro::Task<void> submitNow(QString email, QString firstName);

Q_SIGNALS:
    void changed();
    // The server took the invitation: `content` holds user, message, nextStep, showsNextStep and
    // passwordNotSet for "Employee invited".
    void invited(const QVariantMap& content);

protected:
    void started() override;

private:
    void rebuild();
    QList<PositionOption> offered() const;

    RowListModel* m_rows;
    di::AsyncValue<QList<PositionOption>> m_positions = di::AsyncValue<QList<PositionOption>>::loading();
    std::optional<QString> m_chosen;
    bool m_emailInvalid = false;
    bool m_positionMissing = false;
    QString m_errorText;
    bool m_busy = false;
    std::shared_ptr<const AppLocalizations> m_l10n;
};
