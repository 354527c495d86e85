#pragma once
// The parametric-plot window: an MDI child frame split into the grid of
// swept parameters above and a tab window below (Measurements, Results,
// Plot Information). It keeps the pane sizes in the workspace file, routes
// the plotter's commands to the pane that carries them out and decides when
// each is enabled, and shows the parametric plot in the main window's
// analysis selector while it is active. It opens on the tab that was in
// front when it last closed.

#include "core/frame/ZWChildFrame.h"
#include "core/frame/ZWNestedSplitterWnd.h"
#include "core/grid/QXAnalysisFrameServices.h"

class CCmdUI;
class CPPlotParameterView;
class CPPlotTabWnd;
class CPplotmsmtView;
class CPlotInformationVw;
class CQXGridView;

class CPPlotSplitterFrame : public CZWChildFrame, public CQXAnalysisFrameServices {
  DECLARE_DYNCREATE(CPPlotSplitterFrame)

 public:
  static constexpr const char* kSection = "QXPPlotSplitterFrame";
  static constexpr UINT kTitleId = 405;
  static constexpr DWORD kHelpId = 505;

  CPPlotSplitterFrame();

  // Writes the pane sizes and the tab in front, then goes as the base does.
  BOOL DestroyWindow() override;
  // The first time: brings the tab stored for the window to the front.
  void ActivateFrame(int nCmdShow = -1) override;

  // Tab in a grid of this window leaves the focus where it is.
  void CycleActivePane() override {}
  CQXGridView* GetSendToTargetGrid() override;
  // A grid without a current cell gets its first cell current (the header's
  // when it has no data rows).
  static void EnsureCurrentCell(CQXGridView* pView);

  // Whether the active manager has simulation profiles.
  static bool HasSimulationProfiles();
  // Whether a switched-on parameter of the plot data has run values: runs
  // have completed.
  static bool AnyParameterHasValues();

  CPPlotParameterView* GetParameterView() const { return m_pParameterView; }
  CPPlotTabWnd* GetTabWnd() const { return m_pTabWnd; }
  CPplotmsmtView* GetMeasurementsView() const;
  CPlotInformationVw* GetPlotInformationView() const;
  // The active tab; -1 before the tabs exist.
  int GetActiveTab() const;
  CZWNestedSplitterWnd& GetSplitter() { return m_wndSplitter; }

 protected:
  BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;

  afx_msg void OnDestroy();
  afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
  afx_msg void OnImportMeasurements();
  afx_msg void OnNewMeasurement();
  afx_msg void OnNewTrace();
  afx_msg void OnUpdateMeasurementCommand(CCmdUI* pCmdUI);
  afx_msg void OnImportParameters();
  afx_msg void OnUpdateImportParameters(CCmdUI* pCmdUI);
  afx_msg void OnModifySweep();
  afx_msg void OnUpdateModifySweep(CCmdUI* pCmdUI);
  afx_msg void OnFindInDesign();
  afx_msg void OnUpdateFindInDesign(CCmdUI* pCmdUI);
  afx_msg void OnSendToOptimizer();
  afx_msg void OnUpdateSendToOptimizer(CCmdUI* pCmdUI);
  afx_msg void OnPlotCommand(UINT nID);
  afx_msg void OnUpdatePlotCommand(CCmdUI* pCmdUI);
  afx_msg void OnCloseWindow();
  afx_msg void OnInertCommand() {}
  afx_msg void OnUpdateInertCommand(CCmdUI*) {}

 private:
  // The Measurements view when its tab is the active one.
  CPplotmsmtView* ActiveMeasurementsView() const;
  // The plot commands act only while the Plot Information tab is in front.
  CPlotInformationVw* ActivePlotInformationView() const;
  bool CanRunPlotCommand(UINT nID) const;
  // The parameter view has a current data row.
  bool HasParameterRow() const;

  CZWNestedSplitterWnd m_wndSplitter;
  CPPlotParameterView* m_pParameterView = nullptr;
  CPPlotTabWnd* m_pTabWnd = nullptr;
  // The tab to bring forward when the window is first shown; -1 after.
  int m_nStoredTab = -1;

  DECLARE_MESSAGE_MAP()
};
