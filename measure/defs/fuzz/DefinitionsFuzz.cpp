// Feeds arbitrary text to both tokenizers, to the reader of macros and goal
// functions, and to macro expansion with the macros it read.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "measure/defs/BasicTokenizer.h"
#include "measure/defs/MacroExpansion.h"
#include "measure/defs/VistelExprTokenizer.h"
#include "measure/defs/VistelFunctions.h"

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

void TokenizeBoth(std::string_view text) {
  std::vector<ExprToken> tokens;
  CBasicTokenizer header;
  header.AppendToAlphabet(",.=");
  header.Tokenize(text, tokens);
  CVistelExprTokenizer expression;
  expression.BuildPatterns();
  expression.AppendToAlphabet(",.=");
  expression.Tokenize(text, tokens);
}

void ReadAndExpand(std::string text) {
  std::unique_ptr<std::FILE, FileCloser> file(fmemopen(text.data(), text.size(), "r"));
  if (!file) return;
  CVistelFunctions functions;
  functions.Read(file.get());
  // Every line of the input is also an expression, expanded with the macros
  // just read.
  CVistelExprTokenizer tokenizer;
  tokenizer.BuildPatterns();
  tokenizer.AppendToAlphabet(",.=");
  std::string_view rest = text;
  while (!rest.empty()) {
    std::size_t end = rest.find('\n');
    std::vector<ExprToken> tokens;
    tokenizer.Tokenize(rest.substr(0, end), tokens);
    std::string error;
    ExpandMacroCalls(functions.GetMacros(), tokens, error);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  TokenizeBoth(text);
  ReadAndExpand(text);
  return 0;
}
