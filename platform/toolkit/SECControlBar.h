#pragma once
// A docking control bar over QDockWidget: a pane with a title that docks at
// any side of its frame allows, floats, and is shown and hidden by its
// frame. The bar's children live in its inside area, which keeps a usable
// minimum size (a few lines of text) however small its frame gets. A right
// click on the bar offers its context menu, which the bar may extend.

#include "platform/mfc/ControlBar.h"

#include "platform/mfc/Menu.h"

class SECControlBar : public CControlBar {
  DECLARE_DYNAMIC(SECControlBar)
 protected:
  // Made with its own Create, as in the framework: the base's stays hidden.
  using CControlBar::Create;

 public:
  SECControlBar() = default;

  // The bar is made in its frame's docking area named by the style's
  // CBRS_ALIGN_* bits (the top when none is set); nID is the bar id. No
  // extended bar style changes a docking pane.
  virtual BOOL Create(CWnd* pParentWnd, LPCTSTR lpszWindowName, DWORD dwStyle = WS_VISIBLE | WS_CHILD | CBRS_TOP,
                      DWORD dwExStyle = 0, UINT nID = 1);

  // The area the bar's children share, in their coordinates. The bar gets
  // WM_SIZE whenever it changes.
  void GetInsideRect(CRect& rect) const;
  BOOL IsFloating() const override;

  // The first id from nBaseID up that no bar of the frame uses.
  static UINT GetUniqueBarID(CFrameWnd* pFrame, UINT nBaseID = 100);

 protected:
  // Lets the bar add its entries to the context menu it is about to show;
  // a menu that stays empty is not shown.
  virtual void OnExtendContextMenu(CMenu* pMenu);

  QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parentWidget) override;
  QWidget* GetChildHost() const override;

  afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
  // Closing the pane only hides it.
  afx_msg void OnClose();
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);

 private:
  DECLARE_MESSAGE_MAP()
};
