#pragma once
// The "Component Filter" dialog of the Smoke window: the text that picks the
// components whose rows the grid shows (see MatchesComponentFilter).

#include "platform/mfc/Dialog.h"

class CSmokeFilter : public CDialog {
 public:
  static constexpr UINT IDD = 106;
  static constexpr int kFilterEdit = 4066;

  explicit CSmokeFilter(CWnd* pParent = nullptr) : CDialog(IDD, pParent) {}

  BOOL OnInitDialog() override;

  CString m_strFilter;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
