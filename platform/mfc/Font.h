#pragma once
// A font, kept as its logical font record; Qt fonts are made from the record
// when something is drawn or measured.

#include "platform/mfc/GdiObject.h"

class CDC;

class CFont : public CGdiObject {
  DECLARE_DYNAMIC(CFont)

 public:
  CFont() = default;
  BOOL CreateFontIndirect(const LOGFONT* font);
  BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                  BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                  BYTE pitchAndFamily, LPCSTR faceName);
  // pointSize in tenths of a point, for the device context's vertical
  // resolution and mapping (the screen's when dc is null).
  BOOL CreatePointFont(int pointSize, LPCSTR faceName, CDC* dc = nullptr);
  // The same, with lfHeight of the record in tenths of a point.
  BOOL CreatePointFontIndirect(const LOGFONT* font, CDC* dc = nullptr);
  // Copies the record; returns its size, 0 for a font never made.
  int GetLogFont(LOGFONT* font) const;

  operator HFONT() const { return static_cast<HFONT>(m_hObject); }  // NOLINT
  static CFont* FromHandle(HFONT handle) { return static_cast<CFont*>(CGdiObject::FromHandle(handle)); }
  const LOGFONT& LogFont() const { return font_; }

 private:
  void ResetDescription() override { font_ = {}; }
  LOGFONT font_;
};
