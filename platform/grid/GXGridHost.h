#pragma once
// What every window that shows a grid does, whether it is a view of a
// document (CGXGridView) or a child window of a dialog (CGXGridWnd): its
// widget carries the scroll bars and the line editor over the current cell;
// the window feeds the grid its mouse, wheel, key and scroll messages
// (capturing the mouse while a button is down), leaves the bars' strips out
// of the grid's area, and handles the edit commands (undo, redo, cut, copy,
// paste). TBase is the window class the host stands on: CView or CWnd.

#include "platform/grid/CellEditorHost.h"
#include "platform/grid/GXGridCore.h"
#include "platform/mfc/View.h"

namespace corvant::grid {
class GridWidget;
}

template <class TBase>
class CGXGridHost : public TBase, public CGXGridCore, public corvant::grid::CellEditorHost {
 public:
  CGXGridHost();
  ~CGXGridHost() override;

  // The editor over the current cell (CellEditorHost).
  void ShowEditor(CGXControl* control, const CRect& rect, const CString& text, const CGXStyle& style) override;
  void SetEditorText(CGXControl* control, const CString& text) override;
  void HideEditor(CGXControl* control) override;

 protected:
  QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parentWidget) override;
  CRect GetGridClientArea() override;
  corvant::grid::GridWidget* Widget() const;

  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg void OnEditUndo();
  afx_msg void OnUpdateEditUndo(CCmdUI* pCmdUI);
  afx_msg void OnEditRedo();
  afx_msg void OnUpdateEditRedo(CCmdUI* pCmdUI);
  afx_msg void OnEditCut();
  afx_msg void OnUpdateEditCut(CCmdUI* pCmdUI);
  afx_msg void OnEditCopy();
  afx_msg void OnUpdateEditCopy(CCmdUI* pCmdUI);
  afx_msg void OnEditPaste();
  afx_msg void OnUpdateEditPaste(CCmdUI* pCmdUI);

 private:
  // Mouse messages: the grid first, with the mouse captured while a button is down.
  void Mouse(BOOL (CGXGridCore::*handler)(UINT, CPoint), UINT nFlags, CPoint point, bool capture, bool release);
  // A scroll message, with the thumb's position from the bar the user dragged.
  void Scroll(void (CGXGridCore::*handler)(UINT, UINT), bool vertical, UINT nSBCode, UINT nPos);

  CGXControl* m_pEditingControl = nullptr;

  DECLARE_MESSAGE_MAP()
};

extern template class CGXGridHost<CView>;
extern template class CGXGridHost<CWnd>;
