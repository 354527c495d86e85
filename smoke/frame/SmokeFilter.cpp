/*
 * Dialog holding one filter text, exchanged with its edit control through DDX.
 */
#include "smoke/frame/SmokeFilter.h"

#include "platform/mfc/DDX.h"

BOOL CSmokeFilter::OnInitDialog() {
  CDialog::OnInitDialog();
  return TRUE;
}

void CSmokeFilter::DoDataExchange(CDataExchange* pDX) { DDX_Text(pDX, kFilterEdit, m_strFilter); }
