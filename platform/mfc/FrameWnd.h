#pragma once
// A frame window: a main window (QMainWindow) that holds the views of a
// document in its central area, the bars docked around them and a title
// made from the application's and the document's names.
//
// Commands reach the frame's active view first (which passes them on to its
// document and the document's template), then the frame itself, then the
// application.

#include "platform/mfc/Collections.h"
#include "platform/mfc/FrameworkIds.h"
#include "platform/mfc/Wnd.h"

class CCmdUI;
class CControlBar;
class CDocument;
class CView;
class QMainWindow;

// Frame styles: add the document's name to the title, and put it first.
#define FWS_ADDTOTITLE 0x00008000u
#define FWS_PREFIXTITLE 0x00004000u
#define FWS_SNAPTOBARS 0x00002000u

class CFrameWnd : public CWnd {
  DECLARE_DYNCREATE(CFrameWnd)
 protected:
  // Made with its own Create, as in the framework: the base's stays hidden.
  using CWnd::Create;

 public:
  CFrameWnd() = default;
  ~CFrameWnd() override;

  static const CRect rectDefault;

  // Creates the frame with the title of string nIDResource (its part before
  // the first line break) and, through the context, its view.
  virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                         CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
  virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                      const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCTSTR lpszMenuName = nullptr,
                      DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);

  // Makes a view of the context's view class as pane nID of this frame.
  CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
  // After the frame and its views exist: picks the first pane as active
  // view and, when visible, sends the views their initial update and shows
  // the frame; the title follows the document.
  void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);

  virtual CView* GetActiveView() const { return m_pViewActive; }
  virtual void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
  virtual CDocument* GetActiveDocument();
  // The frame whose view is active: the frame itself, or an MDI frame's active child.
  virtual CFrameWnd* GetActiveFrame() { return this; }
  // Shows the frame (-1: as it should first appear) and brings it forward.
  virtual void ActivateFrame(int nCmdShow = -1);
  // Lays out bars and views at once.
  virtual void RecalcLayout(BOOL bNotify = TRUE);
  virtual void OnUpdateFrameTitle(BOOL bAddToTitle);

  const CString& GetTitle() const { return m_strTitle; }
  void SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle; }

  // The status bar's message pane. The frame shows the idle text (string
  // AFX_IDS_IDLEMESSAGE) once it is made and whenever a menu closes; a menu
  // item shows its command's prompt while it is highlighted.
  void SetMessageText(LPCTSTR lpszText);
  void SetMessageText(UINT nID);
  virtual CWnd* GetMessageBar();
  // The status text of a command: its string's part before the first line break.
  virtual void GetMessageString(UINT nID, CString& rMessage) const;

  // Docking: the sides bars may dock to, docking a bar (a QDockWidget or a
  // QToolBar) there (0 = the first side both allow), showing and hiding with
  // or without an immediate layout.
  void EnableDocking(DWORD dwDockStyle);
  DWORD GetDockingSides() const { return m_dwDockStyle; }
  void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
  void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
  CControlBar* GetControlBar(UINT nID);
  void AddControlBar(CControlBar* pBar);
  void RemoveControlBar(CControlBar* pBar);

  // A toolkit frame answers with its menu bar; the plain frame has none.
  virtual CWnd* GetMenuBar() const { return nullptr; }

  BOOL IsFrameWnd() const override { return TRUE; }
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  // The frame's Qt main window, null before the window exists.
  QMainWindow* GetMainWindow() const;

  // The frame's number among the frames of its document (-1: the only one).
  int m_nWindow = -1;
  UINT m_nIDHelp = 0;
  // The default menu the frame shows while no document-specific one is set.
  HMENU m_hMenuDefault = nullptr;

  // Keyboard accelerators: a key-down message for the frame or any window
  // inside it that matches the frame's table becomes the table's command,
  // sent to the frame. Keys typed in other top-level windows (dialogs) stay
  // theirs. The frame does not destroy its table.
  HACCEL m_hAccelTable = nullptr;
  // Loads the ACCELERATOR resource as the frame's table; FALSE when there is
  // none (the frame then keeps the table it had).
  BOOL LoadAccelTable(LPCTSTR lpszResourceName);
  // The table the frame translates keys with: its own.
  virtual HACCEL GetDefaultAccelerator();
  BOOL PreTranslateMessage(MSG* pMsg) override;
  // Whether the message is a key-down for the frame window or a window inside it.
  static BOOL IsKeyDownWithin(HWND hFrame, const MSG* pMsg);
  CList<CControlBar*, CControlBar*> m_listControlBars;

 protected:
  // The frame's resource id, and its title from the first line of the
  // resource string.
  void LoadFrameTitle(UINT nIDResource);
  // Makes the view that the context names.
  virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
  // Sets the window's text from the application's and the document's names.
  void UpdateFrameTitleForDocument(LPCTSTR lpszDocName);

  QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parentWidget) override;
  QWidget* GetChildHost() const override;
  // Frames are made with new and go with their window.
  void PostNcDestroy() override;

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnClose();
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
  afx_msg void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
  // The frame's bar commands (ID_VIEW_STATUS_BAR, ID_VIEW_TOOLBAR): the
  // command of a bar's id shows the bar when hidden and hides it when shown;
  // its menu item is checked while the bar shows. A frame without the bar
  // (an MDI child, first on the route) passes both on along the route.
  afx_msg BOOL OnBarCheck(UINT nID);
  afx_msg void OnUpdateControlBarMenu(CCmdUI* pCmdUI);

  CString m_strTitle;
  CView* m_pViewActive = nullptr;

 private:
  friend class CView;

  DWORD m_dwDockStyle = 0;
  bool m_bInRecalcLayout = false;

  DECLARE_MESSAGE_MAP()
};
