#pragma once
// The program's main window: a workbook frame (a tab per analysis window)
// with the toolbars and menus of the user-interface XML (or of the old
// resources), the output pane and the Tcl shell pane docked at the bottom,
// the title with the open profile's name, the answer to a second start, and
// the commands on the open profile's analyses: the analysis windows, the
// analysis and engine (or transient profile) selectors, Start, Pause and
// Stop, the profile settings, the log files, Close, Save and printing.
//
// It is the manager's and the document's link to the main window
// (CQXMainFrameLink): the title, the selectors, the waveform viewer check and the log file.

#include <QPointer>
#include <QWidget>
#include <vector>

#include "app/manager/MainFrameLink.h"
#include "core/frame/ZWMainFrame.h"
#include "platform/toolkit/SECStdBtn.h"

class CCorvantDoc;
class CCorvantManager;
class CQXOutputWnd;

class CMainFrame : public CZWMainFrame, public CQXMainFrameLink {
  DECLARE_DYNCREATE(CMainFrame)

 public:
  // The frame's resources: its title string, its menu and its toolbar images.
  static constexpr UINT kResourceId = 128;
  // The output pane's bar id and its first height; the shell pane's height.
  static constexpr UINT kOutputWndId = 3857;
  static constexpr int kPaneHeight = 150;
  // The toolbars' bar ids (with the old resource menus).
  static constexpr UINT kFileToolBarId = 0xE800;
  static constexpr UINT kAnalysisToolBarId = 59397;
  static constexpr UINT kZoomToolBarId = 59398;
  // The menu while a profile is open (with the old resource menus).
  static constexpr UINT kProfileMenuId = 130;
  // The shell pane's prompt.
  static constexpr const char* kShellPrompt = "TevraQX>";

  // Commands of the frame.
  static constexpr UINT ID_VIEW_OUTPUT = 32786;
  static constexpr UINT ID_VIEW_TOOLBARS = 32800;
  static constexpr UINT ID_VIEW_TCL_SHELL = 51003;
  static constexpr UINT ID_ABOUT_HELP = 32849;
  static constexpr UINT kCustomizeCaptionId = 20538;
  // The dump items that stay only when ENABLE_DUMP_FOR_COMPARISON is "ON".
  static constexpr UINT ID_MC_GRAPH_DUMP = 32880;
  static constexpr UINT ID_SMOKE_DUMP = 32881;

  // The analysis commands.
  static constexpr UINT ID_VIEW_OPTIMIZER = 306;
  static constexpr UINT ID_VIEW_SENSITIVITY = 307;
  static constexpr UINT ID_VIEW_MONTE_CARLO = 308;
  static constexpr UINT ID_VIEW_SMOKE = 325;
  static constexpr UINT ID_VIEW_PPLOT = 32886;
  static constexpr UINT ID_START = 309;
  static constexpr UINT ID_PAUSE = 311;
  static constexpr UINT ID_STOP = 312;
  static constexpr UINT ID_PROFILE_SETTINGS = 324;
  static constexpr UINT ID_LOG_OPTIMIZER = 32795;
  static constexpr UINT ID_LOG_SMOKE = 32796;
  static constexpr UINT ID_LOG_MONTE_CARLO = 32797;
  static constexpr UINT ID_LOG_SENSITIVITY = 32798;
  static constexpr UINT ID_LOG_PPLOT = 40007;
  // The two selectors: their toolbar commands and their combo boxes.
  static constexpr UINT ID_ANALYSIS_SELECTOR = 313;
  static constexpr UINT ID_SECOND_SELECTOR = 32802;
  static constexpr UINT kAnalysisComboId = 254;
  static constexpr UINT kSecondComboId = 3862;
  // How long Stop waits for the run to end.
  static constexpr DWORD kStopWait = 5000;

  // Makes the output pane's object; its window comes with the frame's.
  CMainFrame();
  // Deletes the output pane and the profile menu.
  ~CMainFrame() override;

  // ---- The main window as the rest of the program reaches it --------------

  // The open profile document; null when none is open or the index is negative.
  CCorvantDoc* GetProfileDocument(int index) const;
  // Restores the window (the frame itself for null) when iconic and brings it
  // to the front.
  void BringToFront(CWnd* pWnd);
  // The base title is taken from the window text the first time.
  void UpdateTitle(const char* profileName) override;
  const CString& GetTitle() const { return m_strTitle; }
  CQXOutputWnd* GetOutput() const;

  // ---- The selectors --------------------------------------------------------

