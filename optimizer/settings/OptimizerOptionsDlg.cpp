/*
 * Drives the option edits from fields that point into the dialog's copy. SetFields fills blank
 * texts with their defaults; each exchange moves a text and checks its range; Reset writes every
 * default back.
 */
#include "optimizer/settings/OptimizerOptionsDlg.h"

#include <utility>

#include "core/dialogs/DoubleExDDV.h"
#include "platform/mfc/DDX.h"

IMPLEMENT_DYNAMIC(COptimizerOptionsDlg, COptimizerChildDlg)

COptimizerOptionsDlg::COptimizerOptionsDlg(UINT nIDTemplate, CWnd* pParentWnd)
    : COptimizerChildDlg(nIDTemplate, pParentWnd) {}

void COptimizerOptionsDlg::SetFields(std::vector<Field> fields) {
  m_fields = std::move(fields);
  for (const Field& field : m_fields) {
    // Only empty texts take their defaults; a text already recorded is kept.
    if (field.text->IsEmpty()) *field.text = field.defaultText;
  }
}

void COptimizerOptionsDlg::DoDataExchange(CDataExchange* pDX) {
  COptimizerChildDlg::DoDataExchange(pDX);
  for (const Field& field : m_fields) {
    DDX_Text(pDX, field.controlId, *field.text);
    // The bounds are read through pointers into the copy, so each check uses the copy's current
    // range. A field marked None is exchanged without a check.
    if (field.check == Check::Count) DDV_MinMaxCountText(pDX, *field.text, *field.minimum, *field.maximum);
    if (field.check == Check::Engineering) DDV_MinMaxDoubleExText(pDX, *field.text, *field.minimum, *field.maximum, TRUE);
  }
}

void COptimizerOptionsDlg::RestoreDefaults() {
  for (const Field& field : m_fields) *field.text = field.defaultText;
  // Without a window only the texts change, and the edits show them once the dialog exchanges its
  // data.
  if (m_hWnd) UpdateData(FALSE);
}
