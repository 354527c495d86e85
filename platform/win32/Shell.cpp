#include "platform/win32/Shell.h"

#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/Environment.h"
#include "platform/win32/InteractionService.h"
#include "platform/win32/SearchPath.h"

namespace {

constexpr INT_PTR kOpened = 42;
// xdg-open's exit code for a file that does not exist.
constexpr DWORD kOpenerFileMissing = 2;
// How long the opener's verdict is waited for, in milliseconds.
constexpr DWORD kVerdictWait = 3000;

HINSTANCE Result(INT_PTR code) { return reinterpret_cast<HINSTANCE>(code); }

}  // namespace

namespace {

// The desktop's opener (xdg-open) along $PATH only.
std::optional<std::string> FindDesktopOpener() {
  std::vector<std::string> folders;
  std::string path = corvant::platform::GetEnv("PATH").value_or("");
  for (std::size_t start = 0; start <= path.size();) {
    std::size_t end = path.find(':', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) folders.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return corvant::platform::FindInFolders(folders, "xdg-open");
}

// The opener on the file; 0 when there is none or it could not be started.
corvant::platform::ProcessId StartDesktopOpener(const std::string& file) {
  if (file.empty()) return 0;
  std::optional<std::string> opener = FindDesktopOpener();
  if (!opener) return 0;
  // A name that starts with "-" would read as one of the opener's options.
  std::string target = file[0] == '-' ? "./" + file : file;
  return corvant::platform::Interaction().StartProcess({*opener, {target}, false});
}

}  // namespace

bool corvant::platform::OpenWithDesktop(const std::string& file, InteractionService::ProcessEnded ended) {
  const ProcessId process = StartDesktopOpener(file);
  if (!process) return false;
  Interaction().WatchProcess(process, std::move(ended));
  return true;
}

HINSTANCE ShellExecute(HWND, LPCSTR verb, LPCSTR file, LPCSTR, LPCSTR, INT) {
  if ((verb && std::strcmp(verb, "open") != 0) || !file || !*file) return Result(SE_ERR_NOASSOC);
  const corvant::platform::ProcessId process = StartDesktopOpener(file);
  if (!process) return Result(SE_ERR_NOASSOC);
  corvant::platform::InteractionService& interaction = corvant::platform::Interaction();
  DWORD exitCode = 0;
  const DWORD state = interaction.WaitForProcess(process, kVerdictWait, &exitCode);
  if (state == WAIT_TIMEOUT) {
    // An opener that runs the viewer itself ends only with it: the caller
    // does not wait for that, and the opener is reaped when it ends.
    interaction.WatchProcess(process, nullptr);
    return Result(kOpened);
  }
  if (state != WAIT_OBJECT_0) return Result(SE_ERR_NOASSOC);
  if (exitCode == 0) return Result(kOpened);
  return Result(exitCode == kOpenerFileMissing ? SE_ERR_FNF : SE_ERR_NOASSOC);
}
