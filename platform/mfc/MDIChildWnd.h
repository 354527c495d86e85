#pragma once
// A document window inside the MDI frame: a frame held by a sub-window of
// the MDI client. It is made hidden and shown by its first activation.

#include "platform/mfc/FrameWnd.h"

class CMDIFrameWnd;
class QMdiSubWindow;

class CMDIChildWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CMDIChildWnd)
 protected:
  // Made with its own Create, as in the framework: the base's stays hidden.
  using CFrameWnd::Create;

 public:
  CMDIChildWnd() = default;

  // A null parent means the application's main window, which must be an MDI frame.
  BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                 CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
  virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
                      DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, const RECT& rect = rectDefault,
                      CMDIFrameWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);

  CMDIFrameWnd* GetMDIFrame() const;
  void MDIDestroy();
  void MDIActivate();
  void MDIMaximize();
  void MDIRestore();

  void ActivateFrame(int nCmdShow = -1) override;
  // The child's own table, else the shared table of its document's template.
  HACCEL GetDefaultAccelerator() override;
  // A key that matches the child's table sends its command to the MDI frame,
  // which routes it to this child's view first and to the frame after.
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnUpdateFrameTitle(BOOL bAddToTitle) override;

  QMdiSubWindow* GetSubWindow() const;

 protected:
  QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parentWidget) override;
  QWidget* GetChildHost() const override;

  afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
  afx_msg void OnDestroy();
  // The sub-window shows the frame's text as its title.
  afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);

 private:
  DECLARE_MESSAGE_MAP()
};
