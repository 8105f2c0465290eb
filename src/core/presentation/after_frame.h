#pragma once
// Work that may wait until the window has shown what is being built: runs `work` on this thread once
// the application's window has put its next frame on the screen, or at once where there is no window
// showing (tests, a start before the window). Nothing runs once `context` is gone.
//
//     afterNextFrame(this, [this] { prepareTheSlowPart(); });

#include <QObject>
#include <functional>

void afterNextFrame(QObject* context, std::function<void()> work);
