#pragma once
// The look and behaviour of a cell, attribute by attribute. Every attribute is
// either included or not; a cell's full style is composed from its own style,
// its row's, its column's, the table's, the base styles and the standard
// style, each filling only what the ones before left out.
//
// User attributes are numbered texts that the library and the program attach
// to cells: 51022 is the cell's tip text.

#include <map>

#include "platform/grid/GXBrush.h"
#include "platform/grid/GXFont.h"
#include "platform/grid/GXPen.h"
#include "platform/mfc/String.h"

class CGXStyle {
 public:
  // Value: the cell's text.
  CGXStyle& SetValue(const char* pszValue);
  CGXStyle& SetValue(const CString& value) { return SetValue(value.GetString()); }
  CGXStyle& SetValue(double value);
  CGXStyle& SetValue(long value);
  CGXStyle& SetValue(int value) { return SetValue(static_cast<long>(value)); }
  CGXStyle& SetValue(DWORD value) { return SetValue(static_cast<long>(value)); }
  const CString& GetValue() const { return m_strValue; }
  BOOL GetIncludeValue() const { return Has(Value); }
  CGXStyle& SetIncludeValue(BOOL b) { return Include(Value, b); }

  CGXStyle& SetControl(WORD nControl) { return Set(Control, m_nControl, nControl); }
  WORD GetControl() const { return m_nControl; }
  BOOL GetIncludeControl() const { return Has(Control); }
  CGXStyle& SetIncludeControl(BOOL b) { return Include(Control, b); }

  CGXStyle& SetReadOnly(BOOL b) { return Set(ReadOnly, m_bReadOnly, b ? TRUE : FALSE); }
  BOOL GetReadOnly() const { return m_bReadOnly; }
  BOOL GetIncludeReadOnly() const { return Has(ReadOnly); }
  CGXStyle& SetIncludeReadOnly(BOOL b) { return Include(ReadOnly, b); }

  CGXStyle& SetEnabled(BOOL b) { return Set(Enabled, m_bEnabled, b ? TRUE : FALSE); }
  BOOL GetEnabled() const { return m_bEnabled; }
  BOOL GetIncludeEnabled() const { return Has(Enabled); }
  CGXStyle& SetIncludeEnabled(BOOL b) { return Include(Enabled, b); }

  CGXStyle& SetInterior(const CGXBrush& brush) { return Set(Interior, m_interior, brush); }
  CGXStyle& SetInterior(COLORREF color) { return SetInterior(CGXBrush(color)); }
  const CGXBrush& GetInterior() const { return m_interior; }
  BOOL GetIncludeInterior() const { return Has(Interior); }
  CGXStyle& SetIncludeInterior(BOOL b) { return Include(Interior, b); }

  CGXStyle& SetTextColor(COLORREF color) { return Set(TextColor, m_textColor, color); }
  COLORREF GetTextColor() const { return m_textColor; }
  BOOL GetIncludeTextColor() const { return Has(TextColor); }
  CGXStyle& SetIncludeTextColor(BOOL b) { return Include(TextColor, b); }

  // The font merges attribute by attribute with the style's font.
  CGXStyle& SetFont(const CGXFont& font, GXModifyType mt = gxOverride);
  const CGXFont& GetFont() const { return m_font; }
  BOOL GetIncludeFont() const { return !m_font.IsEmpty(); }

  // DT_LEFT, DT_CENTER, DT_RIGHT.
  CGXStyle& SetHorizontalAlignment(DWORD align) { return Set(HorzAlign, m_horzAlign, align); }
  DWORD GetHorizontalAlignment() const { return m_horzAlign; }
  BOOL GetIncludeHorizontalAlignment() const { return Has(HorzAlign); }
  // DT_TOP, DT_VCENTER, DT_BOTTOM.
  CGXStyle& SetVerticalAlignment(DWORD align) { return Set(VertAlign, m_vertAlign, align); }
  DWORD GetVerticalAlignment() const { return m_vertAlign; }
  BOOL GetIncludeVerticalAlignment() const { return Has(VertAlign); }

  CGXStyle& SetWrapText(BOOL b) { return Set(WrapText, m_bWrapText, b ? TRUE : FALSE); }
  BOOL GetWrapText() const { return m_bWrapText; }
  BOOL GetIncludeWrapText() const { return Has(WrapText); }

  CGXStyle& SetBorders(GXBorderType side, const CGXPen& pen);
  const CGXPen& GetBorders(GXBorderType side) const { return m_borders[side]; }
  BOOL GetIncludeBorders(GXBorderType side) const { return Has(BorderBit(side)); }
  CGXStyle& SetIncludeBorders(GXBorderType side, BOOL b) { return Include(BorderBit(side), b); }

  // Entries separated by "\n": the list of a combo or the label of a box.
  CGXStyle& SetChoiceList(const char* pszList);
  const CString& GetChoiceList() const { return m_strChoiceList; }
  BOOL GetIncludeChoiceList() const { return Has(ChoiceList); }

  // Number format (GX_FMT_*) and decimal places of numeric values.
  CGXStyle& SetFormat(unsigned nFormat) { return Set(Format, m_nFormat, nFormat); }
  unsigned GetFormat() const { return m_nFormat; }
  BOOL GetIncludeFormat() const { return Has(Format); }
  CGXStyle& SetPlaces(unsigned nPlaces) { return Set(Places, m_nPlaces, nPlaces); }
  unsigned GetPlaces() const { return m_nPlaces; }
  BOOL GetIncludePlaces() const { return Has(Places); }

