#pragma once
// The texts of tokens joined by blanks, as the tests compare what a
// tokenizer or a macro expansion gave.

#include <string>
#include <vector>

#include "measure/defs/ExprToken.h"

inline std::string TokenTexts(const std::vector<ExprToken>& tokens) {
  std::string text;
  for (const ExprToken& token : tokens) text += (text.empty() ? "" : " ") + token.text;
  return text;
}
