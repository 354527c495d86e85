#include "platform/chart/SRGraphTitle.h"

#include <cstring>

#include "platform/mfc/TextMetrics.h"

namespace {

constexpr char kFaceName[] = "Arial";
// The escapement of vertical text: a quarter turn counter-clockwise, read
// from the bottom up.
constexpr LONG kQuarterTurn = 900;

// One line of the label in the font and colour, its top-left corner (before
// the font turns it) at `at`, over what is there.
void WriteLine(CDC* dc, CFont* font, const CPoint& at, const CString& text, COLORREF color) {
  CFont* oldFont = dc->SelectObject(font);
  const COLORREF oldColor = dc->SetTextColor(color);
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  dc->TextOut(at.x, at.y, text);
  dc->SetBkMode(oldMode);
  dc->SetTextColor(oldColor);
  dc->SelectObject(oldFont);
}

}  // namespace

SRGraphTitle::SRGraphTitle(int componentCode) : SRGraphComponent(componentCode) { MakeFont(); }

void SRGraphTitle::MakeFont() {
  // The font's height is all that sets it apart, and every layout asks for
  // it again: a font of the same height stays.
  const LONG height = -MulDiv(m_nFontSize, m_nPixelsPerInch, 72);
  if (m_font.GetSafeHandle() && m_logFont.lfHeight == height) return;
  m_logFont = LOGFONT();
  m_logFont.lfHeight = height;
  m_logFont.lfWeight = FW_NORMAL;
  std::strncpy(m_logFont.lfFaceName, kFaceName, LF_FACESIZE - 1);
  m_font.DeleteObject();
  m_font.CreateFontIndirect(&m_logFont);
}

void SRGraphTitle::UpdateFont() {
  MakeFont();
  Place(m_area);
}

void SRGraphTitle::Layout(const CRect& area, int pixelsPerInch) {
  m_area = area;
  m_nPixelsPerInch = pixelsPerInch;
  UpdateFont();
}

void SRGraphTitle::Place(const CRect& area) { SetDeviceRect(ToDevice(GetRect(), area)); }

CSize SRGraphTitle::TextExtent(const CString& text) const {
  return corvant::mfc::TextMetrics().Extent(m_logFont, text.str());
}

void SRGraphLabel::Place(const CRect& area) {
  CSize extent = TextExtent(GetText());
  if (m_bVertical) extent = CSize(extent.cy, extent.cx);
  const CPoint anchor = ToDevice(m_dAnchorX, m_dAnchorY, area);
  SetDeviceRect(CRect(CPoint(anchor.x - extent.cx / 2, anchor.y - extent.cy / 2), extent));
}

void SRGraphLabel::Draw(CDC* dc) {
  SRGraphComponent::Draw(dc);
  const CRect box = GetTextRect();
  if (!m_bVertical) {
    WriteLine(dc, GetFont(), box.TopLeft(), GetText(), GetTextColor());
    return;
  }
  // Vertical text is text turned a quarter, starting at the box's bottom:
  // drawn as text, it stays whole and sharp at any scale, a print preview's
  // shrunken page included.
  LOGFONT turned = GetLogFont();
  turned.lfEscapement = turned.lfOrientation = kQuarterTurn;
  CFont font;
  if (font.CreateFontIndirect(&turned)) WriteLine(dc, &font, CPoint(box.left, box.bottom), GetText(), GetTextColor());
}
