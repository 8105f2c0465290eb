#pragma once
// What the two catalogue dialogs add to the dialog base: the messages under the fields, in the active
// language, and the write that reads the catalogue again and closes the dialog. A dialog's request is
// not cancelled when the dialog closes: it ends on the server, and since the view model went with the
// dialog, nothing is shown for it.

#include "core/presentation/dialog_view_model.h"

#include <QCoro/QCoroTask>
#include <QVariantMap>
#include <exception>
#include <functional>
#include <map>

class ItemsRepository;

class ItemDialogViewModel : public DialogViewModel {
    Q_OBJECT
    QML_ANONYMOUS
    // Field name -> the message of its refused check, after the last submission.
    Q_PROPERTY(QVariantMap fieldErrors READ fieldErrors NOTIFY changed)
public:
    explicit ItemDialogViewModel(QObject* parent = nullptr);

    QVariantMap fieldErrors() const;

    // A failure's text for the error box: a server failure's message, or any other error's own
    // text; never empty (a failure without words reads "Something went wrong.").
    static QString errorBoxText(const std::exception_ptr& error, const AppLocalizations& l10n);

Q_SIGNALS:
    // The write succeeded: the dialog closes with this text, which the screen shows as a notice.
    void finished(const QString& result);

protected:
    // Replaces the field messages (keys of the catalogue); true when there are none.
    bool setFieldErrors(std::map<QString, QString> keys);
    // Runs the dialog's write: busy while it runs; a failure goes to the error box and frees the
    // button; a success reads the catalogue again and closes the dialog with the text of doneKey
    // (the busy flag stays while it closes). Nothing is shown once the dialog has gone.
    using Write = std::function<QCoro::Task<void>(const ItemsRepository&)>;
    // The write is the caller's named local, which outlives the call: no temporary callable lives in
    // the awaited expression.
    QCoro::Task<void> runWrite(const Write& write, QString doneKey);

private:
    std::map<QString, QString> m_fieldErrorKeys;
};
