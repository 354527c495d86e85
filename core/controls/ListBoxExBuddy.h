#pragma once
// The strip of four small buttons, New, Delete, Move Up and Move Down, that
// works on one CListBoxEx. It shows its window text (the caption of the
// button it is attached to) at its left and the buttons edge to edge at its
// right, vertically centred; the button under the mouse is raised, a pressed
// one sunken, and each has a tooltip. A click acts when the button comes up
// over the button it went down on.

#include "core/controls/ListBoxEx.h"
#include "platform/mfc/Bitmap.h"
#include "platform/mfc/ToolTipCtrl.h"
#include "platform/mfc/Wnd.h"

class CListBoxExBuddy : public CWnd {
  DECLARE_DYNAMIC(CListBoxExBuddy)

 public:
  // The buttons in order from the left; kNoButton for none.
  enum Button { kNewButton = 0, kDeleteButton = 1, kMoveUpButton = 2, kMoveDownButton = 3, kNoButton = 4 };
  static constexpr int kButtonWidth = 22;
  static constexpr int kButtonHeight = 20;

  // Loads the button faces; hot button none, not pressed, no list.
  CListBoxExBuddy();

  // The list the buttons work on; the owner sets it before the first click.
  void SetListBox(CListBoxEx* pList) { m_pList = pList; }

  void CreateTooltips();
  // The button whose rectangle holds the client point, kNoButton for none.
  int HitTestButton(CPoint point) const;
  // What a click on the button does to the list.
  void DoButtonAction(int button);

  // The button's rectangle in a client area of that size.
  static CRect ButtonRect(const CRect& client, int button);
  CRect GetButtonRect(int button) const { return m_rectButtons[button]; }
  int GetHotButton() const { return m_nHot; }
  BOOL IsPressed() const { return m_bPressed; }
  CToolTipCtrl& GetToolTip() { return m_toolTip; }
  BOOL HasButtonFaces() const { return m_faces.GetSafeHandle() != nullptr; }

 protected:
  void PreSubclassWindow() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnPaint();
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnNcMouseMove(UINT nHitTest, CPoint point);

  DECLARE_MESSAGE_MAP()

 private:
  // The buttons' rectangles, and their tools', for the client area.
  void LayOut(const CRect& client);
  void InvalidateButton(int button);
  // Everything but the final copy to the window, which shifts it 2 pixels right.
  void DrawStrip(CDC* pDC, const CRect& client);

  CListBoxEx* m_pList = nullptr;
  CBitmap m_faces;
  CToolTipCtrl m_toolTip;
  CRect m_rectButtons[4];
  int m_nHot = kNoButton;
  BOOL m_bPressed = FALSE;
};
