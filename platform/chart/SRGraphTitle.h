#pragma once
// Components that carry text. SRGraphTitle holds a text, its font size in
// points and the font made from it for the layout's resolution; a display is
// one too (its font writes the axis numbers). SRGraphLabel is a caption: its
// text box is centred on an anchor point, written horizontally or, turned a
// quarter to the left, vertically, and filled with the fill colour.
//
// Text is measured through the drawing layer's metrics provider, so a test
// that installs fixed metrics gets the same boxes on every machine.

#include "platform/chart/SRGraphComponent.h"
#include "platform/mfc/Font.h"

class SRGraphTitle : public SRGraphComponent {
 public:
  explicit SRGraphTitle(int componentCode);

  const CString& GetText() const { return m_strText; }
  void SetText(const CString& text) { m_strText = text; }
  int GetFontSize() const { return m_nFontSize; }
  // Points; takes effect with UpdateFont (or the next layout).
  void SetFontSize(int points) { m_nFontSize = points; }
  // Remakes the font for the size, at the resolution of the last layout,
  // when they ask for another height, and places the component again in
  // the last layout's area.
  void UpdateFont();
  const LOGFONT& GetLogFont() const { return m_logFont; }
  CFont* GetFont() { return &m_font; }

  void Layout(const CRect& area, int pixelsPerInch) override;

 protected:
  // Places the component in the area once the font is made.
  virtual void Place(const CRect& area);
  // The extent of a text in the component's font, in device pixels.
  CSize TextExtent(const CString& text) const;

 private:
  void MakeFont();

  CString m_strText;
  int m_nFontSize = 10;
  LOGFONT m_logFont;
  CFont m_font;
  CRect m_area;
  int m_nPixelsPerInch = 96;
};

class SRGraphLabel : public SRGraphTitle {
 public:
  SRGraphLabel() : SRGraphTitle(SRG_COMPONENT_LABEL) {}

  // The anchor in the measurement's units: the centre of the text box.
  void SetAnchor(double x, double y) { m_dAnchorX = x, m_dAnchorY = y; }
  double GetAnchorX() const { return m_dAnchorX; }
  double GetAnchorY() const { return m_dAnchorY; }
  bool IsVertical() const { return m_bVertical; }
  void SetVertical(bool vertical) { m_bVertical = vertical; }

  // The text box in device pixels from the last layout.
  const CRect& GetTextRect() const { return GetDeviceRect(); }
  void Draw(CDC* dc) override;

 protected:
  void Place(const CRect& area) override;

 private:
  double m_dAnchorX = 0.0;
  double m_dAnchorY = 0.0;
  bool m_bVertical = false;
};
