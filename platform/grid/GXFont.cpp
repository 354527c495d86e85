/*
 * Each setter stores a value and sets that attribute's include bit. Merging, equality and hashing
 * then look only at included attributes, so a font that sets only the face leaves the other
 * attributes to be inherited.
 */
#include "platform/grid/GXFont.h"

#include <cmath>
#include <cstring>

#include "platform/grid/GridHash.h"

using corvant::grid::HashCombine;

CGXFont& CGXFont::SetFaceName(const char* pszFaceName) {
  m_strFaceName = pszFaceName;
  m_include |= Face;
  return *this;
}

CGXFont& CGXFont::SetSize(double points) {
  m_size = points;
  m_include |= Size;
  return *this;
}

CGXFont& CGXFont::SetWeight(LONG weight) {
  m_weight = weight;
  m_include |= Weight;
  return *this;
}

CGXFont& CGXFont::SetItalic(BOOL bItalic) {
  m_bItalic = bItalic ? TRUE : FALSE;
  m_include |= Italic;
  return *this;
}

CGXFont& CGXFont::SetUnderline(BOOL bUnderline) {
  m_bUnderline = bUnderline ? TRUE : FALSE;
  m_include |= Underline;
  return *this;
}

CGXFont& CGXFont::SetStrikeOut(BOOL bStrikeOut) {
  m_bStrikeOut = bStrikeOut ? TRUE : FALSE;
  m_include |= StrikeOut;
  return *this;
}

void CGXFont::ChangeFont(const CGXFont& other, GXModifyType mt) {
  if (mt == gxCopy) {
    *this = other;
    return;
  }
  for (unsigned bit : {Face, Size, Weight, Italic, Underline, StrikeOut}) {
    if (!(other.m_include & bit)) continue;
    // gxExclude resets each attribute other includes back to the default and drops its bit.
    if (mt == gxExclude) {
      // Back to the default, so that fonts differing only in what they
      // left out stay equal in every field.
      static const CGXFont defaults;
      CopyAttribute(bit, defaults);
      m_include &= ~bit;
      continue;
    }
    // gxApplyNew only fills gaps. For example, this with {Face} merged with other holding {Face,
    // Size} keeps its own face and takes other's size. Any other mode overrides.
    if (mt == gxApplyNew && (m_include & bit)) continue;
    CopyAttribute(bit, other);
    m_include |= bit;
  }
}

void CGXFont::CopyAttribute(unsigned bit, const CGXFont& other) {
  switch (bit) {
    case Face: m_strFaceName = other.m_strFaceName; break;
    case Size: m_size = other.m_size; break;
    case Weight: m_weight = other.m_weight; break;
    case Italic: m_bItalic = other.m_bItalic; break;
    case Underline: m_bUnderline = other.m_bUnderline; break;
    // Only the six attribute bits reach here, so the default case is StrikeOut.
    default: m_bStrikeOut = other.m_bStrikeOut; break;
  }
}

LOGFONT CGXFont::GetLogFont() const {
  LOGFONT lf;
  // 12 points becomes -16 pixels; without an included positive size, 9 points gives -12. The
  // negative height requests character height.
  double points = GetIncludeSize() && m_size > 0 ? m_size : 9.0;
  lf.lfHeight = -static_cast<LONG>(std::lround(points * 96.0 / 72.0));
  lf.lfWeight = m_weight;
  lf.lfItalic = static_cast<BYTE>(m_bItalic);
  lf.lfUnderline = static_cast<BYTE>(m_bUnderline);
  lf.lfStrikeOut = static_cast<BYTE>(m_bStrikeOut);
  std::strncpy(lf.lfFaceName, m_strFaceName.GetString(), LF_FACESIZE - 1);
  return lf;
}

bool CGXFont::operator==(const CGXFont& other) const {
  // Fonts with different include masks are never equal, even when their stored fields match.
  if (m_include != other.m_include) return false;
  return (!(m_include & Face) || m_strFaceName == other.m_strFaceName) &&
         (!(m_include & Size) || m_size == other.m_size) && (!(m_include & Weight) || m_weight == other.m_weight) &&
         (!(m_include & Italic) || m_bItalic == other.m_bItalic) &&
         (!(m_include & Underline) || m_bUnderline == other.m_bUnderline) &&
         (!(m_include & StrikeOut) || m_bStrikeOut == other.m_bStrikeOut);
}

std::size_t CGXFont::Hash() const {
  // Seeding with the mask and hashing only included fields keeps the hash consistent with
  // operator==.
  std::size_t seed = m_include;
  if (m_include & Face) HashCombine(seed, m_strFaceName.str());
  if (m_include & Size) HashCombine(seed, m_size);
  if (m_include & Weight) HashCombine(seed, m_weight);
  if (m_include & Italic) HashCombine(seed, m_bItalic);
  if (m_include & Underline) HashCombine(seed, m_bUnderline);
  if (m_include & StrikeOut) HashCombine(seed, m_bStrikeOut);
  return seed;
}
