#pragma once
// The grid as a view of a document: the window that shows a CGXGridCore,
// feeds it the window's mouse, key and scroll messages, edits the current
// cell with a line editor, prints through the grid's printing steps and
// handles the edit commands (undo, redo, cut, copy, paste).

#include "platform/grid/CellEditorHost.h"
#include "platform/grid/GXGridCore.h"
#include "platform/mfc/View.h"

namespace corvant::grid {
class GridWidget;
}

class CGXGridView : public CView, public CGXGridCore, public corvant::grid::CellEditorHost {
  DECLARE_DYNAMIC(CGXGridView)

 public:
  CGXGridView();
  ~CGXGridView() override;

  // Creates the grid's parameter object and controls, then the view's update.
  void OnInitialUpdate() override;
  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;

  // The editor over the current cell (CellEditorHost).
  void ShowEditor(CGXControl* control, const CRect& rect, const CString& text, const CGXStyle& style) override;
  void SetEditorText(CGXControl* control, const CString& text) override;
  void HideEditor(CGXControl* control) override;

 protected:
  void OnDraw(CDC* pDC) override;
  void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
  void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parentWidget) override;
  CRect GetGridClientArea() override;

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
  corvant::grid::GridWidget* Widget() const;
  // Mouse messages: the grid first, with the mouse captured while a button is down.
  void Mouse(BOOL (CGXGridCore::*handler)(UINT, CPoint), UINT nFlags, CPoint point, bool capture, bool release);

  CGXControl* m_pEditingControl = nullptr;

  DECLARE_MESSAGE_MAP()
};
