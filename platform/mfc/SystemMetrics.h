#pragma once
// Sizes of the desktop's elements. The screen size is the primary screen's;
// the rest are fixed, so layouts come out the same on every desktop.

#include "platform/win32/WinGdi.h"

// 0 for an index it does not know.
int GetSystemMetrics(int index);

// The desktop's settings that SystemParametersInfo reports.
#define SPI_GETNONCLIENTMETRICS 0x0029

// The sizes and fonts of window frames, menus, the status bar and message
// boxes; the caller sets cbSize to the size of the record.
struct NONCLIENTMETRICS {
  UINT cbSize = 0;
  int iBorderWidth = 0;
  int iScrollWidth = 0;
  int iScrollHeight = 0;
  int iCaptionWidth = 0;
  int iCaptionHeight = 0;
  LOGFONT lfCaptionFont;
  int iSmCaptionWidth = 0;
  int iSmCaptionHeight = 0;
  LOGFONT lfSmCaptionFont;
  int iMenuWidth = 0;
  int iMenuHeight = 0;
  LOGFONT lfMenuFont;
  LOGFONT lfStatusFont;
  LOGFONT lfMessageFont;
};

// SPI_GETNONCLIENTMETRICS fills the record pvParam points to when uiParam
// and its cbSize are its size; every font is the desktop's interface font,
// the captions' in bold. FALSE for any other request.
BOOL SystemParametersInfo(UINT uiAction, UINT uiParam, PVOID pvParam, UINT fWinIni);
