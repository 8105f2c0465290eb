#pragma once
// The complete-operation dialog: checks the two quantities, sends the completion through the outbox,
// tells the outcome and has the work order read again. One per open dialog; the dialog closes when
// `closeRequested` says so, and stays open after a failure with the user's values.
//
//   CompleteOperationViewModel { id: form; workOrder: "WO-1"; label: "Cutting" }
//   form.submit(qtyField.text, scrapField.text)   // errors in qtyError / scrapError, busy while sent

#include "core/presentation/dialog_view_model.h"

#include <QtQml/qqmlregistration.h>

// `busy` comes from DialogViewModel; its error box stays empty (a refusal is a notice).
class CompleteOperationViewModel : public DialogViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString workOrder MEMBER m_workOrder NOTIFY inputChanged)
    // The operation as the server knows it: its `operation`, else its row name.
    Q_PROPERTY(QString label MEMBER m_label NOTIFY inputChanged)
    Q_PROPERTY(QString qtyError READ qtyError NOTIFY errorsChanged)
    Q_PROPERTY(QString scrapError READ scrapError NOTIFY errorsChanged)
public:
    explicit CompleteOperationViewModel(QObject* parent = nullptr);

    QString qtyError() const { return m_qtyError; }
    QString scrapError() const { return m_scrapError; }

    // The quantity the dialog starts with.
    Q_INVOKABLE QString initialQuantity(double orderQty, double completedQty) const;
    // The piece-rate hint for the typed quantity; empty for none.
    Q_INVOKABLE QString hintFor(const QString& qtyText) const;
    // Checks both texts and sends; does nothing while busy or once closed.
    Q_INVOKABLE void submit(const QString& qtyText, const QString& scrapText);
    // The dialog went away: whatever answers later shows nothing.
    Q_INVOKABLE void dismissed() { m_open = false; }

Q_SIGNALS:
    void inputChanged();
    void errorsChanged();
    void closeRequested();
    // Each outcome as its notice shows it (also given to the window's notice host).
    void told(const QString& text, bool failed);
    // The operation was completed, or its completion waits in the outbox: whatever shows it reads
    // again (the work order's own reads are already invalidated).
    void operationCompleted();

private:
    QCoro::Task<void> complete(double qty, double scrap);

    QString m_workOrder;
    QString m_label;
    bool m_open = true;
    QString m_qtyError;
    QString m_scrapError;
};
