#pragma once
// Which thread the toolkit takes for the application's main thread.

namespace desktop {

// The toolkit takes the first thread that uses any of its objects for the application's main thread,
// and wakes that thread's event loop when window-system input arrives. A thread started before the
// application object that uses such objects (a QFile, a QLibrary) could take the role, and input
// would then wait unprocessed until something else woke the interface. Whoever starts such a thread
// calls this first, on the thread that will make the application object.
void claimMainThread();

}  // namespace desktop
