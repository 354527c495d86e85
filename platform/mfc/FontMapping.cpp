/*
 * Converts LOGFONT records to QFont and back, with FontPixelHeight supplying the pixel size in the
 * forward direction.
 */
#include "platform/mfc/FontMapping.h"

#include <QFontInfo>
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace corvant::mfc {

int FontPixelHeight(const LOGFONT& font) {
  // Zero falls back to kDefaultFontPixels. Otherwise the sign is dropped, so -12 and 12 both give
  // 12.
  return font.lfHeight == 0 ? kDefaultFontPixels : std::abs(static_cast<int>(font.lfHeight));
}

QFont FontFromLogFont(const LOGFONT& font) {
  QFont result;
  // strnlen keeps the read inside the array when the face name has no terminator.
  const std::size_t faceLength = strnlen(font.lfFaceName, LF_FACESIZE);
  if (faceLength > 0) result.setFamily(QString::fromUtf8(font.lfFaceName, static_cast<qsizetype>(faceLength)));
  // The low two bits hold the pitch and the high nibble the family; either fixed pitch or
  // FF_MODERN asks for a monospace font.
  if ((font.lfPitchAndFamily & 0x03) == FIXED_PITCH || (font.lfPitchAndFamily & 0xF0) == FF_MODERN) {
    result.setStyleHint(QFont::Monospace);
    result.setFixedPitch(true);
  }
  result.setPixelSize(FontPixelHeight(font));
  // FW_DONTCARE becomes normal weight, and other values are clamped to 100..900, so 1000 becomes
  // 900, before being passed to QFont as is.
  const int weight = font.lfWeight == FW_DONTCARE ? FW_NORMAL : std::clamp<int>(font.lfWeight, 100, 900);
  result.setWeight(static_cast<QFont::Weight>(weight));
  result.setItalic(font.lfItalic != 0);
  result.setUnderline(font.lfUnderline != 0);
  result.setStrikeOut(font.lfStrikeOut != 0);
  return result;
}

LOGFONT LogFontFromFont(const QFont& font) {
  LOGFONT result{};
  const QFontInfo resolved(font);
  // QFontInfo gives the pixel size actually matched, so a font set in points still yields a pixel
  // height.
  result.lfHeight = -resolved.pixelSize();
  result.lfWeight = static_cast<LONG>(font.weight());
  result.lfItalic = font.italic() ? 1 : 0;
  result.lfUnderline = font.underline() ? 1 : 0;
  result.lfStrikeOut = font.strikeOut() ? 1 : 0;
  result.lfPitchAndFamily = resolved.fixedPitch() ? FIXED_PITCH : VARIABLE_PITCH;
  const QByteArray family = font.family().toUtf8();
  std::strncpy(result.lfFaceName, family.constData(), LF_FACESIZE - 1);
  return result;
}

}  // namespace corvant::mfc
