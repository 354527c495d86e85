#pragma once
// The display: the plot area of a chart with its axes and data. Its words:
// the graph-style word (bits 16 to 23 the chart kind, see ChartKinds.h), the
// axis-style word and a second style word. Which data it shows is its scope
// (first and last index, first and last group; -1 leaves an end open), and
// which values its axes span follows, in this order of precedence, its zoom
// scales (set by zooming), its range limits (set by the program) and the
// extent of the shown data, widened to whole tick steps.
//
// Laying the display out prepares it: the range of items it draws, the
// scales it shows (its zoom states), the plot rectangle inside its own
// rectangle (room left for the axis numbers), the tick lists and the axis
// numbers. Everything after that is a plain function of the layout, so a
// test lays a chart out at a size and asks.
//
// Indexed kinds place index i of the shown range at
//   x = trunc(plot left + (i - first index) * plot width / (point count - 1) + 0.5)
// and a value v at
//   y = trunc(plot bottom - (v - GetMinScaleY()) * plot height / GetMaxScaleY() + 0.5).
// GetMaxScaleY is the Y scale's span (its top less its origin GetMinScaleY),
// not its top value. Kinds with X values place (x, y) at
//   (trunc(plot left + (x - min X) * width / X range), trunc(plot bottom - (y - min Y) * height / Y range))
// on their zoom states, with the logarithmic forms (SRGLogForm) of all four
// values on a logarithmic axis. Indexed kinds have linear axes.

#include <vector>

#include "platform/chart/SRGAxisMap.h"
#include "platform/chart/SRGTickMarks.h"
#include "platform/chart/TickValues.h"
#include "platform/chart/SRGraphPosition.h"
#include "platform/chart/SRGraphTitle.h"
#include "platform/chart/Scale.h"

struct SRGScope {
  int firstIndex = -1;
  int lastIndex = -1;
  int firstGroup = -1;
  int lastGroup = -1;
  bool operator==(const SRGScope&) const = default;
};

// The items a layout prepared for drawing.
struct SRGPreparedRange {
  int firstIndex = 0;
  int lastIndex = -1;
  int pointCount = 0;
  int firstGroup = 0;
  int groupCount = 0;
};

// One axis number: its value, its text and the box the text is written in.
struct SRGAxisLabel {
  double value = 0.0;
  CString text;
  CRect box;
};

class SRGDisplayBase : public SRGraphTitle {
 public:
  SRGDisplayBase();

  DWORD GetGraphStyle() const { return m_dwGraphStyle; }
  void SetGraphStyle(DWORD style) { m_dwGraphStyle = style; }
  int GetChartKind() const { return static_cast<int>(m_dwGraphStyle & SRG_KIND_MASK); }
  DWORD GetAxisStyle() const { return m_dwAxisStyle; }
  void SetAxisStyle(DWORD style) { m_dwAxisStyle = style; }
  void SetSecondStyle(DWORD style) { m_dwSecondStyle = style; }
  // For the kinds with an X flag of their own (SRGHasOwnLogXFlag), Y follows
  // the axis-style bit and X the second style word's; for every other kind
  // the axis-style bit makes both axes logarithmic.
  bool IsLogX() const;
  bool IsLogY() const;

  COLORREF GetInteriorColor() const { return m_interiorColor; }
  void SetInteriorColor(COLORREF color) { m_interiorColor = color; }
  COLORREF GetLineColor() const { return m_lineColor; }
  void SetLineColor(COLORREF color) { m_lineColor = color; }
  COLORREF GetGridColor() const { return m_gridColor; }
  void SetGridColor(COLORREF color) { m_gridColor = color; }
  int GetFrameWidth() const { return m_nFrameWidth; }
  void SetFrameWidth(int width) { m_nFrameWidth = width; }

