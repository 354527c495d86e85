#pragma once
// The process environment through one seam. Names are matched exactly first
// and then without regard to case, as the program's Windows-style names
// ("Path", "HOMEPATH") expect.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/WinDef.h"

namespace corvant::platform {

std::optional<std::string> GetEnv(std::string_view name);
void SetEnv(std::string_view name, std::string_view value);
void UnsetEnv(std::string_view name);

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
