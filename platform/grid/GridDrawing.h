#pragma once
// Drawing helpers shared by the grid's controls.

#include "platform/grid/GXStyle.h"
#include "platform/mfc/DC.h"

// Number formats of CGXStyle::SetFormat.
#define GX_FMT_GEN 0
#define GX_FMT_FIXED 1
#define GX_FMT_SCIENTIFIC 2
#define GX_FMT_PERCENT 3

// Ellipsis kinds of the user attribute GX_IDS_UA_ELLIPSISTYPE.
#define GX_ELLIPSE_NONE 0
#define GX_ELLIPSE_DOTS 1

// A raised or sunken edge (EDGE_RAISED, EDGE_SUNKEN) around rect.
void GXDrawEdge(CDC* pDC, LPRECT rect, UINT edge, UINT flags = BF_RECT);
// A button face in the colour, pressed or not.
void GXDrawButton(CDC* pDC, const CRect& rect, BOOL bPressed, COLORREF face);
// A solid rectangle (x, y, width, height) in the colour.
void GXPatB(CDC* pDC, int x, int y, int width, int height, COLORREF color);
// Text laid out as a multi-line edit control shows it, with DT_* flags.
void GXDrawTextLikeMultiLineEdit(CDC* pDC, const char* text, int length, CRect rect, UINT format);
// Takes the next line (up to "\n", a "\r" before it dropped) off the front
// of text into line; FALSE when text was empty.
BOOL GXGetNextLine(CString& text, CString& line);
// The value formatted by the style's number format and places; the value
// itself when it is no number or the format is GX_FMT_GEN.
CString GXFormatText(const CGXStyle& style, const char* value);

// The system colours as the grid draws them (COLOR_WINDOW, COLOR_BTNFACE...).
class CGXSysData {
 public:
  COLORREF GetSysColor(int index) const;
};
const CGXSysData& GXGetSysData();
