#pragma once
// The framework's window object. A CWnd is attached to one HWND of the
// window table (platform/win32/Window.h) and receives that window's messages
// through its WindowProc, which looks them up in the message map.
//
// Windows created on the GUI thread (the thread of the Qt application
// object) own a QWidget: every child whose parent has a widget, and every
// top-level window with a visible style (a caption, frame, border, popup or
// WS_VISIBLE). Other windows (message targets such as a manager's hidden
// window, created with style 0 or with HWND_MESSAGE as parent, or any window
// of another thread) are widget-less: the table keeps their text and
// rectangle, and they work on any thread.
//
// A widget's mouse, keyboard, size, move, focus, activation, paint and close
// events become the matching WM_* messages of its window. A handler that
// calls Default() for such a message lets the widget's own handling of the
// event run after the handler returns. WM_PAINT is dispatched while the
// widget paints, so OnPaint may paint on it (CPaintDC dc(this)).

#include <functional>

#include "platform/mfc/CmdTarget.h"
#include "platform/mfc/Geometry.h"
#include "platform/mfc/String.h"
#include "platform/win32/InputState.h"
#include "platform/win32/Message.h"
#include "platform/win32/Timer.h"
#include "platform/win32/WinUser.h"
#include "platform/win32/Window.h"

class QWidget;
class CDataExchange;
class CDC;
class CFont;
class CFrameWnd;
class CMenu;
class CScrollBar;
struct CCreateContext;

// RunModalLoop flags.
#define MLF_NOIDLEMSG 0x0001u
#define MLF_NOKICKIDLE 0x0002u
#define MLF_SHOWONIDLE 0x0004u

namespace corvant::mfc {
class WindowBridge;
struct ModalFrame;
}

// Destroys a window: WM_DESTROY, then its owned windows and children, then
// WM_NCDESTROY; the window's object then loses its handle and gets
// PostNcDestroy. Only the window's own thread may destroy it. Its widget is
// hidden at once and deleted when the event loop next has control, since Qt
// may still be delivering an event to it or to a child.
BOOL DestroyWindow(HWND hwnd);

class CWnd : public CCmdTarget, public corvant::platform::WindowProcedure {
  DECLARE_DYNCREATE(CWnd)

 public:
  CWnd() = default;
  // Destroys a window that still exists (its own handlers only, since the
  // derived parts are gone by then).
  ~CWnd() override;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND m_hWnd = nullptr;
  operator HWND() const { return m_hWnd; }  // NOLINT: converts like the framework's
  HWND GetSafeHwnd() const { return m_hWnd; }

  // The object attached to a handle; null for null, for a handle that is not
  // a window and for a window no CWnd is attached to.
  static CWnd* FromHandle(HWND hwnd);
  static CWnd* FromHandlePermanent(HWND hwnd);

  // The insert-after markers of SetWindowPos.
  static const CWnd wndTop;
  static const CWnd wndBottom;
  static const CWnd wndTopMost;
  static const CWnd wndNoTopMost;