  // Axis number formats; empty means "%g" (see AxisFormat.h).
  const CString& GetFormatX() const { return m_strFormatX; }
  void SetFormatX(const CString& format) { m_strFormatX = format; }
  const CString& GetFormatY() const { return m_strFormatY; }
  void SetFormatY(const CString& format) { m_strFormatY = format; }

  const SRGScope& GetScope() const { return m_scope; }
  void SetScope(const SRGScope& scope) { m_scope = scope; }
  // Range limits: used while max > min.
  double GetMinRangeX() const { return m_rangeX.GetMin(); }
  double GetMaxRangeX() const { return m_rangeX.GetMax(); }
  double GetMinRangeY() const { return m_rangeY.GetMin(); }
  double GetMaxRangeY() const { return m_rangeY.GetMax(); }
  void SetRangeX(double minimum, double maximum) { m_rangeX.Set(minimum, maximum); }
  void SetRangeY(double minimum, double maximum) { m_rangeY.Set(minimum, maximum); }
  // Zoom scales: used while they have an extent.
  const CScale& GetZoomScaleX() const { return m_zoomScaleX; }
  const CScale& GetZoomScaleY() const { return m_zoomScaleY; }
  void SetZoomScaleX(const CScale& scale) { m_zoomScaleX = scale; }
  void SetZoomScaleY(const CScale& scale) { m_zoomScaleY = scale; }

  // Results of the last layout. The zoom states are the scales shown (for
  // indexed kinds X runs from the first to the last index shown).
  const SRGPreparedRange& GetPrepared() const { return m_prepared; }
  const CScale& GetZoomStateX() const { return m_zoomStateX; }
  const CScale& GetZoomStateY() const { return m_zoomStateY; }
  double GetMinScaleY() const { return m_zoomStateY.GetMin(); }
  double GetMaxScaleY() const { return m_zoomStateY.Range(); }
  const CRect& GetDisplayRect() const { return m_plotRect; }
  const SRGTickList* GetptrXTicks() const { return &m_xTicks; }
  const SRGTickList* GetptrYTicks() const { return &m_yTicks; }
  const std::vector<SRGAxisLabel>* GetptrXLabels() const { return &m_xLabels; }
  const std::vector<SRGAxisLabel>* GetptrYLabels() const { return &m_yLabels; }
  const SRGAxisMap& GetMapX() const { return m_mapX; }
  const SRGAxisMap& GetMapY() const { return m_mapY; }

  // Fills what the display tells at a device point (the point need not lie
  // on the display); the caller sets the display's place. A display that
  // selects another shape than a rectangle says so here.
  virtual void EvaluatePosition(const CPoint& point, SRGraphPosition& position) const;

 protected:
  void Place(const CRect& area) override;

 private:
  struct Extent;

  void PrepareRange();
  void CollectExtents(Extent& xs, Extent& ys) const;
  std::vector<SRGAxisLabel> MakeLabels(const std::vector<double>& values, const CString& format, bool indexes) const;
  void PlaceTicksAndLabels();

  DWORD m_dwGraphStyle = SRG_KIND_INDEXED_LINE;
  DWORD m_dwAxisStyle = 0;
  DWORD m_dwSecondStyle = 0;
  COLORREF m_interiorColor = RGB(255, 255, 255);
  COLORREF m_lineColor = RGB(0, 0, 0);
  COLORREF m_gridColor = RGB(128, 128, 128);
  int m_nFrameWidth = 1;
  CString m_strFormatX;
  CString m_strFormatY;
  SRGScope m_scope;
  CScale m_rangeX;
  CScale m_rangeY;
  CScale m_zoomScaleX;
  CScale m_zoomScaleY;

  SRGPreparedRange m_prepared;
  CScale m_zoomStateX;
  CScale m_zoomStateY;
  CRect m_plotRect;
  SRGAxisMap m_mapX;
  SRGAxisMap m_mapY;
  SRGTickList m_xTicks;
  SRGTickList m_yTicks;
  std::vector<SRGAxisLabel> m_xLabels;
  std::vector<SRGAxisLabel> m_yLabels;
};
