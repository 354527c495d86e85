#include "core/dialogs/DoubleExDDV.h"

#include <cfloat>
#include <cmath>
#include <string>

#include "core/cells/NumberCellText.h"
#include "foundation/types/NumberText.h"
#include "foundation/types/ZWDoubleEx.h"
#include "platform/mfc/AfxMessageBox.h"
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

// What a value must be, in the words of a message: the limits as they are
// typed, the widest range's ends as "0" and as no upper limit.
CString RangePrompt(double min, double max, int precision, UINT promptId, BOOL engineeringLimits, bool whole) {
  const CString low = IsOpenFloor(min) ? CString("0") : LimitText(min, precision, engineeringLimits);
  const char* kind = whole ? "an integer" : "a number";
  CString prompt;
  if (IsOpenCeiling(max)) {
    prompt.Format("Please enter %s of %s or more.", kind, low.GetString());
  } else if (whole) {
    prompt.Format("Please enter %s between %s and %s.", kind, low.GetString(),
                  LimitText(max, precision, engineeringLimits).GetString());
  } else {
    AfxFormatString2(prompt, promptId, low, LimitText(max, precision, engineeringLimits));
  }
  return prompt;
}

void FailRange(CDataExchange* pDX, const CString& prompt, UINT promptId) {
  if (!pDX->m_bSaveAndValidate) return;
  AfxMessageBox(prompt, MB_ICONEXCLAMATION, promptId);
  pDX->Fail();
}

// A text the number rule cannot read is refused by name before its range
// is spoken of: read as a number, "0,3" would pass as 0.
bool FailedUnreadable(CDataExchange* pDX, const CString& text, corvant::core::NumberTerms terms, const CString& range,
                      UINT promptId) {
  const CString refusal = corvant::core::NumberRefusal(text, terms);
  if (refusal.IsEmpty()) return false;
  FailRange(pDX, refusal + " " + range, promptId);
  return true;
}

bool OutsideRange(double number, double min, double max) {
  // Both comparisons are false for a value that is not a number, so it passes.
  return number < min || number > max;
}

}  // namespace

void DDV_MinMaxDoubleExText(CDataExchange* pDX, const CString& text, double min, double max, BOOL engineeringLimits) {
  // A setting's number may be a percentage ("1%"), which the analyses read as such.
  if (pDX->m_bSaveAndValidate &&
      FailedUnreadable(pDX, text, {.percent = true},
                       RangePrompt(min, max, kLimitPrecision, kRangePromptId, engineeringLimits, false),
                       kRangePromptId)) {
    return;
  }
  DDV_MinMaxDoubleEx(pDX, CZWDoubleEx(text, kTextPrecision), min, max, engineeringLimits);
}

void DDV_MinMaxDoubleEx(CDataExchange* pDX, const doubleEx& value, double min, double max, BOOL engineeringLimits) {
  if (OutsideRange(value.GetValue(), min, max)) {
    DDV_FailDoubleExRange(pDX, min, max, kLimitPrecision, kRangePromptId, engineeringLimits);
  }
}

void DDV_MinMaxCountText(CDataExchange* pDX, const CString& text, double min, double max) {
  const CString range = RangePrompt(min, max, kCountPrecision, kRangePromptId, FALSE, true);
  if (pDX->m_bSaveAndValidate && FailedUnreadable(pDX, text, {}, range, kRangePromptId)) return;
  const double number = CZWDoubleEx(text, kTextPrecision).GetValue();
  const bool given = !CString(text).Trim().IsEmpty();
  if (OutsideRange(number, min, max) || (given && number != std::floor(number))) FailRange(pDX, range, kRangePromptId);
}

void DDV_FailDoubleExRange(CDataExchange* pDX, double min, double max, int precision, UINT promptId,
                           BOOL engineeringLimits) {
  if (!pDX->m_bSaveAndValidate) return;
  FailRange(pDX, RangePrompt(min, max, precision, promptId, engineeringLimits, false), promptId);
}
