#pragma once
// The small edit an owner list lays over one of its items so that the user
// can type a new value in place. It knows nothing of lists: it tells its
// parent (the notify window) with the registered message "ipc_CtrlMsg" when
// Enter or Escape is pressed and when it loses the focus, and hides itself
// when the parent answers non-zero. Typing is plain typing, so that
// engineering numbers with suffixes and units can be entered; only Delete
// works on the number, respecting the locale's decimal and thousands
// separators.

#include <cstdint>

#include "foundation/types/ZWDoubleEx.h"
#include "platform/mfc/Edit.h"
#include "platform/mfc/String.h"

// The record of an "ipc_CtrlMsg" notification, passed by address as lParam
// (wParam 0). Every field is 32 bits wide; window handles of the window
// table fit in that.
struct IpcCtrlMsgInfo {
  std::uint32_t hwndFrom = 0;
  std::uint32_t code = 0;
  // kIpcKeyPressed: the virtual key; kIpcFocusLost: the window getting the focus (0: none).
  std::uint32_t value = 0;
  struct {
    std::int32_t x = 0;
    std::int32_t y = 0;
  } pt;  // the cursor of the message being handled, in screen coordinates
};

// Record codes. kIpcItemChanged is answered by owners but sent by no edit here.
constexpr std::uint32_t kIpcKeyPressed = 1;
constexpr std::uint32_t kIpcItemChanged = 2;
constexpr std::uint32_t kIpcFocusLost = 3;

std::uint32_t IpcHandle(HWND hwnd);
HWND IpcWindow(std::uint32_t handle);

class CInPlaceEdit : public CEdit {
  DECLARE_DYNCREATE(CInPlaceEdit)

 public:
  // RegisterWindowMessage("ipc_CtrlMsg"), made at program start.
  static const UINT s_nCtrlMsg;

  // Number 0, "," and "." until the system locale's separators are read.
  CInPlaceEdit();

  // Shows the edit over the rectangle with its whole text selected and the
  // focus in it; nothing when it is already visible or the rectangle empty.
  void ShowAt(const CRect& rect);
  // Hides the edit and gives the focus back to the notify window.
  void Hide();

  // Sets the text with an empty selection at the caret and reads the number
  // from it (separators removed, the first decimal separator as the point).
  void SetTextAndCaret(CString text, int caret);
  // Shows the value as an engineering number, the caret at the start.
  void SetNumber(double value);
  // Delete without a selection: the character at the caret goes (with the
  // digit after a thousands separator); in the fraction a "0" is appended so
  // that the fraction keeps its digits.
  void DeleteForward();
  // Delete with a selection: the selection goes and the rest is shown as the
  // engineering number it reads as.
  void DeleteSelection();
  void StripThousandSeparators(CString& text) const;
  void SplitNumberText(CString text, CString& integerPart, CString& fractionPart) const;
  // The text before pos and from pos + count on; nothing at or past the end.
  static void RemoveChars(CString& text, int pos, int count);

  const CZWDoubleEx& GetNumber() const { return m_number; }
  char GetDecimalSeparator() const { return m_cDecimal; }
  // '\0' when the locale leaves no character free for it.
  char GetThousandSeparator() const { return m_cThousand; }

  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  // Does nothing: the edit has no context menu.
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);

  DECLARE_MESSAGE_MAP()

 private:
  void LoadLocaleSeparators();
  // Sends a record to the notify window; hides the edit on a non-zero answer.
  void Notify(std::uint32_t code, std::uint32_t value, POINT cursor);
  void PlaceCaret(int caret);
  // The number a text reads as: separators removed, the first decimal
  // separator as the point, what leads the text read as atof reads it.
  double ParseNumber(CString text) const;
  // The value's engineering text, the caret at the position.
  void ShowNumber(double value, int caret);

  CZWDoubleEx m_number;
  HWND m_hNotifyWnd = nullptr;
  char m_cThousand = ',';
  char m_cDecimal = '.';
};
