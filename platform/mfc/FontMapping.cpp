#include "platform/mfc/FontMapping.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace corvant::mfc {

int FontPixelHeight(const LOGFONT& font) {
  return font.lfHeight == 0 ? kDefaultFontPixels : std::abs(static_cast<int>(font.lfHeight));
}

QFont FontFromLogFont(const LOGFONT& font) {
  QFont result;
  const std::size_t faceLength = strnlen(font.lfFaceName, LF_FACESIZE);
  if (faceLength > 0) result.setFamily(QString::fromUtf8(font.lfFaceName, static_cast<qsizetype>(faceLength)));
  if ((font.lfPitchAndFamily & 0x03) == FIXED_PITCH || (font.lfPitchAndFamily & 0xF0) == FF_MODERN) {
    result.setStyleHint(QFont::Monospace);
    result.setFixedPitch(true);
  }
  result.setPixelSize(FontPixelHeight(font));
  const int weight = font.lfWeight == FW_DONTCARE ? FW_NORMAL : std::clamp<int>(font.lfWeight, 100, 900);
  result.setWeight(static_cast<QFont::Weight>(weight));
  result.setItalic(font.lfItalic != 0);
  result.setUnderline(font.lfUnderline != 0);
  result.setStrikeOut(font.lfStrikeOut != 0);
  return result;
}

}  // namespace corvant::mfc
