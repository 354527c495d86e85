/*
 * Builds a font by filling a LOGFONT record, either field by field or from a point size turned
 * into a pixel height. Every path ends in CreateFontIndirect, which marks the object created and
 * keeps its own copy of the record. GetLogFont hands that stored record back.
 */
#include "platform/mfc/Font.h"

#include <cstdlib>
#include <cstring>

#include "platform/mfc/DC.h"
#include "platform/mfc/DeviceCaps.h"

IMPLEMENT_DYNAMIC(CFont, CGdiObject)

BOOL CFont::CreateFontIndirect(const LOGFONT* font) {
  // MarkCreated is asked before anything is stored, so a refused call leaves the record untouched.
  if (!font || !MarkCreated()) return FALSE;
  font_ = *font;
  // Forcing the last byte to zero keeps the stored face name terminated even if the given one
  // filled the array.
  font_.lfFaceName[LF_FACESIZE - 1] = '\0';
  return TRUE;
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                       BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                       BYTE pitchAndFamily, LPCSTR faceName) {
  LOGFONT font;
  font.lfHeight = height;
  font.lfWidth = width;
  font.lfEscapement = escapement;
  font.lfOrientation = orientation;
  font.lfWeight = weight;
  font.lfItalic = italic;
  font.lfUnderline = underline;
  font.lfStrikeOut = strikeOut;
  font.lfCharSet = charSet;
  font.lfOutPrecision = outPrecision;
  font.lfClipPrecision = clipPrecision;
  font.lfQuality = quality;
  font.lfPitchAndFamily = pitchAndFamily;
  if (faceName) std::strncpy(font.lfFaceName, faceName, LF_FACESIZE - 1);
  return CreateFontIndirect(&font);
}

BOOL CFont::CreatePointFont(int pointSize, LPCSTR faceName, CDC* dc) {
  LOGFONT font;
  font.lfHeight = pointSize;
  font.lfCharSet = DEFAULT_CHARSET;
  if (faceName) std::strncpy(font.lfFaceName, faceName, LF_FACESIZE - 1);
  return CreatePointFontIndirect(&font, dc);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* font, CDC* dc) {
  if (!font) return FALSE;
  LOGFONT scaled = *font;
  const int pixelsPerInch = dc ? dc->GetDeviceCaps(LOGPIXELSY) : corvant::mfc::ScreenCaps().logPixelsY;
  // Tenths of a point to device pixels, then to the context's logical units.
  POINT extent{0, MulDiv(std::abs(static_cast<int>(font->lfHeight)), pixelsPerInch, 720)};
  POINT origin{0, 0};
  if (dc) {
    dc->DPtoLP(&extent);
    dc->DPtoLP(&origin);
  }
  // Subtracting the mapped origin removes the mapping's offset. The result is made negative so
  // that it asks for the character height.
  scaled.lfHeight = -std::abs(static_cast<int>(extent.y - origin.y));
  return CreateFontIndirect(&scaled);
}

int CFont::GetLogFont(LOGFONT* font) const {
  // Returns 0 when no font was made or no buffer was given.
  if (!m_hObject || !font) return 0;
  *font = font_;
  return static_cast<int>(sizeof(LOGFONT));
}
