/*
 * Attaches a dialog's progress control and keeps its extended style bits, of which only
 * SEC_PBS_EX_PERCENT affects the Qt bar, by turning its percentage text on or off.
 */
#include "platform/toolkit/SECProgressCtrl.h"

#include <QProgressBar>

IMPLEMENT_DYNAMIC(SECProgressCtrl, CProgressCtrl)

BOOL SECProgressCtrl::AttachProgressCtrl(CWnd* pParentWnd, UINT nID, DWORD dwExStyle) {
  // The style is applied only after the subclass succeeds.
  if (!pParentWnd || !SubclassDlgItem(nID, pParentWnd)) return FALSE;
  SetExtendedStyle(dwExStyle);
  return TRUE;
}

void SECProgressCtrl::SetExtendedStyle(DWORD dwExStyle) {
  m_dwExStyle = dwExStyle;
  if (auto* bar = qobject_cast<QProgressBar*>(GetWidget())) bar->setTextVisible((dwExStyle & SEC_PBS_EX_PERCENT) != 0);
}
