/*
 * Implements the in-place edit that an owner shows with ShowAt over one of its items. Enter,
 * Escape and a loss of focus each send an IpcCtrlMsgInfo record to the parent captured at
 * creation, and a non-zero reply hides the edit and returns the focus there. Delete is handled
 * here rather than by the control, and the text it leaves is rewritten through ParseNumber and
 * CZWDoubleEx. m_number is reread from each text set through SetTextAndCaret, not from typing.
 */
#include "core/controls/InPlaceEdit.h"

#include <algorithm>

#include "foundation/types/DecimalScan.h"
#include "platform/win32/Locale.h"

IMPLEMENT_DYNCREATE(CInPlaceEdit, CEdit)

const UINT CInPlaceEdit::s_nCtrlMsg = RegisterWindowMessage("ipc_CtrlMsg");

namespace {

constexpr int kEditPrecision = 14;
constexpr int kLeftMargin = 2;

// The first character of a locale answer, or fallback when there is none.
char LocaleCharacter(LCTYPE type, char fallback) {
  char buffer[100] = {};
  // GetLocaleInfo counts the terminating null, so a result above 1 means at least one character
  // came back; 0 (failure) or 1 (empty answer) keeps the fallback.
  return GetLocaleInfo(LOCALE_SYSTEM_DEFAULT, type, buffer, sizeof buffer) > 1 ? buffer[0] : fallback;
}

}  // namespace

// Truncates the handle to the 32-bit field of IpcCtrlMsgInfo; IpcWindow widens it back with zero
// fill.
std::uint32_t IpcHandle(HWND hwnd) { return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(hwnd)); }

HWND IpcWindow(std::uint32_t handle) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(handle)); }

BEGIN_MESSAGE_MAP(CInPlaceEdit, CEdit)
  ON_WM_CREATE()
  ON_WM_KILLFOCUS()
  ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

CInPlaceEdit::CInPlaceEdit() : m_number(0.0, kEditPrecision) { LoadLocaleSeparators(); }

void CInPlaceEdit::LoadLocaleSeparators() {
  m_cDecimal = LocaleCharacter(LOCALE_SDECIMAL, m_cDecimal);
  const char thousand = LocaleCharacter(LOCALE_STHOUSAND, m_cThousand);
  // A thousands answer equal to the new decimal separator is not taken; the previous one stays
  // unless it now equals the decimal separator too.
  if (thousand != m_cDecimal) {
    m_cThousand = thousand;
  } else if (m_cThousand == m_cDecimal) {
    // A locale that writes "," for both leaves no thousands separator that
    // could be told from the decimal one.
    m_cThousand = '\0';
  }
}

BOOL CInPlaceEdit::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= static_cast<LONG>(WS_CHILD | ES_MULTILINE | ES_AUTOHSCROLL | ES_NOHIDESEL | ES_WANTRETURN);
  return CEdit::PreCreateWindow(cs);
}

int CInPlaceEdit::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CEdit::OnCreate(lpCreateStruct) == -1) return -1;
  // The window the edit is created under receives every notification, and the focus on Hide.
  m_hNotifyWnd = lpCreateStruct->hwndParent;
  return 0;
}

void CInPlaceEdit::ShowAt(const CRect& rect) {
  if (IsWindowVisible() || rect.IsRectEmpty()) return;
  SetWindowPos(&wndTop, rect.left, rect.top, rect.Width(), rect.Height(), SWP_SHOWWINDOW | SWP_NOREDRAW);
  SendMessage(EM_SETMARGINS, EC_LEFTMARGIN, MAKELPARAM(kLeftMargin, 0));
  SetSel(0, -1);
  SendMessage(EM_SCROLLCARET);
  Invalidate(TRUE);
  SetFocus();
}

void CInPlaceEdit::Hide() {
  if (!IsWindowVisible()) return;
  SetWindowPos(nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOREDRAW | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
  ::SetFocus(m_hNotifyWnd);
}

BOOL CInPlaceEdit::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message != WM_KEYDOWN) return CEdit::PreTranslateMessage(pMsg);
  switch (pMsg->wParam) {
    case VK_DELETE: {
      int start = 0;
      int end = 0;
      GetSel(start, end);
      if (end > start) {
        DeleteSelection();
      } else {
        DeleteForward();
      }
      return TRUE;
    }
    case VK_INSERT:
      return TRUE;
    case VK_ESCAPE:
    case VK_RETURN:
      // Taken either way, so that Enter never reaches the edit or a dialog.
      Notify(kIpcKeyPressed, static_cast<std::uint32_t>(pMsg->wParam), pMsg->pt);
      return TRUE;
    default:
      return CEdit::PreTranslateMessage(pMsg);
  }
}

