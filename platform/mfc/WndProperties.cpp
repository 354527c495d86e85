// CWnd: text, font, parents and children, dialog items, styles, context
// help, timers, message boxes and data exchange.

#include <QWidget>

#include "platform/mfc/AfxMessageBox.h"
#include "platform/mfc/ControlSupport.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/Font.h"
#include "platform/mfc/WindowBridge.h"
#include "platform/mfc/WindowStyle.h"
#include "platform/mfc/Wnd.h"
#include "platform/win32/InteractionService.h"

namespace {

// Applies a style change that shows itself: visibility and enabled state.
void SyncWidgetWithStyle(QWidget* widget, DWORD before, DWORD after) {
  if (!widget) return;
  // Only bits that differ are applied: with before WS_VISIBLE|WS_DISABLED and after WS_VISIBLE,
  // the XOR holds only WS_DISABLED, so setEnabled(true) runs and setVisible is never called.
  if ((before ^ after) & WS_VISIBLE) widget->setVisible((after & WS_VISIBLE) != 0);
  if ((before ^ after) & WS_DISABLED) widget->setEnabled(!(after & WS_DISABLED));
}

}  // namespace

// ---------------------------------------------------------------------------
// Text and font

void CWnd::SetWindowText(LPCTSTR lpszString) {
  ::SendMessage(m_hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpszString ? lpszString : ""));
}

int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const {
  // A null buffer or a count of zero or less returns 0 without sending anything; otherwise the
  // count that WM_GETTEXT answers with is returned.
  if (!lpszStringBuf || nMaxCount <= 0) return 0;
  return static_cast<int>(SendMessage(WM_GETTEXT, static_cast<WPARAM>(nMaxCount), reinterpret_cast<LPARAM>(lpszStringBuf)));
}

// The text is taken through WindowTextOf on the handle, so no caller buffer or length limit is
// involved.
void CWnd::GetWindowText(CString& rString) const { rString = corvant::mfc::WindowTextOf(m_hWnd); }

int CWnd::GetWindowTextLength() const { return static_cast<int>(SendMessage(WM_GETTEXTLENGTH, 0, 0)); }

void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
  // A null font sends a null handle; bRedraw travels in lParam.
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? pFont->GetSafeHandle() : nullptr), bRedraw);
}

CFont* CWnd::GetFont() const {
  return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT, 0, 0)));
}

// ---------------------------------------------------------------------------
// Parents and children

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }

CWnd* CWnd::SetParent(CWnd* pWndNewParent) {
  HWND newParent = pWndNewParent ? pWndNewParent->m_hWnd : nullptr;
  // The handle's parent changes first and the widget follows. Qt's setParent leaves a widget
  // hidden, so visibility is set again from WS_VISIBLE; without a new parent, or when the parent
  // has no child host, the widget becomes a top-level window of its own.
  HWND old = ::SetParent(m_hWnd, newParent);
  if (QWidget* widget = GetWidget()) {
    QWidget* host = pWndNewParent ? pWndNewParent->GetChildHost() : nullptr;
    widget->setParent(host, host ? Qt::Widget : Qt::Window);
    widget->setVisible((GetStyle() & WS_VISIBLE) != 0);
  }
  return FromHandle(old);
}

CWnd* CWnd::GetOwner() const {
  HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
  // Without an owner, the parent stands in.
  return owner ? FromHandle(owner) : GetParent();
}

CWnd* CWnd::GetTopLevelParent() const { return FromHandle(corvant::platform::TopLevelWindowOf(m_hWnd)); }

CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }

void CWnd::GetDlgItem(int nID, HWND* phWnd) const { *phWnd = ::GetDlgItem(m_hWnd, nID); }

int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }

CWnd* CWnd::GetWindow(UINT nCmd) const { return FromHandle(::GetWindow(m_hWnd, nCmd)); }

