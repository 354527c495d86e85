#pragma once
// The program's main window: the framework's main frame with the program's
// toolbars ("File", "Analysis" and "Zoom"), the docked output pane, the help
// topics, the Output Window command and the toolbar customisation.

#include "core/frame/ZWMainFrame.h"
#include "platform/toolkit/SECStdBtn.h"

class CMainFrame : public CZWMainFrame {
  DECLARE_DYNCREATE(CMainFrame)

 public:
  // The frame's resources: its title string, its menu and its toolbar images.
  static constexpr UINT kResourceId = 128;
  // The output pane's bar id and its first height.
  static constexpr UINT kOutputWndId = 3857;
  static constexpr int kOutputHeight = 150;
  // The toolbars' bar ids.
  static constexpr UINT kFileToolBarId = 0xE800;
  static constexpr UINT kAnalysisToolBarId = 59397;
  static constexpr UINT kZoomToolBarId = 59398;
  // The command that shows and hides the output pane.
  static constexpr UINT ID_VIEW_OUTPUT = 32786;
  // The command that opens the toolbar customisation, and its sheet's caption.
  static constexpr UINT ID_VIEW_TOOLBARS = 32800;
  static constexpr UINT kCustomizeCaptionId = 20538;

  // Makes the output pane's object; its window comes with the frame's.
  CMainFrame();
  // Deletes the output pane and the help topics.
  ~CMainFrame() override;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnViewOutput();
  afx_msg void OnUpdateViewOutput(CCmdUI* pCmdUI);
  // The toolbar customisation: a sheet with the toolbar page, whose OK
  // shows and hides the toolbars as their entries are ticked.
  afx_msg void OnViewToolbars();

 private:
  BOOL CreateToolBars();
  BOOL CreateOutputWnd();

  DECLARE_MESSAGE_MAP()
};
