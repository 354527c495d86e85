#pragma once
// A drop-down list cell that tells its grid when the user picks an entry
// other than the one shown when the combo got the focus: it posts
// kEntryChangedMessage (WM_USER + 22) to the grid's window. The entries are
// compared without regard to case, always with the text at focus time, so
// picking the first entry again after another posts nothing.
//
// Whoever registers it makes its window first, as a child of the grid's
// window (WS_VSCROLL | CBS_DROPDOWNLIST), so that the combo's notifications
// are reflected to it.

#include "platform/grid/GXComboBoxWnd.h"

class CMyComboWnd : public CGXComboBoxWnd {
 public:
  static constexpr UINT kEntryChangedMessage = WM_USER + 22;

  explicit CMyComboWnd(CGXGridCore* pGrid) : CGXComboBoxWnd(pGrid) {}

  // Keeps the combo's current text as the text shown at focus time.
  virtual void SaveWindowText();
  const CString& GetShownText() const { return m_strShownText; }

 protected:
  afx_msg void OnCbnSetFocus();
  afx_msg BOOL OnCbnSelChange();

  CString m_strShownText;

  DECLARE_MESSAGE_MAP()
};
