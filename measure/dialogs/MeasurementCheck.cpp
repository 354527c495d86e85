/*
 * Checks measurement texts before a grid or dialog takes them. The two checks share one signature,
 * so either can be passed to the accept functions: they return a short reason on refusal.
 * AcceptMeasurementText turns a refusal into a message box through the standard output, and
 * AcceptEditedMeasurement applies a check only to the grid's measurement column, and only when the
 * current cell's editor holds non-blank text.
 */
#include "measure/dialogs/MeasurementCheck.h"

#include "core/output/ZWStdOut.h"
#include "platform/grid/GXControl.h"
#include "platform/grid/GXGridCore.h"
#include "platform/mfc/String.h"
#include "platform/win32/ElidedText.h"
#include "platform/win32/WinUser.h"
#include "server/profile/MeasurementNames.h"

namespace {

// "The measurement "%s" cannot be used: %s."
constexpr UINT kMeasurementRefusedId = 3940;

}  // namespace

bool CheckMeasurementLength(std::string_view text, std::string& reason) {
  // A name of no more bytes holds no more characters.
  if (text.size() <= corvant::server::kLongestMeasurement) return true;
  // Characters are counted only when the byte count is over the limit, since a multibyte text can
  // have fewer characters than bytes.
  const std::size_t characters = corvant::platform::CountCharacters(text);
  if (characters <= corvant::server::kLongestMeasurement) return true;
  reason = "it is " + std::to_string(characters) +
           " characters long, longer than any measurement can be: a measurement holds at most " +
           std::to_string(corvant::server::kLongestMeasurement) + " characters";
  return false;
}

bool CheckMeasurementText(std::string_view text, std::string& reason) {
  // A text of nothing but spaces and tabs, or of nothing at all, counts as empty.
  if (text.find_first_not_of(" \t") == std::string_view::npos) {
    reason = "it is empty";
    return false;
  }
  if (text.find_first_of("\r\n") != std::string_view::npos) {
    reason = "it holds a line break";
    return false;
  }
  if (!CheckMeasurementLength(text, reason)) return false;
  // `open` counts unclosed "(": for "a)(b" the ")" at index 1 drives it to -1 and position 2 is
  // reported; "((a)" ends at 1.
  int open = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '(') ++open;
    if (text[i] != ')') continue;
    if (--open < 0) {
      reason = "the \")\" at position " + std::to_string(i + 1) + " closes no \"(\"";
      return false;
    }
  }
  if (open > 0) {
    reason = open == 1 ? "a \"(\" is not closed" : std::to_string(open) + " \"(\" are not closed";
    return false;
  }
  return true;
}

bool AcceptMeasurementText(const CString& text, MeasurementTextCheck check) {
  std::string reason;
  if (check(text.str(), reason)) return true;
  // Without an output the text is refused without a message.
  if (g_pStdOut) {
    g_pStdOut->PrintResource(MB_OK | MB_ICONEXCLAMATION, kMeasurementRefusedId,
                             corvant::platform::EchoedText(text.str()), reason);
  }
  return false;
}

bool AcceptEditedMeasurement(CGXGridCore& grid, ROWCOL nCol, ROWCOL nMeasurementCol, MeasurementTextCheck check) {
  // Column 0 and every column other than the measurement column pass unchecked.
  if (nCol == 0 || nCol != nMeasurementCol) return true;
  CGXControl* control = grid.GetCurrentCellControl();
  CString text;
  // No editor, or a blank text, passes; Trim works on a copy, so the checked text keeps its
  // blanks.
  if (!control || !control->GetCurrentText(text) || CString(text).Trim().IsEmpty()) return true;
  return AcceptMeasurementText(text, check);
}
