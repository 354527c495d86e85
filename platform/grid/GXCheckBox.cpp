/*
 * Check box cells are drawn and toggled here. Draw and LButtonUp place the box with the same
 * ComputeCheckBoxRect, so a click is tested against the box as drawn. GetState turns the style's
 * value and its enabled and read-only flags into GX_CHECK_* bits, which pick one picture of the
 * bitmap strip, or the line drawing when there is none. Pictures are recoloured through
 * MapCheckBoxColor and cached for each state, on screen and on paper, in m_pictures. Toggle writes
 * "0" or "1" through the grid and only then reports the click.
 */
#include "platform/grid/GXCheckBox.h"

#include <algorithm>
#include <iterator>

#include "platform/grid/GXGridCore.h"
#include "platform/grid/GridDrawing.h"
#include "platform/mfc/DC.h"
#include "platform/win32/InputState.h"
#include "platform/win32/Message.h"

GRID_IMPLEMENT_CONTROL(CGXCheckBox, CGXControl)

namespace {

// Every picture in the strip is this many pixels wide; index i starts at i * 16.
const int kPictureWidth = 16;

// The picture of a state in the bitmap's order.
int PictureIndex(int state) {
  // Undecided wins over the other bits: UNDECIDED|DISABLED gives 4, CHECKED|DISABLED gives 3.
  if (state & GX_CHECK_UNDECIDED) return 4;
  int checked = (state & GX_CHECK_CHECKED) ? 1 : 0;
  return (state & GX_CHECK_DISABLED) ? 2 + checked : checked;
}

}  // namespace

CGXCheckBox::CGXCheckBox(CGXGridCore* pGrid, BOOL bDraw3d, UINT nBitmapResourceId, UINT nPrintResourceId)
    : CGXControl(pGrid), m_bDraw3d(bDraw3d), m_nBitmapId(nBitmapResourceId), m_nPrintBitmapId(nPrintResourceId) {
  // A resource id of 0 leaves the bitmap unloaded, so its image is null and the box is drawn with
  // lines.
  if (m_nBitmapId != 0) m_bitmap.LoadBitmap(m_nBitmapId);
  if (m_nPrintBitmapId != 0) m_printBitmap.LoadBitmap(m_nPrintBitmapId);
}

int CGXCheckBox::GetState(ROWCOL, ROWCOL, const CGXStyle& style) {
  int state = 0;
  const CString& value = style.GetValue();
  // Only the exact texts "1" and "2" count; "true" or " 1" show an empty box.
  if (value == "1") state |= GX_CHECK_CHECKED;
  else if (value == "2") state |= GX_CHECK_UNDECIDED;
  if (!style.GetEnabled() || style.GetReadOnly()) state |= GX_CHECK_DISABLED;
  return state;
}

CRect CGXCheckBox::ComputeCheckBoxRect(CDC*, const CRect& rcCell, const CString& text, UINT nAlign) {
  int size = m_nCheckBoxSize;
  int left = rcCell.left + 2;
  if (text.IsEmpty()) {
    // Centred in a 40-pixel-wide cell, a 13-pixel box starts 13 pixels from the left edge.
    if (nAlign & DT_CENTER) left = rcCell.left + (rcCell.Width() - size) / 2;
    else if (nAlign & DT_RIGHT) left = rcCell.right - size - 2;
  }
  int top = rcCell.top + (rcCell.Height() - size) / 2;
  // The mask covers DT_VCENTER and DT_BOTTOM, so 0 means top alignment; with a label the box stays
  // centred vertically unless bottom-aligned.
  if ((nAlign & 0x0C) == 0 && text.IsEmpty()) top = rcCell.top + 2;  // DT_TOP
  else if (nAlign & DT_BOTTOM) top = rcCell.bottom - size - 2;
  return CRect(left, top, left + size, top + size);
}

COLORREF CGXCheckBox::MapCheckBoxColor(COLORREF color, BOOL) { return color; }

