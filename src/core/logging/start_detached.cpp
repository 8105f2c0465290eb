#include "core/logging/start_detached.h"

#include "core/api/frappe_exception.h"

namespace {

// `work` lives in this frame until the task it made ends, so a lambda's captures stay valid.
QCoro::Task<void> runDetached(LogCategory category, const char* what, std::function<QCoro::Task<void>()> work)
{
    try {
        co_await work();
    } catch (...) {
        logFailure(category, what, std::current_exception());
    }
}

}  // namespace

void startDetached(LogCategory category, const char* what, std::function<QCoro::Task<void>()> work)
{
    if (work)
        runDetached(category, what, std::move(work));
}

void logFailure(LogCategory category, const char* what, const std::exception_ptr& error, QtMsgType level)
{
    const QString line = QString::fromUtf8(what) + QStringLiteral(": ") + errorText(error);
    if (level == QtDebugMsg)
        qCDebug(category()).noquote() << line;
    else
        qCWarning(category()).noquote() << line;
}
