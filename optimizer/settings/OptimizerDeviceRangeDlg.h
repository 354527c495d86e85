#pragma once
// The "Device Range" dialog: the device kinds whose ranges are limited, and
// one of four ways to limit them (decades, a multiplier in percent, relative
// or absolute tolerances), each with its values. It opens with its
// defaults and the relative tolerances chosen; nothing stores what it holds
// when it closes. Help (and F1) shows the dialog's own page.

#include <array>

#include "platform/mfc/Dialog.h"
#include "platform/mfc/ListBox.h"
#include "platform/mfc/String.h"

class COptimizerDeviceRangeDlg : public CDialog {
 public:
  static constexpr UINT kTemplateId = 3804;
  static constexpr int kKindList = 3824;
  static constexpr int kDecadeRadio = 3833;
  static constexpr int kMultiplierRadio = 3834;
  static constexpr int kRelativeRadio = 3835;
  static constexpr int kAbsoluteRadio = 3836;
  // The edits, in exchange order: absolute minus and plus, relative minus
  // and plus, decades, multiplier.
  static constexpr std::array<int, 6> kEdits = {3832, 3831, 3830, 3829, 3828, 3827};
  // Each edit as its refusals name it: its choice's label, and the sign
  // before the tolerances'.
  static constexpr std::array<const char*, 6> kEditNames = {
      "Absolute Tolerances -", "Absolute Tolerances +", "Relative Tolerances -", "Relative Tolerances +",
      "Decade Range",          "Multiplier Range (%)"};
  static constexpr std::array<const char*, 4> kKinds = {"Capacitor", "Inductor", "Resistor", "Variable"};
  static constexpr std::array<const char*, 6> kDefaults = {"1.2", "1.2", "0.004", "0.002", "2", "7"};

  explicit COptimizerDeviceRangeDlg(CWnd* pParentWnd = nullptr);

  BOOL OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnHelp();

 private:
  CListBox m_kindList;
  std::array<CString, 6> m_texts;

  DECLARE_MESSAGE_MAP()
};
