/*
 * Fills the Device Range dialog with its four device kinds and the six default texts. When the
 * controls are read, each text is checked as a number of 0 or more. Help opens the dialog's own
 * page.
 */
#include "optimizer/settings/OptimizerDeviceRangeDlg.h"

#include <cfloat>

#include "app/commands/HelpLibrary.h"
#include "core/dialogs/DoubleExDDV.h"
#include "platform/mfc/DDX.h"
#include "platform/mfc/FrameworkIds.h"

BEGIN_MESSAGE_MAP(COptimizerDeviceRangeDlg, CDialog)
  ON_BN_CLICKED(ID_HELP, OnHelp)
END_MESSAGE_MAP()

COptimizerDeviceRangeDlg::COptimizerDeviceRangeDlg(CWnd* pParentWnd) : CDialog(kTemplateId, pParentWnd) {}

void COptimizerDeviceRangeDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kKindList, m_kindList);
  for (std::size_t i = 0; i < kEdits.size(); ++i) {
    // kEdits, kEditNames, kDefaults and m_texts match index by index, so edit i exchanges text i
    // and is named by name i. A lower bound of -DBL_MIN lets exactly 0 pass.
    DDX_Text(pDX, kEdits[i], m_texts[i]);
    // Tolerances, decades and a multiplier: numbers of 0 or more.
    DDV_MinMaxDoubleExText(pDX, kEditNames[i], m_texts[i], -DBL_MIN, DBL_MAX, TRUE);
  }
}

BOOL COptimizerDeviceRangeDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The list is cleared first, so it holds only the four kinds.
  m_kindList.ResetContent();
  for (const char* kind : kKinds) m_kindList.AddString(kind);
  for (std::size_t i = 0; i < kEdits.size(); ++i) m_texts[i] = kDefaults[i];
  UpdateData(FALSE);
  // Checks Relative and clears the other three radios from Decade to Absolute.
  CheckRadioButton(kDecadeRadio, kAbsoluteRadio, kRelativeRadio);
  return TRUE;
}

void COptimizerDeviceRangeDlg::OnHelp() { corvant::app::ShowDialogHelp(*this); }
