/*
 * Moves values between a dialog's controls and its members, one function per kind of control,
 * reading on save and writing on load according to m_bSaveAndValidate. Each function first
 * prepares its control through CDataExchange, so a later failure puts the focus on that control.
 * The numeric functions parse the control's text, and on bad text they show a prompt and call
 * Fail, which throws before the member is assigned. The DDV checks run after a DDX call, and on
 * load they act on the control that call prepared.
 */
#include "platform/mfc/DDX.h"

#include <cfloat>
#include <charconv>
#include <climits>
#include <optional>
#include <string>

#include "platform/mfc/AfxMessageBox.h"
#include "platform/mfc/ControlSupport.h"
#include "platform/mfc/Wnd.h"
#include "platform/win32/CommCtrl.h"
#include "platform/win32/TextBuffer.h"

namespace {

// The framework's own prompts.
constexpr const char* kParseInt = "Please enter an integer.";
constexpr const char* kParseUInt = "Please enter a positive integer.";
constexpr const char* kParseReal = "Please enter a number.";

void SetWindowTextOf(HWND control, const std::string& text) {
  ::SendMessage(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// The whole (trimmed) text as a number in [low, high]; a leading '+' is allowed.
std::optional<long long> ParseInteger(std::string_view text, long long low, long long high) {
  text = corvant::platform::TrimBlanks(text);
  // from_chars takes no '+' sign, so one is removed first; the blanks were trimmed just before.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A partly numeric text such as "12a" stops before its end and is refused, as are an overflow
  // and an empty text.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
    return std::nullopt;
  }
  return value;
}

std::optional<double> ParseReal(std::string_view text) {
  text = corvant::platform::TrimBlanks(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

void FailWith(CDataExchange* pDX, const char* prompt) {
  AfxMessageBox(prompt, MB_ICONEXCLAMATION);
  pDX->Fail();
}

template <class Integer>
void ExchangeInteger(CDataExchange* pDX, int nIDC, Integer& value, long long low, long long high, const char* prompt,
                     const char* format) {
  HWND control = pDX->PrepareEditCtrl(nIDC);
  if (!pDX->m_bSaveAndValidate) {
    SetWindowTextOf(control, FormatString(format, value));
    return;
  }
  const std::optional<long long> parsed = ParseInteger(corvant::mfc::WindowTextOf(control), low, high);
  // Fail throws, so on bad text the assignment below never runs and the member keeps its old
  // value.
  if (!parsed) FailWith(pDX, prompt);
  value = static_cast<Integer>(*parsed);
}

void ExchangeIndex(CDataExchange* pDX, int nIDC, int& index, UINT getMessage, UINT setMessage) {
  HWND control = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    // On save the control's own answer is stored, which is -1 when nothing is selected.
    index = static_cast<int>(::SendMessage(control, getMessage, 0, 0));
  } else {
    ::SendMessage(control, setMessage, static_cast<WPARAM>(index), 0);
  }
}

}  // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
  HWND control = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    value = corvant::mfc::WindowTextOf(control);
  } else {
    SetWindowTextOf(control, value.str());
  }
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
  ExchangeInteger(pDX, nIDC, value, INT_MIN, INT_MAX, kParseInt, "%d");
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) {
  // The range starts at 0, so a text such as "-1" is refused instead of wrapping around.
  ExchangeInteger(pDX, nIDC, value, 0, UINT_MAX, kParseUInt, "%u");
}

void DDX_Text(CDataExchange* pDX, int nIDC, long& value) {
  ExchangeInteger(pDX, nIDC, value, LONG_MIN, LONG_MAX, kParseInt, "%ld");
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value) {
  HWND control = pDX->PrepareEditCtrl(nIDC);
  if (!pDX->m_bSaveAndValidate) {
    SetWindowTextOf(control, FormatString("%.*g", DBL_DIG, value));
    return;
  }
  const std::optional<double> parsed = ParseReal(corvant::mfc::WindowTextOf(control));
  if (!parsed) FailWith(pDX, kParseReal);
  value = *parsed;
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
  HWND control = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    value = static_cast<int>(::SendMessage(control, BM_GETCHECK, 0, 0));
  } else {
    // A value outside the three states, such as 5, clears the check box.
    const int state = value >= BST_UNCHECKED && value <= BST_INDETERMINATE ? value : BST_UNCHECKED;
    ::SendMessage(control, BM_SETCHECK, static_cast<WPARAM>(state), 0);
  }
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
  HWND first = pDX->PrepareCtrl(nIDC);
  // Starts at -1 so that a group with no checked button saves -1; when several buttons are
  // checked, the last one wins.
  if (pDX->m_bSaveAndValidate) value = -1;
  // On load, an index that matches no button, such as -1, leaves every button unchecked.
  int index = 0;
  for (HWND control : corvant::mfc::ControlGroupFrom(first)) {
    // Only radio buttons are counted, so other controls in the group do not shift the indexes.
    if (!corvant::mfc::IsRadioButton(control)) continue;
    if (pDX->m_bSaveAndValidate) {
      if (::SendMessage(control, BM_GETCHECK, 0, 0) == BST_CHECKED) value = index;
    } else {
      ::SendMessage(control, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    ++index;
  }
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) {
  HWND control = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    value = corvant::mfc::WindowTextOf(control);
    return;
  }
  // The low two style bits give the kind of combo box; only a drop-down list has no edit field
  // that could take the text.
  const bool editable = (static_cast<DWORD>(GetWindowLong(control, GWL_STYLE)) & 0x3u) != CBS_DROPDOWNLIST;
  // A wParam of -1 searches the whole list for an item that starts with the value.
  if (::SendMessage(control, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString())) ==
          CB_ERR &&
      editable) {
    SetWindowTextOf(control, value.str());
  }
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
  ExchangeIndex(pDX, nIDC, index, CB_GETCURSEL, CB_SETCURSEL);
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
  ExchangeIndex(pDX, nIDC, index, LB_GETCURSEL, LB_SETCURSEL);
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& control) {
  // An object that is already bound is left alone, so repeated exchanges subclass the window only
  // once.
  if (control.m_hWnd) return;
  HWND window = pDX->PrepareCtrl(nIDC);
  if (!control.SubclassWindow(window)) pDX->Fail();
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
  if (!pDX->m_bSaveAndValidate) {
    // Works on the last prepared control, so it must follow the DDX call for the same control; a
    // control that is not an edit control gets no limit.
    HWND control = pDX->m_pDlgWnd ? ::GetDlgItem(pDX->m_pDlgWnd->m_hWnd, pDX->m_idLastControl) : nullptr;
    if (control && pDX->m_bEditLastControl) ::SendMessage(control, EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
    return;
  }
  if (value.GetLength() > nChars) {
    FailWith(pDX, FormatString("Please enter no more than %d characters.", nChars).c_str());
  }
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minValue, int maxValue) {
  if (!pDX->m_bSaveAndValidate || (value >= minValue && value <= maxValue)) return;
  FailWith(pDX, FormatString("Please enter an integer between %d and %d.", minValue, maxValue).c_str());
}