  // Creation. The window belongs to the calling thread. Create sends
  // WM_CREATE (a -1 answer destroys the window and fails), then WM_SIZE and
  // WM_MOVE, then shows the window when WS_VISIBLE is set.
  virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                      CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr);
  virtual BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x,
                        int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                        LPVOID lpParam = nullptr);
  BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
  // Sends WM_DESTROY, destroys the children, sends WM_NCDESTROY, removes the
  // window and calls PostNcDestroy. Only the window's own thread may do it.
  virtual BOOL DestroyWindow();

  // Attaching existing windows: Attach/Detach only bind the object; Subclass
  // makes this object the window's message target (the dialog data exchange
  // binds control members this way).
  BOOL Attach(HWND hWndNew);
  HWND Detach();
  BOOL SubclassWindow(HWND hwnd);
  BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
  HWND UnsubclassWindow();

  // Messages.
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL bDeep = TRUE,
                                BOOL bOnlyPerm = FALSE) const;
  // The message the calling thread is handling.
  static const MSG* GetCurrentMessage();
  // Runs the default handling of the message being handled.
  LRESULT Default();
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  // Offers the message to PreTranslateMessage of its window and of each
  // parent up to hWndStop; TRUE when one of them took it.
  static BOOL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);

  // Visibility, state and focus.
  BOOL ShowWindow(int nCmdShow);
  BOOL IsWindowVisible() const;
  BOOL EnableWindow(BOOL bEnable = TRUE);
  BOOL IsWindowEnabled() const;
  BOOL IsIconic() const;
  BOOL IsZoomed() const;
  CWnd* SetFocus();
  static CWnd* GetFocus();
  CWnd* SetCapture();
  static CWnd* GetCapture();
  static BOOL ReleaseCapture();
  BOOL SetForegroundWindow();
  void BringWindowToTop();

  // Geometry. A window's rectangle is its client area; window rectangles are
  // in screen coordinates, child positions in the parent's client coordinates.
  void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
  void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
  BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
  void GetWindowRect(LPRECT lpRect) const;
  void GetClientRect(LPRECT lpRect) const;
  void ScreenToClient(LPPOINT lpPoint) const;
  void ScreenToClient(LPRECT lpRect) const;
  void ClientToScreen(LPPOINT lpPoint) const;
  void ClientToScreen(LPRECT lpRect) const;
  BOOL GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const;
  BOOL SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl);
  void CenterWindow(CWnd* pAlternateOwner = nullptr);

  // Text and font.
  void SetWindowText(LPCTSTR lpszString);
  int GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const;
  void GetWindowText(CString& rString) const;
  int GetWindowTextLength() const;
  void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
  CFont* GetFont() const;

  // Parents and children.
  CWnd* GetParent() const;
  CWnd* SetParent(CWnd* pWndNewParent);
  CWnd* GetOwner() const;
  CWnd* GetTopLevelParent() const;
  CWnd* GetDlgItem(int nID) const;
  void GetDlgItem(int nID, HWND* phWnd) const;
  int GetDlgCtrlID() const;
  CWnd* GetWindow(UINT nCmd) const;
  BOOL IsChild(const CWnd* pWnd) const;
  // The nearest parent that is a frame window (defined with CFrameWnd).
  CFrameWnd* GetParentFrame() const;
  CFrameWnd* GetTopLevelFrame() const;
  virtual BOOL IsFrameWnd() const { return FALSE; }

  // Dialog items, through their windows' messages.
  void SetDlgItemText(int nID, LPCTSTR lpszString);
  int GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const;
  int GetDlgItemText(int nID, CString& rString) const;
  void CheckDlgButton(int nIDButton, UINT nCheck);
  UINT IsDlgButtonChecked(int nIDButton) const;
  // Checks nIDCheckButton and clears every other button whose id lies from
  // nIDFirstButton to nIDLastButton, whatever their groups.
  void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);

  // Painting.
  void Invalidate(BOOL bErase = TRUE);
  void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
  void UpdateWindow();
  BOOL RedrawWindow(LPCRECT lpRectUpdate = nullptr, void* prgnUpdate = nullptr,
                    UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  // Inside WM_PAINT: the rectangle being painted; elsewhere empty and FALSE.
  BOOL GetUpdateRect(LPRECT lpRect, BOOL bErase = FALSE);
  void SetRedraw(BOOL bRedraw = TRUE);
  // A client-area context of the window (see CClientDC), to give back with
  // ReleaseDC.
  CDC* GetDC();
  int ReleaseDC(CDC* pDC);

  // Styles and context help.
  DWORD GetStyle() const;
  DWORD GetExStyle() const;
  BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
  BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
  BOOL SetWindowContextHelpId(DWORD dwContextHelpId);
  DWORD GetWindowContextHelpId() const;

  // Timers of this window (see platform/win32/Timer.h).
  UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer);
  BOOL KillTimer(UINT_PTR nIDEvent);

  // A message box through the interaction service; the caption defaults to
  // the application's name.
  int MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption = nullptr, UINT nType = MB_OK);

  // A modal loop on the calling thread that keeps serving its posted and sent
  // messages (on the GUI thread, all Qt events too) until EndModalLoop; it
  // also ends when the window is destroyed (result -1) or WM_QUIT arrives
  // (which is posted again for the outer loop).
  virtual int RunModalLoop(DWORD dwFlags = 0);
  virtual BOOL ContinueModal();
  virtual void EndModalLoop(int nResult);

  // Dialog data exchange: FALSE when a value failed its check.
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

  // The widget of the window, or null for a widget-less window.
  QWidget* GetWidget() const;

  // Runs fn on the window's thread: directly there, through a send elsewhere
  // (which that thread serves even while it waits in a send of its own).
  void RunOnWindowThread(const std::function<void()>& fn) const;

 protected:
  virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
  virtual void PreSubclassWindow();
  virtual void PostNcDestroy();
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  // A notification that the parent reflects to this control; TRUE when the
  // control handled it (and the parent should not).
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  virtual void DoDataExchange(CDataExchange* pDX);

  // The widget of a window that gets one: a plain widget by default;
  // controls, frames and views return their own kind. parentWidget is the
  // parent's child host (null for a top-level window).
  virtual QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parentWidget);
  // Where the widgets of this window's children go: the widget itself by
  // default, a frame's central area for frames.
  virtual QWidget* GetChildHost() const;

  // Default handlers, each running the default handling of its message.
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnNcDestroy();
  afx_msg void OnClose();
  afx_msg void OnPaint();
  afx_msg void OnCancelMode();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnMove(int x, int y);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnMButtonUp(UINT nFlags, CPoint point);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
  afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
  afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
  afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
  afx_msg void OnEnable(BOOL bEnable);
  afx_msg void OnInitMenu(CMenu* pMenu);
  afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
  afx_msg void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
  afx_msg UINT OnGetDlgCode();
  afx_msg void OnNcMouseMove(UINT nHitTest, CPoint point);
  afx_msg void OnCaptureChanged(CWnd* pWnd);
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);

  int m_nModalResult = 0;

 private:
  friend class corvant::mfc::WindowBridge;

  // The insert-after markers, which hold a special handle.
  explicit CWnd(HWND marker) : m_hWnd(marker) {}

  LRESULT HandleWindowMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  bool IsOnWindowThread() const;
  bool NeedsWidget(const CREATESTRUCT& cs) const;
  void AttachWidget(const CREATESTRUCT& cs);
  corvant::mfc::WindowBridge* Bridge() const;
  // Sends WM_SIZE and WM_MOVE: for a widget, when its size or position
  // differs from what was last reported; without one, when it differs from
  // before (always when before is null).
  void NotifyGeometry(const RECT* before = nullptr);
  // The screen position of the client area's top-left corner.
  POINT ClientOrigin() const;
  // The rectangle in the parent's client coordinates (screen for top-level windows).
  RECT PlacementRect() const;
  void ApplyWindowPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
  BOOL ShowWindowHere(int nCmdShow);
  BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  // Hands a message about a child control (owner drawing, a drag list's
  // steps) to that control's OnChildNotify; its answer, 0 when it has none.
  LRESULT ReflectToControl(HWND control, UINT message, WPARAM wParam, LPARAM lParam);
  // The parentheses keep "BOOL ::DestroyWindow" from reading as a member of BOOL.
  friend BOOL(::DestroyWindow)(HWND hwnd);
  // The object's side of the window's end: it loses its handle, stops being
  // the thread's main window, leaves its modal loop, gets PostNcDestroy.
  void WindowDestroyed();
  // Ends a running modal loop because its window is gone.
  void AbandonModalLoop();

  corvant::mfc::ModalFrame* modalFrame_ = nullptr;
  bool modalEndPending_ = false;
  corvant::platform::WindowProcedure* previousProcedure_ = nullptr;
};

