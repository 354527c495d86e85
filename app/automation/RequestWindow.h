#pragma once
// What the served objects share about their requests: every request a
// client makes is posted to a hidden child window of the main window and
// carried out later on the user-interface thread, never inside the client's
// call, and only while the user could have made it himself: not while a
// modal dialog or box holds the main window, and not inside another request
// of the same kind.

#include <cstddef>
#include <initializer_list>

#include "platform/com/dispatch/AutomationObject.h"
#include "platform/mfc/Wnd.h"

namespace corvant::app::automation {

// The longest text a client may hand over (a path, a list of names): far
// beyond any real one, and small enough that nothing a request does with it
// (an open, a message that names it) holds the window for long.
inline constexpr std::size_t kMaxTextArgument = 64 * 1024;

// Whether every text (null counts as empty) is within kMaxTextArgument.
bool TextsFitLimit(std::initializer_list<const char*> texts);

// Makes the hidden child of the main window the requests go to (never
// visible, zero size, at the bottom of the z-order); false without a main
// window or when the window cannot be made.
bool CreateRequestWindow(CWnd& window, const char* windowName, UINT controlId);

// Whether the main window is held by a modal dialog or box (disabled, or a
// modal loop runs on the user-interface thread).
bool IsMainWindowBlocked(const CWnd& main);

// Whether a request may run now: the thread has a main window, it is
// enabled, no modal loop runs, and no request of the kind runs (busy).
bool CanRunRequest(bool busy);

// Sets the flag while it lives, so a request that ends up in a nested
// message loop keeps the next one out.
class BusyScope {
 public:
  explicit BusyScope(int& flag) : flag_(flag) { flag_ = 1; }
  ~BusyScope() { flag_ = 0; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  int& flag_;
};

// One reference to a served object, taken when a request is posted and
// given back when the request was handled, dropped, or could not be
// delivered at all: the object (and the application's lock) lives until
// every request of it is done with.
class RequestReference {
 public:
  explicit RequestReference(corvant::com::AutomationObject& object) : object_(&object) { object_->InternalAddRef(); }
  ~RequestReference() { object_->InternalRelease(); }
  RequestReference(const RequestReference&) = delete;
  RequestReference& operator=(const RequestReference&) = delete;

 private:
  corvant::com::AutomationObject* object_;
};

}  // namespace corvant::app::automation
