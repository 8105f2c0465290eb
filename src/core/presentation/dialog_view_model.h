#pragma once
// The base of a dialog's view model: the busy flag and the error box (`busy`, `errorText`, one
// `changed`), the texts in the active language, and the press and end of the dialog's write. Each
// feature's dialogs say on top of it how their write is sent (awaited through runAwaited, so that
// tests can wait for its end) and what its answer does:
//
//   if (!beginSending())          // busy set, the box cleared; nothing while busy
//       co_return;
//   auto running = runAwaited<Receipt>(std::move(write), std::move(ended));
//   co_await std::move(running);
//   ... and in `ended`:
//   endSending(failure ? std::optional<QString>(errorMessageOf(failure, l10n())) : std::nullopt);
//
// A write that goes through the outbox (a production or stock command) is sent with sendCommand,
// which does the same and tells a command the outbox keeps for later from a failure:
//
//   Answered<ReceiptResult> answered = [this](std::optional<ReceiptResult> answer) {
//       endSending();
//       const ReceiptOutcome outcome = answer ? ReceiptOutcome::of(*answer, l10n()) : ReceiptOutcome::queued(l10n());
//       Q_EMIT finished(outcome.notice, outcome.refresh);
//   };
//   Refused refused = [this](const std::exception_ptr& failure) { endSending(errorMessageOf(failure, l10n())); };
//   auto sending = sendCommand<ReceiptResult>(std::move(receive), std::move(answered), std::move(refused));
//   co_await std::move(sending);
//
// Without a container (a component test) the dialog keeps its start values and sends nothing.

#include "core/outbox/pending_mutation.h"
#include "core/presentation/view_model.h"
#include "l10n/app_localizations.h"

#include <QPointer>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class DialogViewModel : public ViewModel {
    Q_OBJECT
    QML_ANONYMOUS
    // Why the last write failed; "" hides the box.
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
public:
    explicit DialogViewModel(LogCategory category, QObject* parent = nullptr);

    QString errorText() const { return m_errorText; }
    bool busy() const { return m_busy; }

Q_SIGNALS:
    void changed();

protected:
    // Follows the language, then starts the dialog's own reads; nothing without a container.
    void started() final;
    virtual void startDialog() {}
    // The language changed (and once at the start, before startDialog).
    virtual void relabel() { Q_EMIT changed(); }

    const AppLocalizations& l10n() const { return *m_l10n; }
    // The texts as they are now, for an outcome told in the language of the press.
    std::shared_ptr<const AppLocalizations> language() const { return m_l10n; }

    // Sets a property's field; `changed` only when the value is new.
    template <class T>
    void assign(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        Q_EMIT changed();
    }

    // The dialog's write, for callers that wait for its end (a dialog's submitNow in tests): `work`
    // runs on the container of this moment and, when it ends, and only if this view model is still
    // there, `ended` gets its value, or its failure (null when it passed). Nothing is logged: the
    // dialog shows the failure. Nothing runs without a container. Call it in a statement of its own
    // and await the task it gives (GCC 12 destroys the temporaries of a co_await expression twice):
    //
    //   auto running = runAwaited<Receipt>(std::move(work), std::move(ended));
    //   co_await std::move(running);
    template <class R>
    using WorkFor = std::function<QCoro::Task<R>(di::Container&)>;
    template <class R>
    using Ended = std::function<void(std::optional<R>, const std::exception_ptr&)>;
    template <class R>
    QCoro::Task<void> runAwaited(WorkFor<R> work, Ended<R> ended)
    {
        QPointer<di::Container> container = this->container();
        if (!container)
            co_return;
        QPointer<DialogViewModel> self(this);
        std::optional<R> value;
        std::exception_ptr failure;
        try {
            auto task = work(*container);
            value = co_await std::move(task);
        } catch (...) {
            failure = std::current_exception();
        }
        // What `ended` touches are members: they are there as long as the view model is.
        if (self)
            ended(std::move(value), failure);
    }

    // An outbox command's answer, or none when the outbox keeps the command to send it later.
    template <class R>
    using Answered = std::function<void(std::optional<R> answer)>;
    using Refused = std::function<void(const std::exception_ptr& failure)>;

    // Sends a command through the outbox, the one way a dialog does: the press as beginSending makes
    // it (nothing while busy or without a container), then `write` awaited as runAwaited awaits it.
    // When it ends, and only while the dialog is there, `answered` gets the answer, or none when the
    // outbox kept the command for later (MutationQueued: not a failure, the dialog words its queued
    // outcome), and `refused` any other failure. Each ends the press as its dialog needs: endSending,
    // or busy kept on while the dialog closes.
    template <class R>
    QCoro::Task<void> sendCommand(WorkFor<R> write, Answered<R> answered, Refused refused)
    {
        if (!beginSending())
            co_return;
        WorkFor<std::optional<R>> command = [write = std::move(write)](di::Container& c) -> QCoro::Task<std::optional<R>> {
            try {
                auto task = write(c);
                co_return co_await std::move(task);
            } catch (const MutationQueued&) {
                co_return std::nullopt;
            }
        };
        Ended<std::optional<R>> ended = [answered = std::move(answered), refused = std::move(refused)](
                                            std::optional<std::optional<R>> answer, const std::exception_ptr& failure) {
            if (failure)
                refused(failure);
            else
                answered(std::move(*answer));
        };
        auto running = runAwaited<std::optional<R>>(std::move(command), std::move(ended));
        co_await std::move(running);
    }

    // The press: busy set and the box cleared, then `changed`. False, and nothing done, while busy or
    // without a container: a second press sends nothing.
    bool beginSending();
    // The write ended: busy cleared, a failure's text in the box, then `changed`.
    void endSending(const std::optional<QString>& failure = std::nullopt);

private:
    std::shared_ptr<const AppLocalizations> m_l10n;
    QString m_errorText;
    bool m_busy = false;
};
