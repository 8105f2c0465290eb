#pragma once
// The one way to start a coroutine that nobody awaits (a QML handler's action, a flush after an
// answer, a sign-out after a refusal). An exception escaping such a coroutine would end the
// process, so whatever `work` throws, also while it is being made, is logged under `category` as
// "<what>: <text>" and goes no further. The caller has already turned the failures it expects into
// state; this only keeps the unexpected ones from ending the run.
//
//   startDetached(logOutbox, "Refused command not removed",
//                 [outbox] { return outbox->dismissRejected(key); });

#include "core/logging/log_categories.h"

#include <qcoro/qcorotask.h>

#include <functional>

void startDetached(LogCategory category, const char* what, std::function<QCoro::Task<void>()> work);

// Logs the failure `error` under `category` as "<what>: <text>", the line startDetached writes (at
// debug level: what matters has reached the screen's state already).
void logFailure(LogCategory category, const char* what, const std::exception_ptr& error,
                QtMsgType level = QtDebugMsg);
