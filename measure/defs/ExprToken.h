#pragma once
// One token of an expression or definition header.

#include "platform/simdata/TvrString.h"

inline constexpr int kTokenUnset = -1;
// A single character of the tokenizer's alphabet.
inline constexpr int kTokenChar = 0;
inline constexpr int kTokenName = 1;
inline constexpr int kTokenReal = 2;
inline constexpr int kTokenInteger = 3;

struct ExprToken {
  tvr_string text;
  int kind = kTokenUnset;
  // Free for the token's user; every token the tokenizers make holds 0.
  double number = 0;

  bool operator==(const ExprToken&) const = default;
};
