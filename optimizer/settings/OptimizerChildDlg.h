#pragma once
// An options dialog that the optimizer page shows inside itself, one per
// engine. Each edits its own copy of its engine's record. The page asks it
// to take its controls into the copy (with their checks), to write the copy
// back to the caller's record, and to show its engine's defaults; only a
// copy whose controls passed their checks is ever written back.
//
// Enter and Escape typed in it belong to the sheet around the page, as
// those typed in the page itself do: the dialog neither ends nor writes
// anything on its own.

#include "platform/mfc/Dialog.h"

class COptimizerChildDlg : public CDialog {
  DECLARE_DYNAMIC(COptimizerChildDlg)

 public:
  COptimizerChildDlg(UINT nIDTemplate, CWnd* pParentWnd);

  // The child window, hidden, at the top left of the parent it was made for.
  BOOL CreateChild();

  // Takes the controls into the copy; FALSE, after the check's message,
  // when one of them is refused.
  virtual BOOL SaveControls();
  // Takes the controls and, when they pass, writes the copy back.
  BOOL SaveToCaller();
  // The engine's defaults into the copy and the controls.
  virtual void RestoreDefaults() = 0;

  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  // The copy to the caller's record, when there is one.
  virtual void WriteBack() = 0;

  void OnOK() override;
  void OnCancel() override;
};
