#pragma once
// Dialog data exchange: moving values between a dialog's controls and its
// members, and stopping the exchange when a value fails its check.

#include "platform/win32/WinDef.h"

class CWnd;

// Thrown by CDataExchange::Fail and caught by the exchange's caller; it never
// leaves the framework.
class CUserException {};

class CDataExchange {
 public:
  CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

  // Stops the exchange: the dialog stays open with the focus on the last
  // prepared control.
  [[noreturn]] void Fail();

  int LastControlId() const { return m_idLastControl; }

  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;
  int m_idLastControl = 0;
  BOOL m_bEditLastControl = FALSE;
};
