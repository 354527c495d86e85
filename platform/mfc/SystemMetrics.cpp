/*
 * Answers desktop metric queries with fixed sizes, except the screen size, which comes from the
 * screen's device capabilities. The non-client metrics record is built from those same sizes and
 * from the stock interface font, with a bold copy of that font for captions.
 */
#include "platform/mfc/SystemMetrics.h"

#include "platform/mfc/DeviceCaps.h"
#include "platform/mfc/Font.h"
#include "platform/mfc/GdiObject.h"

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN:
      return corvant::mfc::ScreenCaps().horzRes;
    case SM_CYSCREEN:
      return corvant::mfc::ScreenCaps().vertRes;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
      // The vertical bar's width and the horizontal bar's height share one size, 16 pixels.
      return 16;
    case SM_CYCAPTION:
      return 18;
    case SM_CXBORDER:
    case SM_CYBORDER:
      return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
      return 3;
    case SM_CXICON:
    case SM_CYICON:
      return 32;
    case SM_CYMENU:
      return 19;
    case SM_CXFRAME:
    case SM_CYFRAME:
      return 4;
    case SM_CXEDGE:
    case SM_CYEDGE:
      return 2;
    case SM_CXSMICON:
    case SM_CYSMICON:
      return 16;
    default:
      // Any index not listed gives 0 rather than failing.
      return 0;
  }
}

BOOL SystemParametersInfo(UINT uiAction, UINT uiParam, PVOID pvParam, UINT) {
  auto* metrics = static_cast<NONCLIENTMETRICS*>(pvParam);
  // Three checks must all pass: the action is SPI_GETNONCLIENTMETRICS, uiParam matches the
  // record's size, and the record's own cbSize matches it. Otherwise the call returns FALSE and
  // leaves the record untouched.
  if (uiAction != SPI_GETNONCLIENTMETRICS || !metrics || uiParam != sizeof(NONCLIENTMETRICS) ||
      metrics->cbSize != sizeof(NONCLIENTMETRICS)) {
    return FALSE;
  }
  LOGFONT font;
  // The interface font is read from the stock DEFAULT_GUI_FONT object; the bold copy made next
  // serves both caption fonts.
  if (auto* gui = dynamic_cast<CFont*>(GetStockGdiObject(DEFAULT_GUI_FONT))) gui->GetLogFont(&font);
  LOGFONT bold = font;
  bold.lfWeight = FW_BOLD;
  *metrics = NONCLIENTMETRICS{};
  // Resetting the record also cleared cbSize, so it is written back.
  metrics->cbSize = sizeof(NONCLIENTMETRICS);
  metrics->iBorderWidth = GetSystemMetrics(SM_CXBORDER);
  metrics->iScrollWidth = GetSystemMetrics(SM_CXVSCROLL);
  metrics->iScrollHeight = GetSystemMetrics(SM_CYHSCROLL);
  // Caption width and height both use SM_CYCAPTION's 18 pixels, and the small caption below gets
  // the same size as the full one.
  metrics->iCaptionWidth = GetSystemMetrics(SM_CYCAPTION);
  metrics->iCaptionHeight = GetSystemMetrics(SM_CYCAPTION);
  metrics->lfCaptionFont = bold;
  metrics->iSmCaptionWidth = GetSystemMetrics(SM_CYCAPTION);
  metrics->iSmCaptionHeight = GetSystemMetrics(SM_CYCAPTION);
  metrics->lfSmCaptionFont = bold;
  metrics->iMenuWidth = GetSystemMetrics(SM_CYMENU);
  metrics->iMenuHeight = GetSystemMetrics(SM_CYMENU);
  metrics->lfMenuFont = font;
  metrics->lfStatusFont = font;
  metrics->lfMessageFont = font;
  return TRUE;
}
