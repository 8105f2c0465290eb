#pragma once
// What the team screen's dialogs share on top of DialogViewModel: the one way a dialog sends its
// write, and what a failure and a success do.
//
//   Passed<DeactivateResult> revoked = [this](const DeactivateResult& result, const AppLocalizations& l10n) {
//       Q_EMIT done(deactivateNotice(result, l10n));
//   };
//   auto sending = send<DeactivateResult>(std::move(write), std::move(revoked));
//   co_await std::move(sending);
//
// A dialog's write is not cancelled when the dialog closes: it ends on the server, and since the view
// model went with the dialog, nothing is shown for it (the controller has the staff list read again
// all the same).

#include "core/logging/log_categories.h"
#include "core/presentation/dialog_view_model.h"
#include "core/presentation/failure_text.h"

#include <exception>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class TeamDialogViewModel : public DialogViewModel {
    Q_OBJECT
    QML_ANONYMOUS
public:
    explicit TeamDialogViewModel(QObject* parent = nullptr) : DialogViewModel(logTeam, parent) {}

protected:
    template <class R>
    using Write = WorkFor<R>;
    template <class R>
    using Passed = std::function<void(const R&, const AppLocalizations&)>;
    using Describe = std::function<QString(const std::exception_ptr&, const AppLocalizations&)>;

    // Sends the dialog's write: busy set and the error box cleared at once; `write` runs on the
    // container of the press. When it ends, and only while the dialog is there, a failure frees the
    // button and puts its text (by `describe`, errorMessageOf when none is given) in the box; a
    // success hands its value to `passed`, and busy stays on while the dialog closes. Both speak the
    // language of the press. Nothing while busy or without a container: a second press sends nothing.
    template <class R>
    QCoro::Task<void> send(Write<R> write, Passed<R> passed, Describe describe = {})
    {
        if (!beginSending())
            co_return;
        Ended<R> ended = [this, pressed = language(), passed = std::move(passed), describe = std::move(describe)](
                             std::optional<R> value, const std::exception_ptr& failure) {
            if (!failure) {
                passed(*value, *pressed);
                return;
            }
            endSending(describe ? describe(failure, *pressed) : errorMessageOf(failure, *pressed));
        };
        auto running = runAwaited<R>(std::move(write), std::move(ended));
        co_await std::move(running);
    }
};
