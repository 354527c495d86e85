#include "platform/toolkit/SECComboBtn.h"

#include <QComboBox>

#include "platform/toolkit/SECCustomToolBar.h"

IMPLEMENT_DYNAMIC(SECComboBtn, CComboBox)

namespace {
SECStdBtn* CreateComboButton() { return new SECComboBtn; }
}  // namespace

SECButtonClass* SECComboBtn::GetButtonClass() {
  static SECButtonClass buttonClass{"SECComboBtn", &CreateComboButton};
  return &buttonClass;
}

BOOL SECComboBtn::Init(SECCustomToolBar* pToolBar, UINT nID, UINT nStyle, const SECBtnMapEntry* pEntry) {
  if (!SECStdBtn::Init(pToolBar, nID, nStyle, pEntry) || !pEntry) return FALSE;
  CRect rect(0, 0, pEntry->m_nWidth, kDropHeight);
  return CreateWnd(pToolBar, pEntry->m_dwControlStyle | WS_CHILD | WS_VISIBLE, rect,
                   static_cast<int>(pEntry->m_nControlID));
}

BOOL SECComboBtn::CreateWnd(CWnd* pParentWnd, DWORD dwStyle, CRect& rect, int nID) {
  if (!Create(dwStyle, rect, pParentWnd, static_cast<UINT>(nID))) return FALSE;
  // The bar lays the box out at its width at least, and wider when a choice
  // would not fit in the font in use; the drop-down keeps its own height.
  if (auto* combo = qobject_cast<QComboBox*>(GetWidget())) {
    combo->setMinimumWidth(rect.Width());
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  }
  OnFontCreateAndSet();
  return TRUE;
}

void SECComboBtn::OnFontCreateAndSet() {}

void SECComboBtn::SetEnabled(BOOL bEnabled) {
  SECStdBtn::SetEnabled(bEnabled);
  if (GetSafeHwnd()) EnableWindow(bEnabled);
}