void CInPlaceEdit::OnKillFocus(CWnd* pNewWnd) {
  // Hide hides before it moves the focus, so its own focus change sends nothing.
  if (IsWindowVisible()) {
    const MSG* message = GetCurrentMessage();
    // The record names the window gaining the focus, so the parent can tell a move into the edit
    // itself from a real loss; with no current message the cursor goes as 0,0.
    Notify(kIpcFocusLost, IpcHandle(pNewWnd ? pNewWnd->m_hWnd : nullptr), message ? message->pt : POINT{});
  }
  CEdit::OnKillFocus(pNewWnd);
}

void CInPlaceEdit::OnRButtonDown(UINT, CPoint) {}

void CInPlaceEdit::Notify(std::uint32_t code, std::uint32_t value, POINT cursor) {
  IpcCtrlMsgInfo info;
  info.hwndFrom = IpcHandle(m_hWnd);
  info.code = code;
  info.value = value;
  info.pt.x = cursor.x;
  info.pt.y = cursor.y;
  if (::SendMessage(m_hNotifyWnd, s_nCtrlMsg, 0, reinterpret_cast<LPARAM>(&info)) != 0) Hide();
}

void CInPlaceEdit::PlaceCaret(int caret) {
  SetSel(caret, caret);
  SendMessage(EM_SCROLLCARET);
}

double CInPlaceEdit::ParseNumber(CString text) const {
  // Example with '.' and ',': "1,234.5" becomes "1234.5", splits into "1234" and "5", and is
  // rejoined with '.' so the scan sees "1234.5" whatever the locale.
  StripThousandSeparators(text);
  CString integerPart;
  CString fractionPart;
  SplitNumberText(text, integerPart, fractionPart);
  // What the runtime's atof reads: the number at the start, 0 for none.
  double value = 0.0;
  corvant::core::ScanDecimal((integerPart + "." + fractionPart).GetString(), value);
  return value;
}

void CInPlaceEdit::ShowNumber(double value, int caret) {
  SetTextAndCaret(CZWDoubleEx(value, kEditPrecision).GetText(), caret);
}

void CInPlaceEdit::SetTextAndCaret(CString text, int caret) {
  SetWindowText(text);
  PlaceCaret(std::clamp(caret, 0, text.GetLength()));
  // m_number follows the text just set, not the value passed to ShowNumber, so it holds what the
  // displayed digits read as.
  m_number = CZWDoubleEx(ParseNumber(text), kEditPrecision);
}

void CInPlaceEdit::SetNumber(double value) { ShowNumber(value, 0); }

void CInPlaceEdit::DeleteSelection() {
  int start = 0;
  int end = 0;
  GetSel(start, end);
  if (end > start) ReplaceSel("");
  CString text;
  GetWindowText(text);
  // The remaining text is reformatted as an engineering number and the caret returns to where the
  // selection began, clamped if the new text is shorter.
  ShowNumber(ParseNumber(text), start);
}

void CInPlaceEdit::DeleteForward() {
  int caret = 0;
  int end = 0;
  GetSel(caret, end);
  CString text;
  GetWindowText(text);
  const int length = text.GetLength();
  // A caret just before the decimal separator skips it, so Delete there removes the first fraction
  // digit.
  if (caret < length && text[caret] == m_cDecimal) ++caret;
  const int decimal = text.Find(m_cDecimal);
  // Integer branch, taken with no separator or with the caret at or before it. Example: "12.345"
  // with the caret before '2' becomes "1.345", caret 1.
  if (decimal == -1 || decimal >= caret) {
    // A thousands separator under the caret goes with the digit after it: "1,234" with the caret
    // on ',' leaves "134", and with a tail of 2 the caret ends at 1.
    const int count = (caret < length && m_cThousand && text[caret] == m_cThousand) ? 2 : 1;
    // The caret keeps its place before what followed the removed characters,
    // counted without the separators that go too.
    int tail = 0;
    for (int i = caret + count; i < length; ++i) tail += (m_cThousand && text[i] == m_cThousand) ? 0 : 1;
    RemoveChars(text, caret, count);
    StripThousandSeparators(text);
    caret = text.GetLength() - tail;
  } else if (caret < length) {
    // Example: "12.345" with the caret before '4' becomes "12.350"; a caret at the very end
    // changes nothing.
    text = text.Left(caret) + text.Mid(caret + 1) + "0";
  }
  // Both branches, and a caret at the end, end here, so m_number is reread from the result.
  SetTextAndCaret(text, caret);
}

void CInPlaceEdit::StripThousandSeparators(CString& text) const {
  if (m_cThousand) text.Remove(m_cThousand);
}

void CInPlaceEdit::SplitNumberText(CString text, CString& integerPart, CString& fractionPart) const {
  // Only the first decimal separator splits; any later one stays inside the fraction part.
  const int decimal = text.Find(m_cDecimal);
  if (decimal == -1) {
    integerPart = text;
    fractionPart.Empty();
  } else {
    integerPart = text.Left(decimal);
    fractionPart = text.Mid(decimal + 1);
  }
}

void CInPlaceEdit::RemoveChars(CString& text, int pos, int count) {
  if (pos < 0 || pos >= text.GetLength() || count <= 0) return;
  text.Delete(pos, count);
}
