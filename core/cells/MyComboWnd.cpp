/*
 * Stores the combo's text when it gets focus, and after the library's selection handling, posts a
 * message to the grid window if the pick differs.
 */
#include "core/cells/MyComboWnd.h"

#include "platform/grid/GXGridCore.h"

BEGIN_MESSAGE_MAP(CMyComboWnd, CGXComboBoxWnd)
  ON_CONTROL_REFLECT(CBN_SETFOCUS, OnCbnSetFocus)
  ON_CONTROL_REFLECT_EX(CBN_SELCHANGE, OnCbnSelChange)
END_MESSAGE_MAP()

void CMyComboWnd::SaveWindowText() { GetWindowText(m_strShownText); }

void CMyComboWnd::OnCbnSetFocus() { SaveWindowText(); }

BOOL CMyComboWnd::OnCbnSelChange() {
  // The cell takes the picked entry as the library's combo does.
  const BOOL handled = CGXComboBoxWnd::OnSelChange();
  const int index = GetCurSel();
  // With no current selection, the library's result is returned and nothing is posted.
  if (index < 0) return handled;
  CString picked;
  GetLBText(index, picked);
  if (picked.CompareNoCase(m_strShownText) == 0) return handled;
  CWnd* gridWindow = m_pGrid->GridWnd();
  // The message is posted rather than sent, so the grid handles it after this notification
  // returns; nothing is posted when the grid has no window.
  if (gridWindow && gridWindow->GetSafeHwnd()) ::PostMessage(gridWindow->GetSafeHwnd(), kEntryChangedMessage, 0, 0);
  return handled;
}