// A null pWnd gives FALSE without asking the system.
BOOL CWnd::IsChild(const CWnd* pWnd) const { return pWnd && ::IsChild(m_hWnd, pWnd->m_hWnd); }

// ---------------------------------------------------------------------------
// Dialog items

void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString) {
  ::SendMessage(::GetDlgItem(m_hWnd, nID), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpszString ? lpszString : ""));
}

int CWnd::GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const {
  if (!lpStr || nMaxCount <= 0) return 0;
  return static_cast<int>(::SendMessage(::GetDlgItem(m_hWnd, nID), WM_GETTEXT, static_cast<WPARAM>(nMaxCount),
                                        reinterpret_cast<LPARAM>(lpStr)));
}

int CWnd::GetDlgItemText(int nID, CString& rString) const {
  rString = corvant::mfc::WindowTextOf(::GetDlgItem(m_hWnd, nID));
  // The result is the length of the whole text read.
  return rString.GetLength();
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) {
  ::SendMessage(::GetDlgItem(m_hWnd, nIDButton), BM_SETCHECK, nCheck, 0);
}

void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
  // IDs run inclusive from first to last, and IDs with no item are skipped: for 101 to 103
  // checking 102, 101 and 103 are unchecked and 102 is checked. A check ID outside the range
  // leaves every button unchecked, and a first ID greater than the last does nothing.
  for (int id = nIDFirstButton; id <= nIDLastButton; ++id) {
    if (::GetDlgItem(m_hWnd, id)) CheckDlgButton(id, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED);
  }
}

UINT CWnd::IsDlgButtonChecked(int nIDButton) const {
  return static_cast<UINT>(::SendMessage(::GetDlgItem(m_hWnd, nIDButton), BM_GETCHECK, 0, 0));
}

// ---------------------------------------------------------------------------
// Styles and context help

DWORD CWnd::GetStyle() const { return corvant::mfc::StyleOf(m_hWnd); }

DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(GetWindowLong(m_hWnd, GWL_EXSTYLE)); }

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  DWORD before = GetStyle();
  // Added bits win over removed ones, so a bit in both masks ends up set.
  DWORD after = (before & ~dwRemove) | dwAdd;
  // No change returns FALSE before any store, widget update or repositioning.
  if (after == before) return FALSE;
  // The stored style is written first; the widget is then brought in line on the window's thread,
  // so its visible and enabled state follow the stored bits.
  corvant::mfc::SetStyleOf(m_hWnd, after);
  RunOnWindowThread([&] { SyncWidgetWithStyle(GetWidget(), before, after); });
  // Nonzero flags trigger a SetWindowPos that neither moves, sizes, reorders nor activates, so
  // only the extra flags and the geometry notification take effect.
  if (nFlags) SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
  return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  DWORD before = GetExStyle();
  DWORD after = (before & ~dwRemove) | dwAdd;
  if (after == before) return FALSE;
  // The extended style has no widget counterpart here; only the stored value changes.
  SetWindowLong(m_hWnd, GWL_EXSTYLE, static_cast<LONG>(after));
  if (nFlags) SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
  return TRUE;
}

BOOL CWnd::SetWindowContextHelpId(DWORD dwContextHelpId) { return ::SetWindowContextHelpId(m_hWnd, dwContextHelpId); }

DWORD CWnd::GetWindowContextHelpId() const { return ::GetWindowContextHelpId(m_hWnd); }

// ---------------------------------------------------------------------------
// Timers, message boxes, data exchange

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer) {
  return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) {
  // A null caption is replaced by the application name.
  return ::MessageBox(m_hWnd, lpszText, lpszCaption ? lpszCaption : AfxGetAppName(), nType);
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
  CDataExchange exchange(this, bSaveAndValidate);
  // A CUserException from DoDataExchange becomes FALSE; any other exception passes through to the
  // caller.
  try {
    DoDataExchange(&exchange);
  } catch (const CUserException&) {
    return FALSE;
  }
  return TRUE;
}
