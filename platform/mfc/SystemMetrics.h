#pragma once
// Sizes of the desktop's elements. The screen size is the primary screen's;
// the rest are fixed, so layouts come out the same on every desktop.

#include "platform/win32/WinGdi.h"

// 0 for an index it does not know.
int GetSystemMetrics(int index);
