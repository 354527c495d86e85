#include "core/dialogs/DoubleExDDV.h"

#include <string>

#include "foundation/types/NumberText.h"
#include "foundation/types/ZWDoubleEx.h"
#include "platform/mfc/AfxMessageBox.h"
#include "platform/win32/WinUser.h"

namespace {

constexpr int kTextPrecision = 14;
constexpr int kLimitPrecision = 5;
constexpr UINT kRangePromptId = 26845;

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

}  // namespace

void DDV_MinMaxDoubleExText(CDataExchange* pDX, const CString& text, double min, double max, BOOL engineeringLimits) {
  DDV_MinMaxDoubleEx(pDX, CZWDoubleEx(text, kTextPrecision), min, max, engineeringLimits);
}

void DDV_MinMaxDoubleEx(CDataExchange* pDX, const doubleEx& value, double min, double max, BOOL engineeringLimits) {
  const double number = value.GetValue();
  // Both comparisons are false for a value that is not a number, so it passes.
  if (number < min || number > max) {
    DDV_FailDoubleExRange(pDX, min, max, kLimitPrecision, kRangePromptId, engineeringLimits);
  }
}

void DDV_FailDoubleExRange(CDataExchange* pDX, double min, double max, int precision, UINT promptId,
                           BOOL engineeringLimits) {
  if (!pDX->m_bSaveAndValidate) return;
  const CString low = LimitText(min, precision, engineeringLimits);
  const CString high = LimitText(max, precision, engineeringLimits);
  CString prompt;
  AfxFormatString2(prompt, promptId, low, high);
  AfxMessageBox(prompt, MB_ICONEXCLAMATION, promptId);
  pDX->Fail();
}
