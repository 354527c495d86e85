#pragma once
// The framework's main window: a workbook MDI frame (a tab per child frame)
// that owns the status bar, the toolbar manager and the branded menu bar,
// creates the workspace manager, saves the workspace when it closes, and
// runs the dynamic help: a timer that follows the keyboard focus and shows
// the help topic of the focused window, and the topics commands ask for.
//
// Other parts of the framework reach it through the thread's main window:
//   auto* frame = DYNAMIC_DOWNCAST(CZWMainFrame, AfxGetMainWnd());
//   if (frame) frame->GetStatusBar()->SetPaneText(0, text);   // repaints at once
//   if (frame && frame->GetOutputWnd()) frame->GetOutputWnd()->AddMessage(kind, text);

#include "core/frame/ZWStatusBar.h"
#include "core/help/HelpTopics.h"
#include "platform/mfc/String.h"
#include "platform/toolkit/SECWorkbookWnd.h"

class CZWInternetBrowserWnd;
class CZWOutputWnd;
class CZWWorkspaceManager;
class QLMBranding;

class CZWMainFrame : public SECWorkbookWnd {
  DECLARE_DYNAMIC(CZWMainFrame)

 public:
  // The id of the dynamic-help timer and its period.
  static constexpr UINT_PTR kHelpTimerId = 100;
  static constexpr UINT kHelpTimerPeriod = 500;

  CZWMainFrame();
  // Deletes the menu bar and the toolbar manager, and gives the branding
  // object back when this frame took it. The output pane and the
  // help-browser bar belong to the derived frame.
  ~CZWMainFrame() override;

  // The class record that frames, grid views and the document test the main
  // window against before they use its workspace manager.
  static CRuntimeClass* GetThisClass() { return RUNTIME_CLASS(CZWMainFrame); }

  // The toolkit frame's routing first; a command nobody handled there goes
  // to the help-browser bar when there is one.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  // Called by the application once the workspace file is open: (re)creates
  // the status bar's busy animation and gives a floating help-browser bar's
  // toolbar back to the main window. Returns TRUE.
  virtual BOOL OnWorkspaceLoaded();

  // (Re)loads the help-topic table from the help folder's topics.map
  // (HelpFolder.h) and (re)starts the help timer.
  void LoadHelpTopics();
  // Shows topic nTopicId, as a command or a Help button asks for it: a
  // popup topic in the popup dialog over pParent, any other in the
  // help-browser bar (not twice in a row), or, without the bar, in the help
  // viewer unless that still shows it.
  void ShowHelpTopic(int nTopicId, CWnd* pParent, int nContextId);
  // A topic for the work in hand (a list that drops down), shown as the
  // focus's topics are: in the help-browser bar while it shows, never in a
  // window over the work.
  void ShowHelpTopicBeside(int nTopicId);
  // The first non-zero context help id from the focus window up through its
  // parents; 0 when there is none.
  static int GetContextHelpIdOfFocus();
  void StopHelpTimer();

  CZWStatusBar* GetStatusBar() { return &m_wndStatusBar; }
  // Null until a derived frame creates the pane.
  CZWOutputWnd* GetOutputWnd() const { return m_pOutputWnd; }
  // The frame's workspace manager when it is the framework's kind, else null.
  CZWWorkspaceManager* GetWorkspaceManager() const;
  // That of the thread's main window when it is a CZWMainFrame; else null.
  static CZWWorkspaceManager* GetMainWindowWorkspace();

  // The status bar; its pane 0 carries the router's status texts.
  CZWStatusBar m_wndStatusBar;

 protected:
  // The dynamic-help timer's callback.
  static void OnHelpTimer(HWND hwnd, UINT message, UINT_PTR idEvent, DWORD time);

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnClose();

  // The output pane; the application's frame creates it.
  CZWOutputWnd* m_pOutputWnd = nullptr;
  // The docked help-browser bar; null unless a derived frame sets one.
  CZWInternetBrowserWnd* m_pHelpBrowser = nullptr;
  // Topic id to address and kind; empty until loaded.
  CHelpTopics m_helpTopics;
  // The topic last shown, and the context id that came with it.
  int m_nLastHelpTopic = 0;
  int m_nLastHelpContext = 0;
  // The branding library's object, taken at creation; null when it had none.
  QLMBranding* m_pBranding = nullptr;

 private:
  // Who asks for a topic: the timer for the focus's, which a popup answers
  // once while the focus stays and only the bar shows otherwise, or a
  // command.
  enum class HelpAsker { Focus, Command };
  void ShowTopic(int nTopicId, CWnd* pParent, int nContextId, HelpAsker asker);
  // Whether a topic of that id and context was the last one shown.
  bool IsLastHelpTopic(int nTopicId) const;
  void RememberHelpTopic(int nTopicId, int nContextId);

  DECLARE_MESSAGE_MAP()
};
