/*
 * A cell style is a set of attributes, each with an include bit. Setters write the field and set
 * its bit. Leaving an attribute out resets the field to a default-constructed style's value, so
 * equality and hashing need to look only at included fields. ChangeStyle merges another style in
 * by a GXModifyType mode, and the font and the numbered user attributes follow the same mode.
 */
#include "platform/grid/GXStyle.h"

#include "platform/grid/GridHash.h"

using corvant::grid::HashCombine;

namespace {

// Eighteen bits: the fourteen named attributes plus the four border bits from BorderLeft on. The
// loops over bits stop once the bit leaves this mask.
const unsigned kAllBits = (1u << 18) - 1;

// What every attribute holds while it is not included: a style left out of
// an attribute must compare, hash and read like one that never had it.
const CGXStyle& Defaults() {
  // A function-local static is built on first use, so it exists before any style excludes an
  // attribute.
  static const CGXStyle defaults;
  return defaults;
}

}  // namespace

void CGXStyle::Free() { *this = Defaults(); }

CGXStyle& CGXStyle::SetValue(const char* pszValue) {
  m_strValue = pszValue;
  m_include |= Value;
  return *this;
}

CGXStyle& CGXStyle::SetValue(double value) {
  // A zero is stored without a sign: a negative zero would print as "-0".
  return SetValue(FormatString("%.15g", value == 0.0 ? 0.0 : value).c_str());
}

CGXStyle& CGXStyle::SetValue(long value) { return SetValue(FormatString("%ld", value).c_str()); }

CGXStyle& CGXStyle::SetFont(const CGXFont& font, GXModifyType mt) {
  m_font.ChangeFont(font, mt);
  return *this;
}

CGXStyle& CGXStyle::SetBorders(GXBorderType side, const CGXPen& pen) {
  return Set(BorderBit(side), m_borders[side], pen);
}

CGXStyle& CGXStyle::SetChoiceList(const char* pszList) {
  m_strChoiceList = pszList;
  m_include |= ChoiceList;
  return *this;
}

CGXStyle& CGXStyle::SetUserAttribute(WORD nId, const char* pszValue) {
  m_userAttributes[nId] = pszValue;
  return *this;
}

CGXStyle& CGXStyle::SetUserAttribute(WORD nId, long value) {
  return SetUserAttribute(nId, FormatString("%ld", value).c_str());
}

CGXStyle& CGXStyle::SetUserAttribute(WORD nId, double value) {
  return SetUserAttribute(nId, FormatString("%.15g", value).c_str());
}

const CString& CGXStyle::GetUserAttribute(WORD nId) const {
  static const CString empty;
  auto it = m_userAttributes.find(nId);
  return it == m_userAttributes.end() ? empty : it->second;
}

CGXStyle& CGXStyle::SetIncludeUserAttribute(WORD nId, BOOL b) {
  // Including adds an empty text only when the id is absent; an existing text is kept.
  if (!b) m_userAttributes.erase(nId);
  else m_userAttributes.try_emplace(nId);
  return *this;
}

CGXStyle& CGXStyle::Include(unsigned bit, BOOL b) {
  if (b) m_include |= bit;
  else Exclude(bit);
  return *this;
}

void CGXStyle::Exclude(unsigned bit) {
  m_include &= ~bit;
  // Resetting the field keeps operator== and Hash consistent, since both skip fields whose bit is
  // clear.
  CopyAttribute(bit, Defaults());
}

BOOL CGXStyle::HasAttributesBesideValue() const {
  return (m_include & ~Value) != 0 || !m_font.IsEmpty() || !m_userAttributes.empty();
}

void CGXStyle::CopyAttribute(unsigned bit, const CGXStyle& other) {
  VisitAttribute(bit, *this, other, [](auto& mine, const auto& theirs) { mine = theirs; });
}

void CGXStyle::ChangeStyle(const CGXStyle& other, GXModifyType mt) {
  // gxCopy replaces everything, including the fields the other style leaves out.
  if (mt == gxCopy) {
    *this = other;
    return;
  }
  // For each bit the other style includes: gxExclude drops it, gxApplyNew copies it only when this
  // style lacks it, and any other mode overwrites it.
  for (unsigned bit = 1; bit & kAllBits; bit <<= 1) {
    if (!(other.m_include & bit)) continue;
    if (mt == gxExclude) {
      Exclude(bit);
      continue;
    }
    if (mt == gxApplyNew && (m_include & bit)) continue;
    CopyAttribute(bit, other);
    m_include |= bit;
  }
  m_font.ChangeFont(other.m_font, mt);
  for (const auto& [id, text] : other.m_userAttributes) {
    if (mt == gxExclude) m_userAttributes.erase(id);
    else if (mt == gxApplyNew) m_userAttributes.try_emplace(id, text);
    else m_userAttributes[id] = text;
  }
}

bool CGXStyle::operator==(const CGXStyle& other) const {
  // Excluded fields sit at their defaults, so once the masks match, only the included fields need
  // comparing.
  if (m_include != other.m_include || !(m_font == other.m_font) || m_userAttributes != other.m_userAttributes) {
    return false;
  }
  bool same = true;
  for (unsigned bit = 1; same && (bit & kAllBits); bit <<= 1) {
    if (m_include & bit) {
      VisitAttribute(bit, *this, other, [&](const auto& mine, const auto& theirs) { same = mine == theirs; });
    }
  }
  return same;
}

std::size_t CGXStyle::Hash() const {
  // Only the mask, the font, included fields and user attributes feed in, so equal styles hash
  // equal. Included attributes left out of the hash can only make collisions likelier.
  std::size_t seed = m_include;
  HashCombine(seed, m_font.Hash());
  if (m_include & Value) HashCombine(seed, m_strValue.str());
  if (m_include & Control) HashCombine(seed, m_nControl);
  if (m_include & ReadOnly) HashCombine(seed, m_bReadOnly);
  if (m_include & Interior) HashCombine(seed, m_interior.GetColor() ^ (m_interior.GetPattern() << 24));
  if (m_include & TextColor) HashCombine(seed, m_textColor);
  if (m_include & ChoiceList) HashCombine(seed, m_strChoiceList.str());
  if (m_include & ItemData) HashCombine(seed, m_pItemData);
  for (const auto& [id, text] : m_userAttributes) {
    HashCombine(seed, id);
    HashCombine(seed, text.str());
  }
  return seed;
}