  // A pointer the program attaches to the cell; the grid never follows it.
  CGXStyle& SetItemDataPtr(void* p) { return Set(ItemData, m_pItemData, p); }
  void* GetItemDataPtr() const { return m_pItemData; }
  BOOL GetIncludeItemDataPtr() const { return Has(ItemData); }

  // A base style of the grid's styles map (CGXStylesMap), applied after the
  // table style.
  CGXStyle& SetBaseStyle(WORD nStyleId) { return Set(BaseStyle, m_nBaseStyle, nStyleId); }
  WORD GetBaseStyle() const { return m_nBaseStyle; }
  BOOL GetIncludeBaseStyle() const { return Has(BaseStyle); }
  CGXStyle& SetIncludeBaseStyle(BOOL b) { return Include(BaseStyle, b); }

  CGXStyle& SetUserAttribute(WORD nId, const char* pszValue);
  CGXStyle& SetUserAttribute(WORD nId, long value);
  CGXStyle& SetUserAttribute(WORD nId, double value);
  // The text of the attribute; empty when it is not included.
  const CString& GetUserAttribute(WORD nId) const;
  BOOL GetIncludeUserAttribute(WORD nId) const { return m_userAttributes.count(nId) != 0; }
  CGXStyle& SetIncludeUserAttribute(WORD nId, BOOL b);

  void ChangeStyle(const CGXStyle& other, GXModifyType mt);
  // Empties the style: nothing included.
  void Free();
  BOOL IsEmpty() const { return m_include == 0 && m_font.IsEmpty() && m_userAttributes.empty(); }
  // Whether the style includes anything besides its value.
  BOOL HasAttributesBesideValue() const;

  bool operator==(const CGXStyle& other) const;
  bool operator!=(const CGXStyle& other) const { return !(*this == other); }
  std::size_t Hash() const;

 private:
  enum : unsigned {
    Value = 1u << 0,
    Control = 1u << 1,
    ReadOnly = 1u << 2,
    Enabled = 1u << 3,
    Interior = 1u << 4,
    TextColor = 1u << 5,
    HorzAlign = 1u << 6,
    VertAlign = 1u << 7,
    WrapText = 1u << 8,
    ChoiceList = 1u << 9,
    Format = 1u << 10,
    Places = 1u << 11,
    ItemData = 1u << 12,
    BaseStyle = 1u << 13,
    BorderLeft = 1u << 14,  // the four borders follow in GXBorderType order
  };
  static unsigned BorderBit(GXBorderType side) { return BorderLeft << static_cast<unsigned>(side); }

  BOOL Has(unsigned bit) const { return (m_include & bit) != 0; }
  CGXStyle& Include(unsigned bit, BOOL b);
  // Leaves the attribute out, back at its default.
  void Exclude(unsigned bit);
  template <class T, class V>
  CGXStyle& Set(unsigned bit, T& field, const V& value) {
    field = value;
    m_include |= bit;
    return *this;
  }
  // Copies the attribute of bit from other.
  void CopyAttribute(unsigned bit, const CGXStyle& other);
  // Calls fn with the field of bit in a and in b.
  template <class A, class B, class Fn>
  static void VisitAttribute(unsigned bit, A& a, B& b, Fn&& fn) {
    switch (bit) {
      case Value: fn(a.m_strValue, b.m_strValue); break;
      case Control: fn(a.m_nControl, b.m_nControl); break;
      case ReadOnly: fn(a.m_bReadOnly, b.m_bReadOnly); break;
      case Enabled: fn(a.m_bEnabled, b.m_bEnabled); break;
      case Interior: fn(a.m_interior, b.m_interior); break;
      case TextColor: fn(a.m_textColor, b.m_textColor); break;
      case HorzAlign: fn(a.m_horzAlign, b.m_horzAlign); break;
      case VertAlign: fn(a.m_vertAlign, b.m_vertAlign); break;
      case WrapText: fn(a.m_bWrapText, b.m_bWrapText); break;
      case ChoiceList: fn(a.m_strChoiceList, b.m_strChoiceList); break;
      case Format: fn(a.m_nFormat, b.m_nFormat); break;
      case Places: fn(a.m_nPlaces, b.m_nPlaces); break;
      case ItemData: fn(a.m_pItemData, b.m_pItemData); break;
      case BaseStyle: fn(a.m_nBaseStyle, b.m_nBaseStyle); break;
      default:
        for (int side = 0; side < 4; ++side) {
          if (bit == BorderBit(static_cast<GXBorderType>(side))) fn(a.m_borders[side], b.m_borders[side]);
        }
        break;
    }
  }

  unsigned m_include = 0;
  CString m_strValue;
  WORD m_nControl = 0;
  BOOL m_bReadOnly = FALSE;
  BOOL m_bEnabled = TRUE;
  CGXBrush m_interior;
  COLORREF m_textColor = RGB(0, 0, 0);
  CGXFont m_font;
  DWORD m_horzAlign = DT_LEFT;
  DWORD m_vertAlign = DT_TOP;
  BOOL m_bWrapText = FALSE;
  CGXPen m_borders[4];
  CString m_strChoiceList;
  unsigned m_nFormat = 0;
  unsigned m_nPlaces = 0;
  void* m_pItemData = nullptr;
  WORD m_nBaseStyle = 0;
  std::map<WORD, CString> m_userAttributes;
};
