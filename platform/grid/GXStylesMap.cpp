/*
 * Keeps named base styles in a vector where a style's id is its index plus one, so 0 can mean
 * "none". The constructor registers the standard style and the two header styles first. Names
 * match without regard to letter case.
 */
#include "platform/grid/GXStylesMap.h"

#include "platform/win32/WinGdi.h"

namespace {

CGXStyle MakeStandardStyle() {
  CGXStyle style;
  // The standard style sets every attribute shown here, so a cell's composed style finds a value
  // for each of them.
  style.SetControl(GX_IDS_CTRL_EDIT)
      .SetReadOnly(FALSE)
      .SetEnabled(TRUE)
      .SetInterior(CGXBrush(RGB(255, 255, 255)))
      .SetTextColor(RGB(0, 0, 0))
      .SetHorizontalAlignment(DT_LEFT)
      .SetVerticalAlignment(DT_VCENTER)
      .SetWrapText(FALSE)
      .SetFont(CGXFont().SetFaceName("Sans Serif").SetSize(9).SetWeight(FW_NORMAL).SetItalic(FALSE).SetUnderline(
          FALSE).SetStrikeOut(FALSE));
  for (GXBorderType side : {gxBorderLeft, gxBorderRight, gxBorderTop, gxBorderBottom}) {
    style.SetBorders(side, CGXPen(PS_NULL, 0, RGB(0, 0, 0)));
  }
  return style;
}

CGXStyle MakeHeaderStyle() {
  CGXStyle style;
  // Only control, colour and alignment are set; everything else falls back on the standard style.
  style.SetControl(GX_IDS_CTRL_HEADER)
      .SetInterior(CGXBrush(RGB(212, 208, 200)))
      .SetHorizontalAlignment(DT_CENTER)
      .SetVerticalAlignment(DT_VCENTER);
  return style;
}

}  // namespace

CGXStylesMap::CGXStylesMap() {
  // In a fresh map these get ids 1, 2 and 3.
  m_wStyleStandard = RegisterStyle("Standard", MakeStandardStyle());
  m_wStyleRowHeader = RegisterStyle("Row Header", MakeHeaderStyle());
  m_wStyleColHeader = RegisterStyle("Column Header", MakeHeaderStyle());
}

WORD CGXStylesMap::RegisterStyle(const char* pszName, const CGXStyle& style) {
  // Registering "standard" after "Standard" finds id 1 and replaces its style.
  WORD id = GetBaseStyleId(pszName);
  if (id != 0) {
    entries_[id - 1].style = style;
    return id;
  }
  entries_.push_back(Entry{pszName, style});
  return static_cast<WORD>(entries_.size());
}

WORD CGXStylesMap::GetBaseStyleId(const char* pszName) const {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].name.CompareNoCase(pszName) == 0) return static_cast<WORD>(i + 1);
  }
  return 0;
}

const CGXStyle* CGXStylesMap::LookupStyle(WORD nId) const {
  // The pointer points into the vector and is valid only until a new name is pushed, which may
  // reallocate it.
  return nId >= 1 && nId <= entries_.size() ? &entries_[nId - 1].style : nullptr;
}

CGXStyle* CGXStylesMap::GetStyle(WORD nId) {
  return nId >= 1 && nId <= entries_.size() ? &entries_[nId - 1].style : nullptr;
}
