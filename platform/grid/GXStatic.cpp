/*
 * Draws cells whose value is "#BMP(id)" as that bitmap resource, placed by the cell's alignment,
 * and hands every other value to the base control's drawing. Header cells draw a button-face
 * background in their interior colour. Loaded bitmaps are cached by id for the control's lifetime.
 */
#include "platform/grid/GXStatic.h"

#include "platform/grid/GXGridCore.h"
#include "platform/grid/GridDrawing.h"
#include "platform/mfc/DC.h"

GRID_IMPLEMENT_CONTROL(CGXStatic, CGXControl)
GRID_IMPLEMENT_CONTROL(CGXHeaderControl, CGXStatic)

UINT CGXStatic::BitmapIdOf(const CString& value) {
  const std::string& text = value.str();
  // Seven characters is the shortest form, "#BMP(1)"; "#BMP(12)" leaves the digits "12" and so id
  // 12.
  if (text.size() < 7 || text.compare(0, 5, "#BMP(") != 0 || text.back() != ')') return 0;
  std::string digits = text.substr(5, text.size() - 6);
  // Nine digits at most keep the number below the UINT range, so std::stoul can neither throw nor
  // be cut short here.
  if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
  return static_cast<UINT>(std::stoul(digits));
}

void CGXStatic::Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
                     const CGXStyle* pStandardStyle) {
  UINT id = BitmapIdOf(style.GetValue());
  if (id == 0) {
    CGXControl::Draw(pDC, rect, nRow, nCol, style, pStandardStyle);
    return;
  }
  DrawBackground(pDC, rect, style);
  // A load that gives no image still stays in the map, so it is not tried again and the cell shows
  // only its background.
  auto& bitmap = m_bitmaps[id];
  if (!bitmap) {
    bitmap = std::make_unique<CBitmap>();
    bitmap->LoadBitmap(id);
  }
  const QImage& image = bitmap->Image();
  if (image.isNull()) return;
  CRect area = GetCellRect(nRow, nCol, &rect, &style);
  int x = area.left;
  // Centring an image 40 wide in an area 100 wide gives x = left + 30.
  if (style.GetHorizontalAlignment() == DT_CENTER) x += (area.Width() - image.width()) / 2;
  else if (style.GetHorizontalAlignment() == DT_RIGHT) x = area.right - image.width();
  int y = area.top;
  if (style.GetVerticalAlignment() == DT_VCENTER) y += (area.Height() - image.height()) / 2;
  else if (style.GetVerticalAlignment() == DT_BOTTOM) y = area.bottom - image.height();
  pDC->DrawImage(x, y, image);
}

void CGXHeaderControl::DrawBackground(CDC* pDC, const CRect& rect, const CGXStyle& style, BOOL) {
  GXDrawButton(pDC, rect, FALSE, style.GetInterior().GetColor());
}
