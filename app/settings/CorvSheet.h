#pragma once
// The modal sheet of the analyses' settings pages. Its Apply button becomes
// Reset, which puts the settings of the page on top back to their defaults;
// it remembers the page that was on top when it closed or reset, so the
// caller can reopen it there; Help goes to the page on top first, then
// shows the topic of that page.

#include "core/dialogs/ZWPropertySheet.h"

class CCorvSheet : public CZWPropertySheet {
  DECLARE_DYNAMIC(CCorvSheet)

 public:
  // The Reset button's command.
  static constexpr UINT kResetId = 4043;

  // Without the reset-button flag the sheet has no Apply (Reset) button.
  CCorvSheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage, int nResetButton);
  CCorvSheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage, int nResetButton);

  BOOL OnInitDialog() override;

  // The page that was on top at the last OK, Cancel or Reset.
  int m_nActivePage;
  int m_nResetButton;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg void OnReset();

  DECLARE_MESSAGE_MAP()

 private:
  void Configure();
};
