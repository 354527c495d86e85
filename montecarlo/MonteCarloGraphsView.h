#pragma once
// The upper pane of the Monte Carlo window: the distribution of the current
// measurement over its valid runs, as a probability-density graph (a
// histogram) or a cumulative-distribution graph, counting runs or percent
// of runs. Two vertical cursors, "Min" (1) and "Max" (2), mark the yield
// range; a press near one makes it the active one and a drag takes it
// along, a click elsewhere moves the active one there, and the arrow keys
// move it in small steps (a click gives the view the keyboard). Moved
// cursors are published: the manager takes their values and the views get
// hint 21, upon which the statistics grid takes them as the measurement's
// limits. While the calculation range is restricted, the part between the
// cursors is hatched.
//
// The chart holds eight groups: the density list's x and y (0, 1), again
// with y in percent (2, 3), and the cumulative list's x and y (4, 5) and in
// percent (6, 7); it shows the pair of the chosen style and unit.

#include "core/chart/Histogram.h"
#include "core/chart/TevraGraphView.h"
#include "montecarlo/DistributionCurves.h"

class CCmdUI;
class CQXMonteCarloData;

class CMonteCarloGraphsView : public CTevraGraphView {
  DECLARE_DYNCREATE(CMonteCarloGraphsView)

 public:
  enum GraphStyle { DensityGraph = 0, CumulativeGraph = 1 };
  enum YUnit { NumberOfRuns = 0, PercentOfRuns = 1 };
  static constexpr DWORD kHelpId = 302;
  static constexpr int kChartKind = 0x150000;
  static constexpr int kChartStyleBits = 0xF000000;
  // Cumulative lists above this many points are drawn thinned.
  static constexpr std::size_t kMaxDrawnStairs = 20000;

  CMonteCarloGraphsView();

  void OnInitialUpdate() override;
  // Empties the chart; true.
  bool ResetGraph() override;
  // Draws the current measurement's curves, with the cursors at its limits;
  // true when curves were drawn. Nothing without a manager, records, bins
  // above 0 or a current measurement with valid runs.
  bool RefreshGraph() override;
  // Refreshes and repaints; the trace's index plus one.
  int HideTrace(const CString& traceName, BOOL bVisible) override;
  // The cursors as vertical lines through the plot, the active one red on
  // screen, with their labels; nothing unless minimum < maximum, both set.
  virtual void DrawCursors(double minimum, double maximum, CDC* pDC);

  // ---- Cursors ----
  double GetCursorMin() const { return m_dCursorMin; }
  double GetCursorMax() const { return m_dCursorMax; }
  int GetActiveCursor() const { return m_nActiveCursor; }
  void SetActiveCursor(int cursor) { m_nActiveCursor = cursor == 1 ? 1 : 2; }
  // Cursor 1 or 2 takes the value (not FLT_MIN or DBL_MAX) and the manager's
  // matching value too; false when refused.
  bool SetCursor(int cursor, double value);
  // With the cursors apart: the manager takes both values and every view
  // gets hint 21.
  void PublishCursors();
  // Hints 22 and 41: the cursors from the current record's limits.
  void TakeCursorsFromRecord();
  // A click at the point (client coordinates) as the left button's release
  // takes it: picks or moves a cursor.
  void ClickAt(const CPoint& point);
  // The cursor (1 or 2) drawn near the point, 0 for none.
  int CursorNear(const CPoint& point) const;
  // The left or right arrow on the active cursor.
  void StepActiveCursor(bool right);
  // The X axis spans the histogram (half a per cent wider) and the cursors.
  void FitXAxis();

  // ---- What the view shows ----
  int GetGraphStyle() const { return m_nGraphStyle; }
  int GetYUnit() const { return m_nYUnit; }
  void SetGraphStyle(int style);
  void SetYUnit(int unit);
  CHistogram& GetHistogram() { return m_histogram; }
  const corvant::montecarlo::CurvePoints& GetDensityList() const { return m_density; }
  const corvant::montecarlo::CurvePoints& GetCumulativeList() const { return m_cumulative; }
  const CString& GetHeaderText() const { return m_strHeader; }
  // The title for the runs shown (updated at every draw).
  CString GetTitleText() const;
  // The first of the two groups shown.
  int GetShownGroup() const;
  // The tip of a point of the shown Y group; empty when it has none.
  CString TipFor(int nIndex) const;

  // Writes both curves to the profile's dump file.
  void WriteDumpFile();

 protected:
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  // The titles, the chart, the origin axes on screen, the cursors and the
  // restricted range's hatch.
  void OnDraw(CDC* pDC) override;
  void ShowDragTip(const SRGraphData* pItem, int nIndex, int nGroup) override;

  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnGraphStyle();
  afx_msg void OnUpdateGraphStyle(CCmdUI* pCmdUI);
  afx_msg void OnYUnit();
  afx_msg void OnUpdateYUnit(CCmdUI* pCmdUI);
  afx_msg void OnGraphDump();

 private:
  // The current measurement's record; null without one.
  CQXMonteCarloData* CurrentRecord() const;
  // The chart's eight groups from the two lists over n samples.
  void FillGroups(int samples);
  // Which groups, formats and titles show.
  void ApplyStyle();
  void DrawRestrictedHatch(CDC* pDC);
  // Whether the chart shows curves whose cursors the mouse may move.
  bool HasCursorsToMove();
  // The active cursor follows the mouse, kept on the plot and on its side
  // of the other cursor, and is published.
  void DragActiveCursorTo(const CPoint& point);
  // A cursor the user moved: published, and the profile marked modified,
  // since the measurement's limits and yield follow it.
  void PublishMovedCursors();
  const CRect* PlotRect() const;

  CHistogram m_histogram;
  corvant::montecarlo::CurvePoints m_density;
  corvant::montecarlo::CurvePoints m_cumulative;
  double m_dCursorMin = 0.0;
  double m_dCursorMax = 0.0;
  int m_nActiveCursor = 2;
  // The cursor the left button holds, 0 for none.
  int m_nDraggedCursor = 0;
  int m_nGraphStyle = DensityGraph;
  int m_nYUnit = NumberOfRuns;
  CString m_strHeader;

  DECLARE_MESSAGE_MAP()
};
