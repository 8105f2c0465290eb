#pragma once
// What the purchase-order and receive-delivery dialogs share on top of DialogViewModel: a list read
// afresh at each opening and its phase, the chosen row, and the one way the command is sent through
// the outbox.
//
//   dialog.phase        // "loading", "error", "empty" or "content"
//   dialog.select(name); dialog.canSubmit
//   onFinished: (notice, refresh) => ...; onFailed: (message) => ...
//
// The command is not cancelled when the dialog closes: it ends on the server, and since the view
// model went with the dialog, its answer brings no notice and no refresh.

#include "core/presentation/async_state.h"
#include "core/presentation/dialog_view_model.h"
#include "core/presentation/failure_text.h"

#include <optional>
#include <qcoro/qcorotask.h>

class ReceivingDialogViewModel : public DialogViewModel {
    Q_OBJECT
    QML_ANONYMOUS
    // The list's read: "loading", "error", "empty" or "content".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    // The row the command is for; "" without one (each dialog says which).
    Q_PROPERTY(QString selected READ selected NOTIFY changed)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY changed)
public:
    explicit ReceivingDialogViewModel(QObject* parent = nullptr);

    QString phase() const { return m_phase; }
    virtual QString selected() const { return {}; }
    bool canSubmit() const { return !busy() && !selected().isEmpty(); }

    // An empty choice is ignored.
    Q_INVOKABLE void select(const QString& name);

Q_SIGNALS:
    // The dialog closes with `notice`; `refresh` asks the page to read its item again.
    void finished(const QString& notice, bool refresh);
    // The command was refused (`message` is the box's text): the dialog stays open with its choice.
    void failed(const QString& message);

protected:
    const std::optional<QString>& chosen() const { return m_chosen; }

    // Takes the list's new state: its phase, and `state` for the screen's error view.
    template <class T>
    void takeList(const di::AsyncValue<QList<T>>& next, AsyncState* state)
    {
        // A reload shows the placeholder, not the rows read before.
        AsyncState::Facts facts = AsyncState::factsOf(next, next.hasValue() && next.value()->isEmpty());
        facts.hasValue = next.hasValue() && !next.isLoading();
        m_phase = AsyncState::decide(facts);
        state->set(next);
    }

    // Sends the command: busy set and the box cleared at once; `write` runs on the container of the
    // press. When it ends, and only while the dialog is there, busy is cleared; a refusal goes to the
    // box and `failed`, and the dialog stays; an answer, or a command the outbox keeps for later,
    // closes the dialog with `Outcome::of(answer)` or `Outcome::queued()`. Nothing while busy or
    // without a container: a second press sends nothing.
    template <class Outcome, class R>
    QCoro::Task<void> send(WorkFor<R> write)
    {
        Answered<R> answered = [this](std::optional<R> answer) {
            endSending();
            const Outcome outcome = answer ? Outcome::of(*answer, l10n()) : Outcome::queued(l10n());
            Q_EMIT finished(outcome.notice, outcome.refresh);
        };
        Refused refused = [this](const std::exception_ptr& failure) {
            endSending(errorMessageOf(failure, l10n()));
            Q_EMIT failed(errorText());
        };
        auto sending = sendCommand<R>(std::move(write), std::move(answered), std::move(refused));
        co_await std::move(sending);
    }

private:
    QString m_phase = QStringLiteral("loading");
    std::optional<QString> m_chosen;
};
