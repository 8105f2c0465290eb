#include "core/platform/main_thread.h"

#include <QThread>

namespace desktop {

void claimMainThread()
{
    // Asking for the current thread makes the toolkit's record of it; the first such record is the
    // main thread's.
    (void)QThread::currentThread();
}

}  // namespace desktop