namespace corvant::mfc {
// The drawing layer's default painting of a window whose WM_PAINT reaches
// the default handling: it opens and closes a paint context on the window,
// which erases the background through WM_ERASEBKGND. Null: nothing is drawn.
using DefaultPaintHandler = void (*)(CWnd* window);
void SetDefaultPaintHandler(DefaultPaintHandler handler);
}  // namespace corvant::mfc

// Win32 functions on handles, for code that holds an HWND.
BOOL ShowWindow(HWND hwnd, int nCmdShow);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsWindowEnabled(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL bEnable);
BOOL SetWindowText(HWND hwnd, LPCSTR text);
int GetWindowText(HWND hwnd, LPSTR buffer, int maxCount);
int GetWindowTextLength(HWND hwnd);
BOOL GetWindowRect(HWND hwnd, LPRECT rect);
BOOL GetClientRect(HWND hwnd, LPRECT rect);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL InvalidateRect(HWND hwnd, LPCRECT rect, BOOL erase);
BOOL UpdateWindow(HWND hwnd);
BOOL ScreenToClient(HWND hwnd, LPPOINT point);
BOOL ClientToScreen(HWND hwnd, LPPOINT point);
HWND SetFocus(HWND hwnd);
HWND GetFocus();
// The top-level window in front, when it is one of this program's; null
// while another program's window is in front (the program sees only its
// own), as a program that lost the foreground finds.
HWND GetForegroundWindow();
