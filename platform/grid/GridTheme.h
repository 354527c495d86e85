#pragma once
// The visual theme switch of the grid's controls: which parts of the program
// are drawn themed (1 non-client areas, 2 controls, 4 web content; 7 all).
// Controls that keep the classic look switch it to 0 around their drawing.

#include "platform/win32/WinDef.h"

#define STAP_ALLOW_NONCLIENT 1u
#define STAP_ALLOW_CONTROLS 2u
#define STAP_ALLOW_WEBCONTENT 4u

void RWSetThemeAppProperties(DWORD dwFlags);
DWORD RWGetThemeAppProperties();
