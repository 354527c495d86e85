/*
 * Draws a progress-bar cell. Percent maps the cell's value into the range given by its user
 * attributes, and Caption expands the caption mask. Draw fills the bar and writes the caption
 * twice, each time under a different clip.
 */
#include "platform/grid/GXProgressCtrl.h"

#include <algorithm>
#include <cstdlib>

#include "platform/mfc/DC.h"

GRID_IMPLEMENT_CONTROL(CGXProgressCtrl, CGXControl)

namespace {

long AttributeOr(const CGXStyle& style, WORD id, long fallback) {
  // An attribute that is not a number parses to 0 through atol.
  return style.GetIncludeUserAttribute(id) ? std::atol(style.GetUserAttribute(id)) : fallback;
}

}  // namespace

int CGXProgressCtrl::Percent(const CGXStyle& style) {
  long low = AttributeOr(style, GX_IDS_UA_PROGRESS_MIN, 0);
  long high = AttributeOr(style, GX_IDS_UA_PROGRESS_MAX, 100);
  // An empty or reversed range gives 0 instead of dividing by zero.
  if (high <= low) return 0;
  long value = std::clamp(std::atol(style.GetValue()), low, high);
  // Example: min 10, max 60 and value 35 give 25 * 100 / 50 = 50; a value of 80 is clamped to 60
  // and gives 100.
  return static_cast<int>((value - low) * 100 / (high - low));
}

CString CGXProgressCtrl::Caption(const CGXStyle& style, int percent) {
  CString mask = style.GetIncludeUserAttribute(GX_IDS_UA_PROGRESS_CAPTIONMASK)
                     ? style.GetUserAttribute(GX_IDS_UA_PROGRESS_CAPTIONMASK)
                     : CString("%d%%");
  CString caption;
  for (int i = 0; i < mask.GetLength(); ++i) {
    // The three-letter %ld is matched first and prints the raw value, unclamped; any other %
    // sequence, such as %s, is copied as it stands.
    if (mask[i] == '%' && i + 2 < mask.GetLength() && mask[i + 1] == 'l' && mask[i + 2] == 'd') {
      caption += FormatString("%ld", std::atol(style.GetValue()));
      i += 2;
    } else if (mask[i] == '%' && i + 1 < mask.GetLength() && (mask[i + 1] == 'd' || mask[i + 1] == '%')) {
      caption += mask[i + 1] == 'd' ? CString(FormatString("%d", percent)) : CString("%");
      ++i;
    } else {
      caption += mask[i];
    }
  }
  return caption;
}

void CGXProgressCtrl::Draw(CDC* pDC, CRect rect, ROWCOL nRow, ROWCOL nCol, const CGXStyle& style,
                           const CGXStyle* pStandardStyle) {
  DrawBackground(pDC, rect, style);
  const CRect cell = GetCellRect(nRow, nCol, &rect, &style);
  CRect bar = cell;
  int percent = Percent(style);
  // A 200-pixel cell at 35 percent gets a 70-pixel bar.
  bar.right = bar.left + bar.Width() * percent / 100;
  if (!bar.IsRectEmpty()) pDC->FillSolidRect(&bar, style.GetTextColor());
  CGXStyle captionStyle = style;
  captionStyle.SetHorizontalAlignment(DT_CENTER).SetVerticalAlignment(DT_VCENTER).SetWrapText(FALSE);
  const CString caption = Caption(style, percent);
  // The caption stays readable across the bar: in the cell's background
  // colour where the bar lies under it, in the bar's colour beside it.
  if (!bar.IsRectEmpty()) {
    // SaveDC and RestoreDC undo the clip change, so the second pass starts from the original clip.
    const int saved = pDC->SaveDC();
    pDC->IntersectClipRect(&bar);
    CGXStyle onBar = captionStyle;
    onBar.SetTextColor(style.GetInterior().GetColor());
    DrawCellText(pDC, cell, caption, onBar, pStandardStyle);
    pDC->RestoreDC(saved);
  }
  const int saved = pDC->SaveDC();
  if (!bar.IsRectEmpty()) pDC->ExcludeClipRect(&bar);
  DrawCellText(pDC, cell, caption, captionStyle, pStandardStyle);
  pDC->RestoreDC(saved);
}
