/*
 * Makes each engine dialog a child window of the page, sized to its own template. Saving runs the
 * subclass's checks first and writes the copy back only when they pass.
 */
#include "optimizer/settings/OptimizerChildDlg.h"

#include "platform/mfc/DialogTemplate.h"

IMPLEMENT_DYNAMIC(COptimizerChildDlg, CDialog)

COptimizerChildDlg::COptimizerChildDlg(UINT nIDTemplate, CWnd* pParentWnd) : CDialog(nIDTemplate, pParentWnd) {}

BOOL COptimizerChildDlg::CreateChild() {
  // Without a template nothing is created and FALSE is returned.
  if (!Template()) return FALSE;
  const CRect rect(CPoint(0, 0), GetTemplateSize());
  return CreateFromTemplate(m_pParentWnd, &rect);
}

BOOL COptimizerChildDlg::SaveControls() { return UpdateData(TRUE); }

BOOL COptimizerChildDlg::SaveToCaller() {
  if (!SaveControls()) return FALSE;
  WriteBack();
  return TRUE;
}

// FALSE passes every message on untranslated, so Enter and Escape reach the sheet.
BOOL COptimizerChildDlg::PreTranslateMessage(MSG*) { return FALSE; }

// Saves without closing.
void COptimizerChildDlg::OnOK() { SaveToCaller(); }

// Empty, so Escape never ends the dialog.
void COptimizerChildDlg::OnCancel() {}
