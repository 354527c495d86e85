#pragma once
// The base of everything a chart draws: background, labels and displays. A
// component has a rectangle in its measurement's units (device pixels, or
// percent of the drawing area), a fill colour and a text colour, and belongs
// to a chart. Laying the chart out gives each component its device
// rectangle; drawing then uses that, so the geometry can be asked for
// without drawing.

#include <memory>
#include <vector>

#include "platform/chart/ChartKinds.h"
#include "platform/chart/SRGraphStyle.h"
#include "platform/mfc/DC.h"

class SRGraph;

// A rectangle in a component's measurement units.
struct SRGraphRect {
  double left = -1.0;
  double top = -1.0;
  double right = -1.0;
  double bottom = -1.0;
  // (-1, -1, -1, -1): the whole drawing area.
  bool IsWholeArea() const { return left == -1.0 && top == -1.0 && right == -1.0 && bottom == -1.0; }
};

class SRGraphComponent {
 public:
  explicit SRGraphComponent(int componentCode) : m_nCode(componentCode) {}
  virtual ~SRGraphComponent() = default;
  SRGraphComponent(const SRGraphComponent&) = delete;
  SRGraphComponent& operator=(const SRGraphComponent&) = delete;

  int GetComponentCode() const { return m_nCode; }
  SRGraph* GetParent() const { return m_pParent; }
  void SetParent(SRGraph* chart) { m_pParent = chart; }

  int GetMeasurement() const { return m_nMeasurement; }
  void SetMeasurement(int mode) { m_nMeasurement = mode; }
  const SRGraphRect& GetRect() const { return m_rect; }
  void SetRect(const SRGraphRect& rect) { m_rect = rect; }

  void SetColor(COLORREF fill, COLORREF text) { m_fillColor = fill, m_textColor = text; }
  COLORREF GetFillColor() const { return m_fillColor; }
  void SetFillColor(COLORREF color) { m_fillColor = color; }
  COLORREF GetTextColor() const { return m_textColor; }
  void SetTextColor(COLORREF color) { m_textColor = color; }

  // The length of a major tick mark, in pixels.
  double GetTickSize() const { return kTickSize; }

  // Converts a point or rectangle of the measurement's units into device
  // pixels of the area (truncating percentages toward zero).
  CPoint ToDevice(double x, double y, const CRect& area) const;
  CRect ToDevice(const SRGraphRect& rect, const CRect& area) const;
  // The device rectangle from the last layout.
  const CRect& GetDeviceRect() const { return m_deviceRect; }

  // Places the component in the area; pixelsPerInch sizes its fonts.
  virtual void Layout(const CRect& area, int pixelsPerInch);
  // Fills the device rectangle with the fill colour; components draw their
  // content on top.
  virtual void Draw(CDC* dc);

  // A pen of the component's, made once per style, width and colour and kept
  // as long as the component, so it can stay selected while drawing. The
  // width is in screen pixels, widened on a printer (PenWidth.h).
  CPen* GetPen(CDC* dc, int style, int width, COLORREF color);
  // A bar spanning the two points, with the style's fill and outline.
  void DrawBar(CDC* dc, const CPoint& a, const CPoint& b, const SRGraphStyle& style);
  // A line between the two points when the style draws lines.
  void DrawStyledLine(CDC* dc, const CPoint& a, const CPoint& b, const SRGraphStyle& style);
  // The style's marker centred on each of the points, in order, when it has
  // one that loads.
  void DrawMarkers(CDC* dc, const std::vector<CPoint>& centres, const SRGraphStyle& style);

 protected:
  void SetDeviceRect(const CRect& rect) { m_deviceRect = rect; }

 private:
  int m_nCode;
  SRGraph* m_pParent = nullptr;
  int m_nMeasurement = SRG_MEASURE_PIXELS;
  SRGraphRect m_rect;
  COLORREF m_fillColor = RGB(255, 255, 255);
  COLORREF m_textColor = RGB(0, 0, 0);
  static constexpr double kTickSize = 4.0;
  CRect m_deviceRect;
  std::vector<std::unique_ptr<CPen>> m_pens;
};
