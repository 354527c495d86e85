#pragma once
// The toolkit without a screen (the offscreen or minimal platform), as a
// batch run or a test uses it: nobody could answer a box there, and nothing
// stacks or decorates a window.

namespace corvant::mfc {

// Whether the application object runs on a platform without a screen.
bool IsHeadless();

// On such a platform, keeps the toolkit's notes that it cannot do what only a
// screen does (raise a window, and the like) out of standard error, where a
// batch run's output is read; every other message passes as before. Nothing
// changes on a platform with a screen.
void QuietHeadlessNotes();

}  // namespace corvant::mfc
