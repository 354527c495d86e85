#include "platform/chart/SRGraphTitle.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstring>

#include "platform/mfc/FontMapping.h"
#include "platform/mfc/TextMetrics.h"

namespace {

constexpr char kFaceName[] = "Arial";

// Vertical text, read from the bottom up, drawn as an image of its box: the
// device context writes horizontal text only. The layout measured the text
// with the metrics of the screen (or of the tests); the image's own can be
// wider, at a printer's resolution most of all, so the image is made long
// and thick enough for them, about the box's centre, and nothing is cut.
// Without a GUI application there are no fonts to draw with, and the text
// is left out.
void DrawVerticalText(CDC* dc, const CRect& box, const CString& text, const LOGFONT& font, COLORREF color) {
  if (!QGuiApplication::instance() || box.IsRectEmpty()) return;
  const QFont drawn = corvant::mfc::FontFromLogFont(font);
  const QString words = QString::fromUtf8(text.GetString());
  QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
  const QFontMetrics metrics(drawn, &probe);
  const int length = std::max(box.Height(), metrics.horizontalAdvance(words) + 2);
  const int thickness = std::max(box.Width(), metrics.height());
  QImage image(thickness, length, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setFont(drawn);
  painter.setPen(QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
  painter.translate(0, length);
  painter.rotate(-90);
  painter.drawText(QRect(0, 0, length, thickness), Qt::AlignCenter, words);
  painter.end();
  dc->DrawImage(box.left - (thickness - box.Width()) / 2, box.top - (length - box.Height()) / 2, image);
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
  if (m_bVertical) {
    DrawVerticalText(dc, GetTextRect(), GetText(), GetLogFont(), GetTextColor());
    return;
  }
  CFont* oldFont = dc->SelectObject(GetFont());
  const COLORREF oldColor = dc->SetTextColor(GetTextColor());
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  dc->TextOut(GetTextRect().left, GetTextRect().top, GetText());
  dc->SetBkMode(oldMode);
  dc->SetTextColor(oldColor);
  dc->SelectObject(oldFont);
}
