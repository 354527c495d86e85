#pragma once
// The sensitivity window: an MDI child frame split into the parameters pane
// (above) and the specifications pane (below). It keeps the panes' sizes in
// the workspace, carries the sensitivity commands of the menus, toolbars and
// context menus out through the pane that handles them (whichever pane is
// active), moves between the panes on Tab, and shows "Sensitivity" in the
// main window's analysis selector while it is active.

#include "core/frame/ZWChildFrame.h"
#include "core/frame/ZWNestedSplitterWnd.h"
#include "core/grid/QXAnalysisFrameServices.h"

class CSensitivityParametersView;
class CSensitivitySpecificationsView;

class CSensitivitySplitterFrame : public CZWChildFrame, public CQXAnalysisFrameServices {
  DECLARE_DYNCREATE(CSensitivitySplitterFrame)

 public:
  static constexpr const char* kSection = "QXSensitivitySplitterFrame";
  // The pane sizes' workspace keys.
  static constexpr const char* kParamCYKey = "ParamCY";
  static constexpr const char* kParamCXKey = "ParamCX";
  static constexpr const char* kSpecCYKey = "SpecCY";
  static constexpr const char* kSpecCXKey = "SpecCX";
  static constexpr UINT ID_WINDOW_CLOSE = 32844;

  CSensitivitySplitterFrame();

  // Saves the panes' sizes, then the placement.
  BOOL DestroyWindow() override;
  // The first activation sizes the panes: as the workspace kept them, else
  // in two equal rows, the lower one as wide as the window.
  void ActivateFrame(int nCmdShow = -1) override;

  // Tab: the other pane becomes the active view, with a current cell; only
  // while this window is the profile's active analysis window.
  void CycleActivePane() override;
  // Rows sent to the sensitivity analysis land in the specifications pane.
  CQXGridView* GetSendToTargetGrid() override;
  // Gives the view's grid a current cell when it has none: row 1 (row 0
  // without data rows), column 1.
  void EnsureCurrentCell(CQXGridView* pView);
  // Whether measurements may be added: not while a run makes the
  // specifications read-only, and only with an open profile that has
  // simulation profiles.
  BOOL CanAddMeasurements();

  CSensitivityParametersView* GetParametersView() const { return m_pParametersView; }
  CSensitivitySpecificationsView* GetSpecificationsView() const { return m_pSpecificationsView; }
  CZWNestedSplitterWnd& GetSplitter() { return m_wndSplitter; }

 protected:
  BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
  afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);

  afx_msg void OnImportMeasurements();
  afx_msg void OnNewMeasurement();
  afx_msg void OnUpdateAddMeasurement(CCmdUI* pCmdUI);
  afx_msg void OnSendToOptimizer();
  afx_msg void OnUpdateSendToOptimizer(CCmdUI* pCmdUI);
  afx_msg void OnFindInDesign();
  afx_msg void OnUpdateFindInDesign(CCmdUI* pCmdUI);
  afx_msg void OnDisplayAbsolute();
  afx_msg void OnUpdateDisplayAbsolute(CCmdUI* pCmdUI);
  afx_msg void OnDisplayRelative();
  afx_msg void OnUpdateDisplayRelative(CCmdUI* pCmdUI);
  afx_msg void OnBarLinear();
  afx_msg void OnUpdateBarLinear(CCmdUI* pCmdUI);
  afx_msg void OnBarLog();
  afx_msg void OnUpdateBarLog(CCmdUI* pCmdUI);
  afx_msg void OnTroubleshoot();
  afx_msg void OnUpdateTroubleshoot(CCmdUI* pCmdUI);
  afx_msg void OnWindowClose();

 private:
  // A size pair of the workspace, or the fallback when either value is
  // missing or negative, or without a workspace.
  CSize ReadPaneSize(const char* cyKey, const char* cxKey, CSize fallback) const;
  void ActivatePane(CQXGridView* pView);

  CZWNestedSplitterWnd m_wndSplitter;
  CSensitivityParametersView* m_pParametersView = nullptr;
  CSensitivitySpecificationsView* m_pSpecificationsView = nullptr;
  bool m_bPanesSized = false;

  DECLARE_MESSAGE_MAP()
};
