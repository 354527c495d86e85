#pragma once
// The grid as a child window, for dialogs: the grid host (GXGridHost.h) on a
// plain window that paints the grid itself.
//
// A dialog template names the grid's place with a custom control of class
// "GXWND"; in OnInitDialog the dialog puts its grid member there and sets
// the grid up before filling it:
//   m_wndGrid.SubclassDlgItem(IDC_GRID, this);
//   m_wndGrid.Initialize();
// The grid then has the placeholder's id, place, size, styles and place in
// the tab order, and the dialog's font. Keys the dialog would take (Enter,
// the arrows, Tab) go to the grid while it has the focus; Escape still
// cancels the dialog unless a cell is being edited.

#include "platform/grid/GXGridHost.h"

class CGXGridWnd : public CGXGridHost<CWnd> {
  DECLARE_DYNAMIC(CGXGridWnd)

 public:
  CGXGridWnd() = default;

  // The window's general creation stays beside the grid's short form.
  using CWnd::Create;
  // A new grid window; call Initialize afterwards.
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  // Takes the place of the parent's control nID, which goes: FALSE when
  // there is no such control or the grid already has a window.
  BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
  // Creates the grid's parameter object and its controls; the grid has one
  // row and one column of headers and no data until it is given rows and
  // columns.
  virtual void Initialize();

 protected:
  afx_msg void OnPaint();
  afx_msg UINT OnGetDlgCode();

  DECLARE_MESSAGE_MAP()
};
