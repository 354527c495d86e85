#include "server/engines/common/MeasurementMacros.h"

#include <mutex>

#include "measure/defs/MacroExpansion.h"
#include "measure/defs/VistelExprTokenizer.h"
#include "measure/defs/VistelFunctions.h"

namespace corvant::server {

namespace {

bool IsWordToken(const ExprToken& token) {
  return token.kind == kTokenName || token.kind == kTokenReal || token.kind == kTokenInteger;
}

std::string Join(const std::vector<ExprToken>& tokens) {
  std::string text;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (i > 0 && IsWordToken(tokens[i - 1]) && IsWordToken(tokens[i])) text += ' ';
    text += tokens[i].text;
  }
  return text;
}

}  // namespace

std::mutex& SimulatorIniMutex() {
  static std::mutex mutex;
  return mutex;
}

MeasurementMacros::MeasurementMacros() : functions_(std::make_unique<CVistelFunctions>()) {}
MeasurementMacros::~MeasurementMacros() = default;
MeasurementMacros::MeasurementMacros(MeasurementMacros&&) noexcept = default;
MeasurementMacros& MeasurementMacros::operator=(MeasurementMacros&&) noexcept = default;

bool MeasurementMacros::Load(const std::string& vtlPath, std::string& error) {
  int code = kVtlOk;
  {
    // The first load of a definitions object finds the simulator's ini file.
    std::lock_guard lock(SimulatorIniMutex());
    code = functions_->Load(vtlPath.c_str());
  }
  if (code == kVtlOk || code == kVtlFileMissing || (code == kVtlNoDataFile && vtlPath.empty())) return true;
  CVistelFunctions::GetErrorText(code, error);
  error = vtlPath + ": " + error;
  return false;
}

const std::vector<std::string>& MeasurementMacros::DefinitionErrors() const {
  return functions_->GetDefinitionErrors();
}

bool MeasurementMacros::Empty() const { return functions_->GetMacros().empty(); }

bool MeasurementMacros::Expand(std::string_view text, std::string& expanded, std::string& error) const {
  if (Empty()) {
    expanded = text;
    return true;
  }
  CVistelExprTokenizer tokenizer;
  tokenizer.BuildPatterns();
  tokenizer.AppendToAlphabet("^@");
  std::vector<ExprToken> tokens;
  if (tokenizer.Tokenize(text, tokens) != 0) {
    error = tokenizer.GetErrorText();
    return false;
  }
  const std::vector<ExprToken> original = tokens;
  if (ExpandMacroCalls(functions_->GetMacros(), tokens, error) != kExpansionOk) return false;
  expanded = tokens == original ? std::string(text) : Join(tokens);
  return true;
}

MacroExpander MeasurementMacros::Expander() const {
  return [this](std::string_view text, std::string& expanded, std::string& error) {
    return Expand(text, expanded, error);
  };
}

}  // namespace corvant::server
