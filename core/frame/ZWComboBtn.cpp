/*
 * Gives toolbar combo boxes a tooltip text the application can replace by message, and an 8-point
 * screen font. The toolkit creates these buttons through GetButtonClass's factory. The text set
 * here goes into the tooltip record when the toolbar hit-tests the combo box.
 */
#include "core/frame/ZWComboBtn.h"

#include "platform/mfc/DeviceCaps.h"
#include "platform/toolkit/SECCustomToolBar.h"
#include "platform/win32/WinGdi.h"

IMPLEMENT_DYNAMIC(CZWComboBtn, SECComboBtn)

UINT CZWComboBtn::s_nSetToolTipMessage = RegisterWindowMessage("ZW_TTM_SETTEXT");

BEGIN_MESSAGE_MAP(CZWComboBtn, SECComboBtn)
  ON_REGISTERED_MESSAGE(s_nSetToolTipMessage, OnSetToolTipText)
END_MESSAGE_MAP()

namespace {
SECStdBtn* CreateZWComboButton() { return new CZWComboBtn; }
constexpr int kFontPoints = 8;
}  // namespace

SECButtonClass* CZWComboBtn::GetButtonClass() {
  // One record for the program, built on first use; its factory makes a new CZWComboBtn for each
  // button.
  static SECButtonClass buttonClass{"CZWComboBtn", &CreateZWComboButton};
  return &buttonClass;
}

LRESULT CZWComboBtn::OnSetToolTipText(WPARAM, LPARAM lParam) {
  // A null lParam clears the text, which turns the tooltip back to the callback.
  m_strToolTip = lParam ? reinterpret_cast<LPCTSTR>(lParam) : "";
  return 0;
}

INT_PTR CZWComboBtn::OnToolHitTest(CPoint, TOOLINFO* pTI) const {
  // Without a record the call is only a hit test and answers the command id.
  if (!pTI) return static_cast<INT_PTR>(m_nID);
  pTI->hwnd = m_pToolBar ? m_pToolBar->GetSafeHwnd() : nullptr;
  pTI->uId = reinterpret_cast<UINT_PTR>(GetSafeHwnd());
  pTI->uFlags |= TTF_IDISHWND;
  if (m_strToolTip.IsEmpty()) {
    // The tooltip control then asks the toolbar's window for the text when the tip shows.
    pTI->SetTextCallback();
  } else {
    pTI->SetText(m_strToolTip);
  }
  // A window that does not report itself as a button gets the non-button, centred tip.
  if (!(SendMessage(WM_GETDLGCODE) & DLGC_BUTTON)) pTI->uFlags |= TTF_NOTBUTTON | TTF_CENTERTIP;
  return static_cast<INT_PTR>(m_nID);
}

void CZWComboBtn::OnFontCreateAndSet() {
  // A negative height asks for the character height: at 96 dpi, MulDiv(8, 96, 72) is 10.67,
  // rounded to 11, giving -11.
  const int height = -MulDiv(kFontPoints, corvant::mfc::ScreenCaps().logPixelsY, 72);
  if (!m_font.CreateFont(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_CHARACTER_PRECIS,
                         CLIP_CHARACTER_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "MS Sans Serif")) {
    // On failure the button keeps its current font.
    return;
  }
  SetFont(&m_font, TRUE);
}
