#pragma once
// The tokenizer of goal-function definition headers: names, real numbers
// and integers.

#include <vector>

#include "measure/defs/TokenPattern.h"
#include "measure/defs/Tokenizer.h"

class CBasicTokenizer : public CTokenizer {
 public:
  CBasicTokenizer() { BuildPatterns(); }
  void BuildPatterns();
};

// The five patterns both tokenizers start from, in the order they are tried:
// a name (a letter, then letters, digits and the nameExtra characters), a
// real number with an exponent and digits before the point, one with only
// digits after the point, one without an exponent, and an integer.
std::vector<TokenPattern> BuildNumberAndNamePatterns(const char* nameExtra);
