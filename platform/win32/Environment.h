#pragma once
// The process environment through one seam. Names are matched exactly first
// and then without regard to case, as the program's Windows-style names
// ("Path", "HOMEPATH") expect.
//
// Every read and write made here holds one lock, so threads of the program
// that read variables (registry and ini paths) never meet a half-made change.
// Libraries read the environment without that lock, though, so the program
// changes it only at start-up, before its other threads run; a started
// program that needs other variables gets them in its own environment
// (ProcessRequest::environment) instead.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/WinDef.h"

namespace corvant::platform {

std::optional<std::string> GetEnv(std::string_view name);
void SetEnv(std::string_view name, std::string_view value);
void UnsetEnv(std::string_view name);

// The environment as "NAME=value" entries, with the given variables set on
// top (replacing one of the same name): what a started program receives.
std::vector<std::string> EnvironmentEntries(const std::map<std::string, std::string>& overrides);

// The whole environment, taken at construction and put back by Restore (and
// by the destructor), so a test can change variables freely.
class EnvironmentSnapshot {
 public:
  EnvironmentSnapshot();
  ~EnvironmentSnapshot();
  EnvironmentSnapshot(const EnvironmentSnapshot&) = delete;
  EnvironmentSnapshot& operator=(const EnvironmentSnapshot&) = delete;
  void Restore() const;

 private:
  std::vector<std::pair<std::string, std::string>> variables_;
};

}  // namespace corvant::platform

// Win32 semantics: the length copied without the terminator, or the size
// needed with it when the buffer is too small; 0 when the variable is unset.
DWORD GetEnvironmentVariable(LPCSTR name, LPSTR buffer, DWORD size);
// A null value removes the variable.
BOOL SetEnvironmentVariable(LPCSTR name, LPCSTR value);
// Expands %NAME% references; an unknown name is left as written. Returns the
// size needed including the terminator, as Win32 does.
DWORD ExpandEnvironmentStrings(LPCSTR source, LPSTR destination, DWORD size);
std::string ExpandEnvironmentString(std::string_view source);
