#pragma once
// The toolkit's progress bar: the framework's progress bar with extended
// styles of its own.

#include "platform/mfc/ProgressCtrl.h"

// The position shows as a percentage inside the bar.
#define SEC_PBS_EX_PERCENT 0x4000u

class SECProgressCtrl : public CProgressCtrl {
  DECLARE_DYNAMIC(SECProgressCtrl)

 public:
  SECProgressCtrl() = default;

  // Takes over the dialog's control nID with the extended styles. FALSE
  // when there is no such control.
  BOOL AttachProgressCtrl(CWnd* pParentWnd, UINT nID, DWORD dwExStyle);
  DWORD GetExtendedStyle() const { return m_dwExStyle; }
  void SetExtendedStyle(DWORD dwExStyle);

 private:
  DWORD m_dwExStyle = 0;
};
