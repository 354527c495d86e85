#pragma once
// Serving message queues. The GUI thread's queue is served by the Qt event
// loop: whatever is posted or sent to the GUI thread wakes the loop, which
// then handles the queue's messages between its own events, also inside
// nested loops (modal loops, dialogs). Due timers are handled the same way.

#include <functional>

#include "platform/win32/Message.h"

namespace corvant::mfc {

// Whether the calling thread is the thread of the Qt application object.
bool IsGuiThread();
// Makes the Qt event loop serve the GUI thread's queue; does nothing on
// other threads or before the application object exists. Window creation,
// modal loops and CWinThread::Run call it; tests call it once their
// application object exists.
bool ServeGuiThreadQueue();
// Handles what is pending now for the calling thread: sent and posted
// messages and due timers, each through PreTranslateMessage, and on the GUI
// thread Qt's pending events (input, painting) as well, so a loop that works
// through a long job on the GUI thread keeps the windows alive. A WM_QUIT
// found here is posted again for the loop that waits for it. Returns the
// number of messages handled. Tests call it after stepping the clock.
int PumpPendingMessages();
// One step of every message loop: offers a retrieved message to the calling
// thread's PreTranslateMessage, then translates and dispatches it unless it
// was taken there.
void HandleRetrieved(MSG& msg);
// The same, for a loop that can be stopped (a progress dialog's Stop): once
// stop() answers true, checked before anything is handled and again before
// each further message, nothing more is handled.
int PumpPendingMessages(const std::function<bool()>& stop);
// Runs work on the GUI thread and waits for it: at once on the GUI thread,
// from any other thread as a send to a hidden window of the GUI thread, which
// is served even while the GUI thread waits in a send to the caller. False,
// with nothing run, while the GUI thread's queue is not served.
bool RunOnGuiThread(const std::function<void()>& work);

}  // namespace corvant::mfc
