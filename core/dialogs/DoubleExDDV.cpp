#include "core/dialogs/DoubleExDDV.h"

#include <cfloat>
#include <string>

#include "core/cells/NumberCellText.h"
#include "foundation/types/NumberText.h"
#include "foundation/types/ZWDoubleEx.h"
#include "platform/mfc/AfxMessageBox.h"
#include "platform/mfc/ControlSupport.h"
#include "platform/mfc/Wnd.h"
#include "platform/win32/Message.h"
#include "platform/win32/Window.h"
#include "platform/win32/WinUser.h"

namespace {

constexpr int kTextPrecision = 14;
constexpr int kLimitPrecision = 5;
// A count's limits are whole numbers, shown with every digit.
constexpr int kCountPrecision = 17;
constexpr UINT kRangePromptId = 26845;

// The widest range's ends, which bound nothing a person types.
bool IsOpenFloor(double min) { return min < 0 && min >= -DBL_MIN; }
bool IsOpenCeiling(double max) { return max >= DBL_MAX; }

CString LimitText(double limit, int precision, BOOL engineeringLimits) {
  if (engineeringLimits) {
    CZWDoubleEx number(limit, precision);
    number.Normalize();
    return CString(number.ToString());
  }
  std::string text;
  corvant::core::AppendGeneral(text, limit, precision);
  return CString(std::move(text));
}

// What a value must be, in the framework's words: the limits as they are
// typed, the widest range's ends as "0" and as no upper limit.
CString RangePrompt(double min, double max, int precision, UINT promptId, BOOL engineeringLimits) {
  const CString low = IsOpenFloor(min) ? CString("0") : LimitText(min, precision, engineeringLimits);
  CString prompt;
  if (IsOpenCeiling(max)) {
    prompt.Format("Please enter a number of %s or more.", low.GetString());
  } else {
    AfxFormatString2(prompt, promptId, low, LimitText(max, precision, engineeringLimits));
  }
  return prompt;
}

// The range as a field's refusal words it, its ends as RangePrompt writes them.
corvant::core::NumberRange RangeOf(double min, double max, int precision, BOOL engineeringLimits, bool whole) {
  return {min, max, IsOpenFloor(min) ? CString("0") : LimitText(min, precision, engineeringLimits),
          IsOpenCeiling(max) ? CString() : LimitText(max, precision, engineeringLimits), whole};
}

void FailRange(CDataExchange* pDX, const CString& prompt, UINT promptId) {
  if (!pDX->m_bSaveAndValidate) return;
  AfxMessageBox(prompt, MB_ICONEXCLAMATION, promptId);
  pDX->Fail();
}

bool OutsideRange(double number, double min, double max) {
  // Both comparisons are false for a value that is not a number, so it passes.
  return number < min || number > max;
}

// The field just exchanged as a person reads it: the text of the label
// right before it in the dialog, without its mnemonic mark and colon;
// empty without a dialog or a label there.
CString ExchangedFieldName(CDataExchange* pDX) {
  HWND control = pDX->m_pDlgWnd ? ::GetDlgItem(pDX->m_pDlgWnd->m_hWnd, pDX->m_idLastControl) : nullptr;
  HWND label = control ? ::GetWindow(control, GW_HWNDPREV) : nullptr;
  if (!label || (::SendMessage(label, WM_GETDLGCODE, 0, 0) & DLGC_STATIC) == 0) return {};
  std::string name;
  const std::string text = corvant::mfc::WindowTextOf(label);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // "&&" shows one ampersand; a lone one marks the mnemonic.
    if (text[i] == '&' && !(i + 1 < text.size() && text[i + 1] == '&')) continue;
    if (text[i] == '&') ++i;
    name += text[i];
  }
  CString field(std::move(name));
  field.Trim();
  if (field.Right(1) == ":") field = field.Left(field.GetLength() - 1);
  return field.Trim();
}

// Refuses, in one message, a text of the field that is not a number of the
// range, or nothing typed where the unset value lies outside it.
void CheckFieldText(CDataExchange* pDX, const CString& field, const CString& text,
                    const corvant::core::NumberRange& range, corvant::core::NumberTerms terms) {
  if (!pDX->m_bSaveAndValidate) return;
  CString refusal = corvant::core::RangeRefusal(field, text, range, terms);
  if (refusal.IsEmpty() && CString(text).Trim().IsEmpty() &&
      OutsideRange(CZWDoubleEx(text, kTextPrecision).GetValue(), range.min, range.max)) {
    refusal = corvant::core::EmptyRangeRefusal(field, range);
  }
  if (!refusal.IsEmpty()) FailRange(pDX, refusal, kRangePromptId);
}

}  // namespace

void DDV_MinMaxDoubleExText(CDataExchange* pDX, const CString& text, double min, double max, BOOL engineeringLimits) {
  DDV_MinMaxDoubleExText(pDX, ExchangedFieldName(pDX), text, min, max, engineeringLimits);
}

void DDV_MinMaxDoubleExText(CDataExchange* pDX, const CString& field, const CString& text, double min, double max,
                            BOOL engineeringLimits) {
  CheckFieldText(pDX, field, text, RangeOf(min, max, kLimitPrecision, engineeringLimits, false), {.percent = true});
}

void DDV_MinMaxDoubleEx(CDataExchange* pDX, const doubleEx& value, double min, double max, BOOL engineeringLimits) {
  if (OutsideRange(value.GetValue(), min, max)) {
    DDV_FailDoubleExRange(pDX, min, max, kLimitPrecision, kRangePromptId, engineeringLimits);
  }
}

void DDV_MinMaxCountText(CDataExchange* pDX, const CString& text, double min, double max) {
  DDV_MinMaxCountText(pDX, ExchangedFieldName(pDX), text, min, max);
}

void DDV_MinMaxCountText(CDataExchange* pDX, const CString& field, const CString& text, double min, double max) {
  CheckFieldText(pDX, field, text, RangeOf(min, max, kCountPrecision, FALSE, true), {});
}

void DDV_FailDoubleExRange(CDataExchange* pDX, double min, double max, int precision, UINT promptId,
                           BOOL engineeringLimits) {
  if (!pDX->m_bSaveAndValidate) return;
  FailRange(pDX, RangePrompt(min, max, precision, promptId, engineeringLimits), promptId);
}
