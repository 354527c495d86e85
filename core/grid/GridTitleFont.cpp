/*
 * Derives the grid title LOGFONT from the styles map's standard-style font (a default CGXFont
 * without a map), set to 8 points, bold, not underlined.
 */
#include "core/grid/GridTitleFont.h"

#include "platform/grid/GXStyle.h"
#include "platform/grid/GXStylesMap.h"

namespace corvant::core {

namespace {

constexpr double kTitlePoints = 8;

}  // namespace

LOGFONT GridTitleFont(const CGXStylesMap* pStylesMap) {
  CGXFont face = pStylesMap ? pStylesMap->LookupStyle(pStylesMap->m_wStyleStandard)->GetFont() : CGXFont();
  return face.SetSize(kTitlePoints).SetBold(TRUE).SetUnderline(FALSE).GetLogFont();
}

}  // namespace corvant::core
