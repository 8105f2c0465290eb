#pragma once
// The start-production and create-delivery buttons: one command per press, sent through the
// owning feature's repository (and so through the outbox), and its outcome as a notice, a dialog
// and a call back to the owner (the command has read again what it changed already). A press
// while the last one runs sends nothing. When the button leaves the screen while its command runs,
// the view model goes with it: the command ends on the server (or waits in the outbox), and
// nothing is shown or called back.
//
//   StartProductionViewModel { id: command; orderName: "SO-2026-00031"
//       onNotice: text => AppFeedback.showDone(text)
//       onFailure: (error, kind) => AppFeedback.showFailure(error, kind)
//       onDialog: (title, message, lines) => ... }
//   AppButton { busy: command.busy; enabled: !command.busy; onClicked: command.press() }

#include "core/presentation/dialog_view_model.h"
#include "features/orders/presentation/order_command_outcome.h"

#include <QCoroTask>
#include <functional>
#include <memory>

// `busy` comes from DialogViewModel; its error box stays empty (a refusal is a notice).
class OrderCommandViewModel : public DialogViewModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString orderName READ orderName WRITE setOrderName NOTIFY orderNameChanged)
public:
    QString orderName() const { return m_orderName; }
    void setOrderName(const QString& name);

    // Sends the command for the order; nothing while busy, without a name or without a container.
    Q_INVOKABLE void press();
    // The same, for callers that wait for the end (tests).
    QCoro::Task<void> pressNow();

Q_SIGNALS:
    void orderNameChanged();
    // Each replaces the notice shown before it.
    void notice(const QString& text);
    void failure(const QString& error, const QString& kind);
    void dialog(const QString& title, const QString& message, const QStringList& lines);
    // The server's data for the order changed (and the command read it again).
    void done();

protected:
    // Sends the command and words its answer (the outbox may keep it for later instead).
    using Send = std::function<QCoro::Task<OrderCommandOutcome>(di::Container&, QString order,
                                                                std::shared_ptr<const AppLocalizations>)>;
    // The words of a command the outbox keeps for later.
    using Queued = OrderCommandOutcome (*)(const AppLocalizations&);
    OrderCommandViewModel(Send send, Queued queued, QObject* parent);

private:
    // The outcome as notice, dialog and call back, then the button free again.
    void tell(const OrderCommandOutcome& outcome);

    Send m_send;
    Queued m_queued;
    QString m_orderName;
};

class StartProductionViewModel : public OrderCommandViewModel {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit StartProductionViewModel(QObject* parent = nullptr);
};

class CreateDeliveryViewModel : public OrderCommandViewModel {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit CreateDeliveryViewModel(QObject* parent = nullptr);
};
