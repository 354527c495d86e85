#pragma once
// The run counts (10609) an analysis reports, posted to the window that
// shows them no more often than a person can follow. A busy analysis
// reports a count per run, hundreds a second, and each posted message wakes
// the user-interface thread. A count is posted at once when the last was
// posted kRunCountInterval ago or more; one that comes sooner waits, replaced
// by any later count, and is posted by itself once the interval has passed,
// so a long run after a burst never leaves the window a count behind. A
// waiting count goes ahead of the next other code reported to the same
// window, so the window's last count before a pause, a stop or the end is
// always the analysis's own. Any thread.

#include "platform/win32/WinDef.h"

namespace corvant::app {

inline constexpr ULONGLONG kRunCountInterval = 100;

// A run count for `target`: posted as `message` with the count as lParam,
// now or later.
void PostRunCount(HWND target, UINT message, long count);
// Another code for `target`: a count that waits is posted first.
void PostAfterRunCount(HWND target, UINT message, int code, long value);

}  // namespace corvant::app
