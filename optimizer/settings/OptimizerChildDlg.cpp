#include "optimizer/settings/OptimizerChildDlg.h"

#include "platform/mfc/DialogTemplate.h"

IMPLEMENT_DYNAMIC(COptimizerChildDlg, CDialog)

COptimizerChildDlg::COptimizerChildDlg(UINT nIDTemplate, CWnd* pParentWnd) : CDialog(nIDTemplate, pParentWnd) {}

BOOL COptimizerChildDlg::CreateChild() {
  const corvant::mfc::DialogTemplate* dialogTemplate = Template();
  if (!dialogTemplate) return FALSE;
  const RECT rect{0, 0, corvant::mfc::DialogUnitsToPixelsX(dialogTemplate->width),
                  corvant::mfc::DialogUnitsToPixelsY(dialogTemplate->height)};
  return CreateFromTemplate(m_pParentWnd, &rect);
}

BOOL COptimizerChildDlg::SaveControls() { return UpdateData(TRUE); }

BOOL COptimizerChildDlg::SaveToCaller() {
  if (!SaveControls()) return FALSE;
  WriteBack();
  return TRUE;
}

BOOL COptimizerChildDlg::PreTranslateMessage(MSG*) { return FALSE; }

void COptimizerChildDlg::OnOK() { SaveToCaller(); }

void COptimizerChildDlg::OnCancel() {}
