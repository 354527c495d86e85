#pragma once
// A cell's font, attribute by attribute: a cell that sets only the face keeps
// the size and weight it inherits. Sizes are in points.

#include "platform/mfc/String.h"
#include "platform/grid/GridTypes.h"
#include "platform/win32/WinGdi.h"

class CGXFont {
 public:
  CGXFont& SetFaceName(const char* pszFaceName);
  CGXFont& SetSize(double points);
  CGXFont& SetWeight(LONG weight);
  CGXFont& SetBold(BOOL bBold) { return SetWeight(bBold ? FW_BOLD : FW_NORMAL); }
  CGXFont& SetItalic(BOOL bItalic);
  CGXFont& SetUnderline(BOOL bUnderline);
  CGXFont& SetStrikeOut(BOOL bStrikeOut);

  const CString& GetFaceName() const { return m_strFaceName; }
  double GetSize() const { return m_size; }
  LONG GetWeight() const { return m_weight; }
  BOOL GetBold() const { return m_weight >= FW_BOLD; }
  BOOL GetItalic() const { return m_bItalic; }
  BOOL GetUnderline() const { return m_bUnderline; }
  BOOL GetStrikeOut() const { return m_bStrikeOut; }

  BOOL GetIncludeFaceName() const { return (m_include & Face) != 0; }
  BOOL GetIncludeSize() const { return (m_include & Size) != 0; }
  BOOL GetIncludeWeight() const { return (m_include & Weight) != 0; }
  BOOL GetIncludeItalic() const { return (m_include & Italic) != 0; }
  BOOL GetIncludeUnderline() const { return (m_include & Underline) != 0; }
  BOOL GetIncludeStrikeOut() const { return (m_include & StrikeOut) != 0; }
  BOOL IsEmpty() const { return m_include == 0; }

  // Merges another font attribute by attribute, as CGXStyle::ChangeStyle does.
  void ChangeFont(const CGXFont& other, GXModifyType mt);
  // The font record for drawing, its height in pixels at 96 per inch (the
  // logical units of the grid's drawing, on screen and on paper).
  LOGFONT GetLogFont() const;

  bool operator==(const CGXFont& other) const;
  std::size_t Hash() const;

 private:
  enum : unsigned { Face = 1, Size = 2, Weight = 4, Italic = 8, Underline = 16, StrikeOut = 32 };
  // Copies the attribute of bit from other.
  void CopyAttribute(unsigned bit, const CGXFont& other);

  unsigned m_include = 0;
  CString m_strFaceName;
  double m_size = 0;
  LONG m_weight = FW_NORMAL;
  BOOL m_bItalic = FALSE;
  BOOL m_bUnderline = FALSE;
  BOOL m_bStrikeOut = FALSE;
};
