#pragma once
// A macro of a definitions file: "NAME(args) = body" on one line of the
// section "[MACROS]". A call NAME(...) in an expression stands for the body
// with the call's arguments in place of the argument names.

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "measure/defs/CustomFunctionDefinition.h"

// The tokens [begin, end) of one argument of a call.
struct TokenRange {
  std::size_t begin;
  std::size_t end;
};

class CMacro : public CCustomFunctionDefinition {
 public:
  // Splits with the expression tokenizer; kNoMacroString for no line.
  int Tokenize(const char* line, std::vector<ExprToken>& out) override;

  // Reads the next macro line of the section: 0 with an empty source line
  // at the section's or the file's end, 0 with the macro read, or an error.
  int ReadFromFile(std::FILE* file);

  // Whether tokens[position + 1] opens a call with as many arguments as this
  // macro declares; on success ranges holds the arguments and position is
  // moved to the closing ")".
  bool MatchCallArguments(const std::vector<ExprToken>& tokens, std::size_t& position,
                          std::vector<TokenRange>& ranges) const;
  // The index of the argument named text (ignoring case), -1 for none.
  int ArgumentIndexOf(std::string_view text) const;
};

using MacroList = std::vector<std::unique_ptr<CMacro>>;
