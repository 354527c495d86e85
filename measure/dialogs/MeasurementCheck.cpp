#include "measure/dialogs/MeasurementCheck.h"

bool CheckMeasurementText(std::string_view text, std::string& reason) {
  if (text.find_first_not_of(" \t") == std::string_view::npos) {
    reason = "it is empty";
    return false;
  }
  if (text.find_first_of("\r\n") != std::string_view::npos) {
    reason = "it holds a line break";
    return false;
  }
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