void CGXCheckBox::DrawCheckPicture(CDC* pDC, const CRect& box, int state) {
  BOOL printing = pDC->IsPrinting();
  // The paper bitmap is used only when printing and a print resource was given.
  const CBitmap& bitmap = printing && m_nPrintBitmapId ? m_printBitmap : m_bitmap;
  const QImage& image = bitmap.Image();
  int index = PictureIndex(state);
  // The strip must reach past this picture's right edge: index 4 needs 80 pixels, and a narrower
  // strip falls back to lines.
  if (!image.isNull() && image.width() >= (index + 1) * kPictureWidth) {
    pDC->DrawImage(box.left, box.top, MappedPictureOf(image, index, printing));
    return;
  }
  // A disabled box is a fixed grey that MapCheckBoxColor never sees.
  COLORREF face = (state & GX_CHECK_DISABLED) ? RGB(212, 208, 200) : MapCheckBoxColor(RGB(255, 255, 255), printing);
  pDC->FillSolidRect(&box, face);
  CRect edge = box;
  if (m_bDraw3d) GXDrawEdge(pDC, &edge, EDGE_SUNKEN);
  else pDC->FrameRect(&box, CBrush::FromHandle(static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
  if (state & (GX_CHECK_CHECKED | GX_CHECK_UNDECIDED)) {
    // The tick is two line segments, grey for undecided and black for ticked.
    CPen pen(PS_SOLID, 2, (state & GX_CHECK_UNDECIDED) ? RGB(128, 128, 128) : RGB(0, 0, 0));
    CPen* previous = pDC->SelectObject(&pen);
    pDC->MoveTo(box.left + 3, box.top + box.Height() / 2);
    pDC->LineTo(box.left + box.Width() / 2 - 1, box.bottom - 4);
    pDC->LineTo(box.right - 3, box.top + 3);
    // The previous pen is put back before the local pen is destroyed.
    pDC->SelectObject(previous);
  }
}

const QImage& CGXCheckBox::MappedPictureOf(const QImage& strip, int index, BOOL printing) {
  // Slots are keyed by screen or paper and by picture index, which PictureIndex keeps within 0 to
  // 4.
  MappedPicture& cached = m_pictures[printing ? 1 : 0][index];
  // The cached picture is reused only when the strip is unchanged and every colour it recorded
  // still maps to the same result.
  bool current = !cached.image.isNull() && cached.strip == strip.cacheKey() &&
                 std::all_of(cached.colors.begin(), cached.colors.end(), [&](const auto& color) {
                   return MapCheckBoxColor(color.first, printing) == color.second;
                 });
  if (current) return cached.image;
  cached.strip = strip.cacheKey();
  cached.colors.clear();
  QImage picture =
      strip.copy(index * kPictureWidth, 0, kPictureWidth, strip.height()).convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      QRgb pixel = picture.pixel(x, y);
      COLORREF color = RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
      // Each distinct colour is recorded once, so MapCheckBoxColor runs once per colour rather
      // than once per pixel.
      auto known = std::find_if(cached.colors.begin(), cached.colors.end(),
                                [color](const auto& entry) { return entry.first == color; });
      if (known == cached.colors.end()) {
        cached.colors.emplace_back(color, MapCheckBoxColor(color, printing));
        known = std::prev(cached.colors.end());
      }
      COLORREF mapped = known->second;
      picture.setPixel(x, y, qRgba(GetRValue(mapped), GetGValue(mapped), GetBValue(mapped), qAlpha(pixel)));
    }
  }
  cached.image = std::move(picture);
  return cached.image;
}

void CGXCheckBox::Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
                       const CGXStyle* pStandardStyle) {
  DrawBackground(pDC, rect, style);
  CString label = style.GetIncludeChoiceList() ? style.GetChoiceList() : CString();
  UINT align = style.GetHorizontalAlignment() | style.GetVerticalAlignment();
  CRect box = ComputeCheckBoxRect(pDC, rect, label, align);
  DrawCheckPicture(pDC, box, GetState(nRow, nCol, style));
  if (!label.IsEmpty()) {
    // The label begins 4 pixels right of the box and keeps the cell's full height.
    DrawCellText(pDC, CRect(box.right + 4, rect.top, rect.right, rect.bottom), label, style, pStandardStyle);
  }
}

BOOL CGXCheckBox::Toggle() {
  if (!IsInit() || IsReadOnly()) return FALSE;
  const CGXStyle* style = NeedStyle();
  // Only a ticked cell clears; an empty or undecided one becomes "1".
  CString next = (GetState(m_nRow, m_nCol, *style) & GX_CHECK_CHECKED) ? "0" : "1";
  if (!m_pGrid->SetControlTextRowCol(m_nRow, m_nCol, next)) return FALSE;
  // m_pStyle is reset only after the grid has taken the new text; a failed write leaves it as it
  // was.
  m_pStyle.reset();
  // The click is reported only for a write that succeeded.
  m_pGrid->OnClickedButtonRowCol(m_nRow, m_nCol);
  return TRUE;
}

BOOL CGXCheckBox::LButtonUp(UINT, CPoint pt, UINT) {
  if (!IsInit()) return FALSE;
  CRect cell = m_pGrid->CalcRectFromRowCol(m_nRow, m_nCol);
  const CGXStyle* style = NeedStyle();
  CString label = style->GetIncludeChoiceList() ? style->GetChoiceList() : CString();
  UINT align = style->GetHorizontalAlignment() | style->GetVerticalAlignment();
  // No device context is passed here, so an override of ComputeCheckBoxRect must accept a null
  // pDC.
  CRect box = ComputeCheckBoxRect(nullptr, cell, label, align);
  // Toggle runs only when the release falls inside the box; clicks on the label or elsewhere in
  // the cell do nothing.
  return box.PtInRect(pt) && Toggle();
}

BOOL CGXCheckBox::KeyPressed(UINT nMessage, UINT nChar, UINT, UINT) {
  // Only the space character message toggles; the key-down message for space does not.
  return nMessage == WM_CHAR && nChar == VK_SPACE && Toggle();
}
