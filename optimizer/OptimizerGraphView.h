#pragma once
// The error graph of the optimizer window: for every specification
// (standard and curve fit) its error in per cent against the run number,
// one trace each, with a dashed cursor on the run the grids show. Choosing a
// run, by a click on one of its points or with the arrow keys, makes the
// grids show it (read-only for a past run); a click gives the graph the
// keyboard, and the axis always names the latest run. Group 0 holds one hidden point
// per run whose label names the run; the latest run's is "N".
//
// Points come in run order: a trace takes no point for a run before its
// last one, except to overtake the placeholder of the latest run, which
// every trace gets when a run completes. While a run goes on the cursor
// follows the newest run, unless the user moved it back.

#include "core/chart/TevraGraphView.h"

class CCorvantManager;

class COptimizerGraphView : public CTevraGraphView {
  DECLARE_DYNCREATE(COptimizerGraphView)

 public:
  static constexpr const char* kRunLabelGroup = "TevraGraphDummyGroup";
  static constexpr DWORD kHelpId = 112;
  static constexpr double kMarkerSize = 0.8;
  static constexpr double kPrintMarkerSize = 2.4;

  COptimizerGraphView();

  void OnInitialUpdate() override;
  int AddPointText(const CString& traceName, const CString& text, BOOL bVisible, int nRun) override;
  int AddPoint(const CString& traceName, double value, BOOL bVisible, int nRun) override;
  int AddPoints(const CString& traceName, const std::vector<std::pair<double, double>>& points,
                BOOL bVisible) override;
  int HideTrace(const CString& traceName, BOOL bVisible) override;
  bool RefreshGraph() override;
  bool ResetGraph() override;
  void DrawRunCursor(int nRun, CDC* pDC) override;

  // The views store their grids, the manager shows the run (the cursor on
  // it), and the views reload.
  void SelectRun(int nRun);
  // The label of the run in the run-label group (a hidden point made for it when missing).
  void UpdateRunLabel(int nRun, const CString& label);
  // A hidden placeholder at the latest run on every trace; then the latest run is shown.
  void AddNextRunPoints();
  // Opens the simulation data of the specifications' profiles in the waveform viewer.
  void ShowProfilesInViewer();
  void SetMarkerSize(double size);

  int GetCursor() const { return m_nCursor; }
  // The run of a click at the point: the run whose place on the X axis is
  // nearest, with or without a drawn point (the next run has none); -1 off
  // the plot or too far from every run.
  int RunAtPoint(const CPoint& point);
  // The run the cursor reaches with a left (negative) or right step; -1
  // outside the plotted runs.
  int RunAfterStep(int nSteps);

 protected:
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  void OnDraw(CDC* pDC) override;

  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);

 private:
  CCorvantManager* Manager() const;
  // The number of run positions the run-label group holds.
  int RunCount() const;
  // The run of the last point of the trace's group; -1 for none.
  int LastRunOf(int group) const;
  void ApplyPointStyle(SRGraphData& item, int group, const CString& traceName, double size);

  int m_nCursor = 0;


  DECLARE_MESSAGE_MAP()
};
