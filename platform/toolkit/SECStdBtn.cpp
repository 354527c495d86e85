/*
 * Base toolbar button. Its registered class makes a plain SECStdBtn, and Init records the toolbar,
 * id and style. The enable and check setters keep the TBBS bits in m_nStyle and mirror them on the
 * Qt action once one is attached.
 */
#include "platform/toolkit/SECStdBtn.h"

#include <QAction>

namespace {
SECStdBtn* CreatePlainButton() { return new SECStdBtn; }
}  // namespace

SECButtonClass* SECStdBtn::GetButtonClass() {
  // One function-local static object, shared by every caller.
  static SECButtonClass buttonClass{"SECStdBtn", &CreatePlainButton};
  return &buttonClass;
}

BOOL SECStdBtn::Init(SECCustomToolBar* pToolBar, UINT nID, UINT nStyle, const SECBtnMapEntry*) {
  m_pToolBar = pToolBar;
  m_nID = nID;
  m_nStyle = nStyle;
  return TRUE;
}

// A plain button never answers a hit test itself.
INT_PTR SECStdBtn::OnToolHitTest(CPoint, TOOLINFO*) const { return -1; }

void SECStdBtn::SetEnabled(BOOL bEnabled) {
  m_nStyle = bEnabled ? (m_nStyle & ~TBBS_DISABLED) : (m_nStyle | TBBS_DISABLED);
  if (m_pAction) m_pAction->setEnabled(bEnabled != FALSE);
}

void SECStdBtn::SetChecked(BOOL bChecked) {
  m_nStyle = bChecked ? (m_nStyle | TBBS_CHECKED) : (m_nStyle & ~TBBS_CHECKED);
  if (m_pAction) {
    // A checked button becomes checkable even without TBBS_CHECKBOX, so the action can show the
    // checked state.
    m_pAction->setCheckable(bChecked || (m_nStyle & TBBS_CHECKBOX));
    m_pAction->setChecked(bChecked != FALSE);
  }
}
