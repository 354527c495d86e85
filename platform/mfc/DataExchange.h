#pragma once
// Dialog data exchange: moving values between a dialog's controls and its
// members, and stopping the exchange when a value fails its check.

#include "platform/win32/WinDef.h"

class CWnd;

// Thrown by CDataExchange::Fail and caught by the exchange's caller
// (CWnd::UpdateData); it never leaves the framework.
class CUserException {};

class CDataExchange {
 public:
  CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

  // The control an exchange works on next, remembered for Fail. A control the
  // dialog does not have fails the exchange.
  HWND PrepareCtrl(int nIDC);
  // The same for an edit control, whose text Fail selects.
  HWND PrepareEditCtrl(int nIDC);

  // Stops the exchange: the dialog stays open with the focus on the last
  // prepared control (its text selected when it is an edit control).
  [[noreturn]] void Fail();

  int LastControlId() const { return m_idLastControl; }

  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;
  int m_idLastControl = 0;
  BOOL m_bEditLastControl = FALSE;
};
