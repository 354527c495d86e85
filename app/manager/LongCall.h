#pragma once
// A server call that can take long (reading or writing the profile of a long
// run history) made on a thread of its own, while the window stays drawn
// and, once the call has taken a moment, a progress window says what the
// user waits for. The user's input waits with the call, as it would for a
// modal dialog. Without a main window (a batch run) the call is made as it
// is.
//
// The progress window's Stop is offered only where the caller can leave
// undone what was to follow the call: the call itself always runs to its
// end, since a read or write half done cannot be taken back.

#include <functional>

#include "platform/win32/WinDef.h"

namespace corvant::app {

// The waits' texts: "Reading the profile...", "Writing the profile..." and
// "Copying the data of the runs...".
constexpr UINT kReadingProfileTextId = 3950;
constexpr UINT kWritingProfileTextId = 3951;
constexpr UINT kCopyingRunDataTextId = 3952;

// The call's answer. `textId` names the wait ("Reading the profile...").
// With `stopped`, Stop is offered and *stopped says whether it was pressed:
// the progress window's, or the main window's own, which stays alive
// meanwhile (CQXMainFrameLink::HoldInputButStop) and sets *stopped.
int WaitForLongCall(UINT textId, const std::function<int()>& call, bool* stopped = nullptr);

}  // namespace corvant::app
