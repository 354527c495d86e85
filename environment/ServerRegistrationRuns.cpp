#include "environment/ServerRegistrationRuns.h"

#include <optional>
#include <string>
#include <vector>

#include "environment/ModuleLoader.h"
#include "environment/RegistrationMessages.h"
#include "environment/RegistryUtilities.h"
#include "platform/win32/Environment.h"
#include "platform/win32/InteractionService.h"
#include "platform/win32/SearchPath.h"

namespace {

using corvant::platform::GetEnv;

// Set to "1", it makes a registration register its type libraries for the
// user, as every registration run by a user must.
constexpr const char* kPerUserTypeLibraries = "OAPERUSERTLIBREG";

// A library registers inside this process, where only our own environment
// can tell it: the variable is set for the call of its entry point and put
// back after it. Registration runs at start-up, before the program's other
// threads.
class PerUserTypeLibrariesInProcess {
 public:
  PerUserTypeLibrariesInProcess() : previous_(GetEnv(kPerUserTypeLibraries)) {
    set_ = !IsUserAdmin() && previous_ != "1";
    if (set_) corvant::platform::SetEnv(kPerUserTypeLibraries, "1");
  }
  ~PerUserTypeLibrariesInProcess() {
    if (!set_) return;
    if (previous_)
      corvant::platform::SetEnv(kPerUserTypeLibraries, *previous_);
    else
      corvant::platform::UnsetEnv(kPerUserTypeLibraries);
  }
  PerUserTypeLibrariesInProcess(const PerUserTypeLibrariesInProcess&) = delete;
  PerUserTypeLibrariesInProcess& operator=(const PerUserTypeLibrariesInProcess&) = delete;

 private:
  std::optional<std::string> previous_;
  bool set_ = false;
};

bool FileFound(const std::string& path) {
  std::vector<char> buffer(4096);
  return SearchPath(nullptr, path.c_str(), nullptr, static_cast<DWORD>(buffer.size()), buffer.data(), nullptr) != 0;
}

int Report(bool succeeded, const std::string& path, RegistrationReport report) {
  if (report) {
    std::string text = RegistrationOutcomeText(succeeded, IsUserAdmin() ? "admin" : "user", path);
    report(text.c_str());
  }
  return succeeded ? 1 : 0;
}

// Runs a registration program to its end; a program that cannot start, does
// not end in time or ends with a non-zero code has failed. A user's program
// gets the per-user variable in its own environment; ours stays as it is.
bool RunToSuccess(corvant::platform::ProcessRequest request) {
  if (!IsUserAdmin()) request.environment[kPerUserTypeLibraries] = "1";
  auto& interaction = corvant::platform::Interaction();
  auto process = interaction.StartProcess(request);
  if (process == 0) return false;
  DWORD exitCode = 1;
  return interaction.WaitForProcess(process, kRegistrationTimeoutMs, &exitCode) == WAIT_OBJECT_0 && exitCode == 0;
}

}  // namespace

int RunExeRegServer(int reg, const std::string& path, RegistrationReport report) {
  if (!FileFound(path)) return 0;
  corvant::platform::ProcessRequest request{path, {reg ? "/regserver" : "/unregserver"}, true};
  return Report(RunToSuccess(request), path, report);
}

int RunRegsvr32(int reg, const std::string& path, RegistrationReport report) {
  if (!FileFound(path)) return 0;
  auto systemRoot = GetEnv("systemroot");
  if (!systemRoot) return 0;
  corvant::platform::ProcessRequest request;
  request.program = *systemRoot + (IsWow64() ? "\\SysWOW64" : "\\System32") + "\\REGSVR32.EXE";
  if (!reg) request.arguments.push_back("/u");
  request.arguments.push_back("/s");
  request.arguments.push_back(path);
  request.hidden = true;
  return Report(RunToSuccess(request), path, report);
}

int CallDllRegisterServer(int reg, const std::string& path, RegistrationReport report, ExitFunction exitFunction) {
  auto& modules = corvant::environment::Modules();
  HMODULE library = modules.Load(path);
  if (!library) return 0;
  using EntryPoint = HRESULT (*)();
  const char* entryName = reg ? "DllRegisterServer" : "DllUnregisterServer";
  auto entry = reinterpret_cast<EntryPoint>(modules.FindExport(library, entryName));
  if (!entry) {
    modules.Free(library);
    return Report(false, path, report);
  }
  bool succeeded = false;
  {
    PerUserTypeLibrariesInProcess perUser;
    succeeded = SUCCEEDED(entry());
  }
  int result = Report(succeeded, path, report);

  using TakeExitFunction = void (*)(ExitFunction);
  TakeExitFunction takeExit = nullptr;
  if (exitFunction && path.find(kSuiteAutomationLibrary) != std::string::npos)
    takeExit = reinterpret_cast<TakeExitFunction>(modules.FindExport(library, "registerExitFunction"));
  if (takeExit)
    takeExit(exitFunction);  // the library keeps the function, so it stays loaded
  else
    modules.Free(library);
  return result;
}
