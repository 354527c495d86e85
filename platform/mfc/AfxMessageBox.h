#pragma once
// The framework's message box: the application's caption over the text, the
// style's buttons and icon, and a help id for context help.

#include "platform/win32/WinUser.h"

int AfxMessageBox(const char* text, UINT type = MB_OK, UINT helpId = 0);
// The text of a string-table entry; its id doubles as the help id by default.
int AfxMessageBox(UINT textId, UINT type = MB_OK, UINT helpId = static_cast<UINT>(-1));

// The caption that framework message boxes carry.
const char* AfxGetAppName();
void AfxSetAppName(const char* name);