  bool SelectAnalysisInToolbar(int type) override;
  void ClearProfileSelector() override { ClearSecondSelector(); }
  void AddToProfileSelector(const char* profileName) override { AddProfileToSelector(profileName, FALSE); }
  void SelectInProfileSelector(const char* profileName) override { SelectProfileInSelector(profileName); }
  void SelectEngineInToolbar(int engine) override;
  void CheckForWaveformViewer() override;
  void LogOutputTo(const char* path, const char* accessOf = nullptr) override;
  bool HoldInputButStop(bool hold) override;
  void AddProfileToSelector(const char* name, BOOL select);
  void SelectProfileInSelector(const char* name);
  void ClearSecondSelector();
  // The texts of a selector's list, and the text it shows.
  std::vector<CString> GetSelectorItems(UINT command);
  CString GetSelectorText(UINT command);

  // ---- Analysis commands other parts call -----------------------------------

  // Selects Smoke and the transient profile named by the path; with bStart,
  // starts the smoke run when it can.
  void ViewStressAnalysis(const char* profilePath, BOOL bStart);
  afx_msg void OnStart();

  // The status-bar prompt: the second selector's follows the active analysis.
  void GetMessageString(UINT nID, CString& rMessage) const override;
  // While input is held but Stop's (HoldInputButStop), every other command
  // is disabled and does nothing.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnClose();
  afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
  afx_msg LRESULT OnInstanceCheck(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnVistelLoadResult(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnToolBarWndNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSelectorNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnUpdateAllViews(WPARAM wParam, LPARAM lParam);

  afx_msg void OnViewOutput();
  afx_msg void OnUpdateViewOutput(CCmdUI* pCmdUI);
  afx_msg void OnViewTclShell();
  afx_msg void OnUpdateViewTclShell(CCmdUI* pCmdUI);
  afx_msg void OnViewToolbars();
  afx_msg void OnFileClose();
  afx_msg void OnFileSave();
  afx_msg void OnFilePrint();
  afx_msg void OnFilePrintPreview();
  afx_msg void OnUpdateNeedsIdleProfile(CCmdUI* pCmdUI);
  afx_msg void OnUpdateNeedsNoRun(CCmdUI* pCmdUI);
  afx_msg void OnUpdateNeedsPrintableWindow(CCmdUI* pCmdUI);

  // The analysis windows, run control, settings and log files.
  afx_msg void OnViewAnalysis(UINT nID);
  afx_msg void OnUpdateNeedsProfile(CCmdUI* pCmdUI);
  afx_msg void OnUpdateStart(CCmdUI* pCmdUI);
  afx_msg void OnPause();
  afx_msg void OnUpdatePause(CCmdUI* pCmdUI);
  afx_msg void OnStop();
  afx_msg void OnUpdateStop(CCmdUI* pCmdUI);
  afx_msg void OnProfileSettings();
  afx_msg void OnLogFile(UINT nID);
  afx_msg void OnUpdateLogFile(CCmdUI* pCmdUI);

  // The selectors' combo boxes.
  afx_msg void OnAnalysisDropDown();
  afx_msg void OnAnalysisCloseUp();
  afx_msg void OnAnalysisSelChange();
  afx_msg void OnSecondDropDown();
  afx_msg void OnSecondSelChange();
  afx_msg void OnUpdateSecondSelector(CCmdUI* pCmdUI);

 private:
  BOOL CreateToolBars();
  BOOL CreateXmlToolBars();
  BOOL CreateOutputWnd();
  void CreateShellWnd();
  // The recent-file items of a File menu about to open: the profiles of the
  // list, or one grey item while it is empty.
  void UpdateRecentFileItems(CMenu& popup);
  // The comparison dumps are offered only while ENABLE_DUMP_FOR_COMPARISON
  // is "ON": the popup about to show loses their items otherwise.
  void RemoveDumpItems(CMenu& popup);
  // Shows the menu of the open profile, or the default menu.
  void ShowProfileMenu(bool profileOpen);
  // The manager of the open profile; null when none is open.
  static CCorvantManager* Manager();
  // Fills the second selector for the analysis: the engines, the
  // transient profiles, or nothing.
  void FillSecondSelector(int type);
  void FillEngineList();
  LRESULT InformSelector(UINT command, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  void SetSelectorText(UINT command, const char* text);
  void RemoveSelectAnalysisEntries();
  // The active analysis window's analysis; without one, the analysis the
  // analysis selector shows; 0 for none.
  int ActiveAnalysis();
  // Shows the analysis window, or says in the output window that there is none.
  void ShowAnalysis(int type);

  CString m_strBaseTitle;
  CString m_strTitle;
  bool m_bBaseTitleTaken = false;
  // The button map of the XML toolbars; it must outlive the toolbars.
  std::vector<SECBtnMapEntry> m_xmlButtonMap;
  HMENU m_hProfileMenu = nullptr;
  bool m_bProfileMenuShown = false;
  bool m_bOleLocked = false;
  bool m_bCreated = false;
  // HoldInputButStop: whether it holds the input, and the widgets it
  // disabled, which it enables again.
  bool m_bHeldButStop = false;
  std::vector<QPointer<QWidget>> m_heldWidgets;

  DECLARE_MESSAGE_MAP()
};
