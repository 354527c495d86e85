// Feeds arbitrary bytes to the definitions reader, the stored-measurements
// parser, both tokenizers and macro expansion.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "measure/defs/BasicTokenizer.h"
#include "measure/defs/MacroExpansion.h"
#include "measure/defs/MeasurementListFile.h"
#include "measure/defs/VistelExprTokenizer.h"
#include "measure/defs/VistelFunctions.h"
#include "platform/win32/FileContents.h"
#include "platform/win32/TempFile.h"

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

void TokenizeBoth(const std::string& text) {
  std::vector<ExprToken> tokens;
  CBasicTokenizer basic;
  basic.AppendToAlphabet(",.=");
  basic.Tokenize(text, tokens);
  CVistelExprTokenizer expression;
  expression.BuildPatterns();
  expression.AppendToAlphabet(",.=");
  expression.Tokenize(text, tokens);
}

void ReadDefinitions(const std::string& text) {
  std::string copy = text;
  std::unique_ptr<std::FILE, FileCloser> file(fmemopen(copy.data(), copy.size(), "r"));
  if (!file) return;
  CVistelFunctions functions;
  functions.Read(file.get());
  // Every line of the input is also an expression to expand with the
  // macros just read.
  CVistelExprTokenizer tokenizer;
  tokenizer.BuildPatterns();
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::vector<ExprToken> tokens;
    tokenizer.Tokenize(std::string_view(text).substr(start, end - start), tokens);
    std::string error;
    ExpandMacroCalls(functions.GetMacros(), tokens, error);
    start = end + 1;
  }
}

void RoundTripMeasurements(const std::string& text) {
  static const std::string path = corvant::platform::CreateExclusiveTempFile("fuzz", ".vtl");
  if (path.empty() || corvant::platform::ReplaceFileContents(path, text) != 0) return;
  CMeasurementListFile file;
  file.SetPath(path);
  file.SetAnalysisType('T');
  std::vector<MeasData> measurements;
  file.GetMeasurements(measurements);
  file.AddMeasurement("max(v(out))", true);
  file.Save();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  TokenizeBoth(text);
  ReadDefinitions(text);
  RoundTripMeasurements(text);
  return 0;
}
