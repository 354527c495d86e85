/*
 * Wraps the definitions library's CVistelFunctions object. Load fills it from a .vtl path under a
 * process-wide lock. Expand tokenizes a measurement text and rewrites macro calls with the loaded
 * macros, and Expander binds Expand to this object for the parser. Until a load adds macros,
 * Expand hands the text back unchanged.
 */
#include "server/engines/common/MeasurementMacros.h"

#include <mutex>

#include "measure/defs/MacroExpansion.h"
#include "measure/defs/VistelExprTokenizer.h"
#include "measure/defs/VistelFunctions.h"
#include "platform/win32/FileContents.h"
#include "platform/win32/LastError.h"

namespace corvant::server {

namespace {

bool IsWordToken(const ExprToken& token) {
  return token.kind == kTokenName || token.kind == kTokenReal || token.kind == kTokenInteger;
}

std::string Join(const std::vector<ExprToken>& tokens) {
  std::string text;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    // A blank goes only between two neighbouring names or numbers, so tokens Max ( V ( out ) )
    // join back to "Max(V(out))".
    if (i > 0 && IsWordToken(tokens[i - 1]) && IsWordToken(tokens[i])) text += ' ';
    text += tokens[i].text;
  }
  return text;
}

}  // namespace

std::mutex& SimulatorIniMutex() {
  // A function-local static is built once, on the first call, with thread-safe initialisation, so
  // every caller gets the same mutex.
  static std::mutex mutex;
  return mutex;
}

MeasurementMacros::MeasurementMacros() : functions_(std::make_unique<CVistelFunctions>()) {}
MeasurementMacros::~MeasurementMacros() = default;
MeasurementMacros::MeasurementMacros(MeasurementMacros&&) noexcept = default;
MeasurementMacros& MeasurementMacros::operator=(MeasurementMacros&&) noexcept = default;

bool MeasurementMacros::Load(const std::string& vtlPath, std::string& error) {
  int code = kVtlOk;
  DWORD reason = ERROR_SUCCESS;
  {
    // The first load of a definitions object finds the simulator's ini file.
    std::lock_guard lock(SimulatorIniMutex());
    code = functions_->Load(vtlPath.c_str());
    // The Win32 code is read inside the lock, straight after Load, before any other call can
    // replace it.
    reason = GetLastError();
  }
  // Only a file that is not there is no file: one that is there and cannot
  // be reached or opened (a loop of links, a FIFO) says why.
  const bool missing = reason == ERROR_FILE_NOT_FOUND || reason == ERROR_PATH_NOT_FOUND;
  // Three results count as success: a clean load, a file absent with a not-found reason, and no
  // data file when no path was given.
  if (code == kVtlOk || (code == kVtlFileMissing && missing) || (code == kVtlNoDataFile && vtlPath.empty()))
    return true;
  // The file exists but could not be reached or opened, so the Win32 reason is reported instead of
  // the library's code.
  if (code == kVtlFileMissing || code == kVtlCannotOpen) {
    error =
        "The measurement definitions file " + vtlPath + " cannot be read: " + platform::FileErrorText(reason) + ".";
    return false;
  }
  // Every other code takes the library's own text, prefixed with the path.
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
  // A new tokenizer is built on each call, so concurrent Expand calls share only the read-only
  // macros.
  tokenizer.BuildPatterns();
  tokenizer.AppendToAlphabet("^@");
  std::vector<ExprToken> tokens;
  if (tokenizer.Tokenize(text, tokens) != 0) {
    error = tokenizer.GetErrorText();
    return false;
  }
  const std::vector<ExprToken> original = tokens;
  if (ExpandMacroCalls(functions_->GetMacros(), tokens, error) != kExpansionOk) return false;
  // When no call was expanded, the original text is returned exactly as written, spacing included.
  expanded = tokens == original ? std::string(text) : Join(tokens);
  return true;
}

MacroExpander MeasurementMacros::Expander() const {
  // The lambda captures only this, so it dangles if the object is moved or destroyed.
  return [this](std::string_view text, std::string& expanded, std::string& error) {
    return Expand(text, expanded, error);
  };
}

}  // namespace corvant::server
