#pragma once
// The tokenizer of waveform expressions (macro lines): names may hold node
// parts ("R1:2") and "$" or "."; numbers may carry a scale word ("meg",
// "k") and then a unit word ("volts", "hz").

#include "measure/defs/Tokenizer.h"

class CVistelExprTokenizer : public CTokenizer {
 public:
  // Sets the expression alphabet and the patterns; a new tokenizer has the
  // default alphabet and no patterns until this is called.
  void BuildPatterns();
};
