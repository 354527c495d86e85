/*
 * Drawing and text helpers on an MFC device context: the edge, button and rectangle helpers do
 * nothing when the device context is null. GXGetNextLine splits text one line per call, and
 * GXFormatText formats numbers according to the style. The system colours come from one object
 * that all callers share.
 */
#include "platform/grid/GridDrawing.h"

#include <cstdlib>

#include "platform/grid/SortKeys.h"

void GXDrawEdge(CDC* pDC, LPRECT rect, UINT edge, UINT flags) {
  if (pDC && rect) pDC->DrawEdge(rect, edge, flags);
}

void GXDrawButton(CDC* pDC, const CRect& rect, BOOL bPressed, COLORREF face) {
  if (!pDC) return;
  pDC->FillSolidRect(&rect, face);
  CRect edge = rect;
  GXDrawEdge(pDC, &edge, bPressed ? EDGE_SUNKEN : EDGE_RAISED);
}

void GXPatB(CDC* pDC, int x, int y, int width, int height, COLORREF color) {
  if (pDC) pDC->FillSolidRect(x, y, width, height, color);
}

void GXDrawTextLikeMultiLineEdit(CDC* pDC, const char* text, int length, CRect rect, UINT format) {
  if (!pDC || !text) return;
  // DrawText centres or bottom-aligns text only for single lines, so without DT_SINGLELINE those
  // flags are cleared and the text starts at the top, as in a multi-line edit.
  if (!(format & DT_SINGLELINE)) format &= ~(DT_VCENTER | DT_BOTTOM);
  pDC->DrawText(text, length, &rect, format);
}

BOOL GXGetNextLine(CString& text, CString& line) {
  if (text.IsEmpty()) return FALSE;
  int end = text.Find('\n');
  if (end < 0) {
    line = text;
    text.Empty();
  } else {
    line = text.Left(end);
    text = text.Mid(end + 1);
  }
  // Text "a\r\nb" gives "a" and then "b" on successive calls; the next call finds text empty and
  // returns FALSE.
  if (!line.IsEmpty() && line[line.GetLength() - 1] == '\r') line = line.Left(line.GetLength() - 1);
  return TRUE;
}

CString GXFormatText(const CGXStyle& style, const char* value) {
  double number = 0;
  // The value comes back unchanged when there is no format, the format is general, or
  // ParseWholeNumber rejects it.
  if (!value || !style.GetIncludeFormat() || style.GetFormat() == GX_FMT_GEN ||
      !corvant::grid::ParseWholeNumber(value, number)) {
    return value ? CString(value) : CString();
  }
  // Without explicit places two are used, so "5" in GX_FMT_FIXED becomes "5.00".
  int places = style.GetIncludePlaces() ? static_cast<int>(style.GetPlaces()) : 2;
  switch (style.GetFormat()) {
    case GX_FMT_FIXED: return CString(FormatString("%.*f", places, number));
    case GX_FMT_SCIENTIFIC: return CString(FormatString("%.*e", places, number));
    case GX_FMT_PERCENT: return CString(FormatString("%.*f%%", places, number * 100));
    default: return CString(value);
  }
}

COLORREF CGXSysData::GetSysColor(int index) const { return ::GetSysColor(index); }

const CGXSysData& GXGetSysData() {
  // A function-local static is built once, on the first call, and every later call returns the
  // same object.
  static const CGXSysData data;
  return data;
}
