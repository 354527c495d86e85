/*
 * Keeps the suite's COM servers registered from this installation's files. RegisterComServerTable
 * walks a table of ComServerEntry rows. For each it builds the server's path below the
 * installation's tools folder, or first below the program's own folder in a development layout,
 * and passes that path to RegisterComServerEntry. Unless forced, that function asks
 * IsComServerRegistered whether the class's server key already names the same file, and otherwise
 * dispatches on the row's kind. IsComServerRegistered deletes a class key that names another file,
 * so the registration run that follows starts from an empty key.
 */
#include "environment/ComServerRegistration.h"

#include <strings.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "environment/RegistryUtilities.h"
#include "environment/ServerRegistrationRuns.h"
#include "foundation/ini/InstallRoot.h"
#include "foundation/system/ZWRegKey.h"
#include "platform/win32/Environment.h"
#include "platform/win32/PathName.h"
#include "platform/win32/Registry.h"

namespace fs = std::filesystem;
using corvant::platform::GetEnv;

namespace {

// Makes the path absolute from its native form and removes "." and ".." steps lexically, so
// /x/bin/../tools/ becomes /x/tools/. When absolute() fails, the input is returned unchanged.
fs::path FullPath(const std::string& path) {
  std::error_code error;
  fs::path absolute = fs::absolute(corvant::platform::ToNativePath(path), error);
  return error ? fs::path(path) : absolute.lexically_normal();
}

// Two names of one file: the same full path, or the same file once links
// are resolved (this system's counterpart of a short and a long name).
bool SameFile(const std::string& a, const std::string& b) {
  fs::path fullA = FullPath(a);
  fs::path fullB = FullPath(b);
  // A quick lexical comparison comes first. weakly_canonical then resolves links for the part of
  // each path that exists, and any error counts as different files.
  if (fullA == fullB) return true;
  std::error_code error;
  fs::path realA = fs::weakly_canonical(fullA, error);
  if (error) return false;
  fs::path realB = fs::weakly_canonical(fullB, error);
  return !error && realA == realB;
}

// The server file named in the registry, with its terminator.
constexpr DWORD kServerPathSize = 4096;

// For a class id ABC this gives the classes key path followed by \CLSID\{ABC}.
std::string ClassKeyPath(const std::string& classId) { return GetClassesKeyPath() + "\\CLSID\\{" + classId + "}"; }

std::optional<std::string> ReadServerPath(HKEY classKey, const std::string& serverKey) {
  CZWRegKey server;
  if (server.Open(classKey, serverKey.c_str(), KEY_QUERY_VALUE) != ERROR_SUCCESS) return std::nullopt;
  std::string value;
  DWORD type = REG_NONE;
  // Reads the key's default value. A missing, unreadable or multi-string value gives nullopt,
  // which the caller treats as not registered.
  if (server.QueryStringValue(nullptr, value, kServerPathSize, &type) != ERROR_SUCCESS || type == REG_MULTI_SZ)
    return std::nullopt;
  // Quotation marks are removed so that a quoted registry value compares equal to the bare path.
  value.erase(std::remove(value.begin(), value.end(), '"'), value.end());
  return value;
}

// The development layout: BINROOTDIR names the folder above the running
// program's "bin" folder, and the servers are taken from the program's own
// folder first.
std::optional<std::string> DevelopmentFolder() {
  auto binRoot = GetEnv("BINROOTDIR");
  if (!binRoot) return std::nullopt;
  // The appended "/" gives the folder form. For example, BINROOTDIR=/work with the program in
  // /work/bin/ yields /work/bin/, and a program anywhere else yields nullopt.
  fs::path development = FullPath(JoinPath(*binRoot, "bin") + "/");
  if (development != FullPath(ProgramFolder())) return std::nullopt;
  return development.string();
}

std::string InstalledFolder(const std::string& root, const ComServerEntry& row) {
  // The folder root/tools/<productFolder>, ending with a separator so that the file name can be
  // appended directly.
  return JoinPath(JoinPath(JoinPath(root, "tools"), row.productFolder), "/");
}

}  // namespace

int IsComServerRegistered(const std::string& classId, const std::string& serverKey, const std::string& path) {
  const HKEY root = GetRegistrationRootKey();
  const std::string classKeyPath = ClassKeyPath(classId);
  HKEY classKey = nullptr;
  // An absent class key gives 0 and deletes nothing.
  if (RegOpenKeyEx(root, classKeyPath.c_str(), 0, KEY_QUERY_VALUE, &classKey) != ERROR_SUCCESS) return 0;
  auto registered = ReadServerPath(classKey, serverKey);
  // The class key is closed before its tree may be deleted below.
  RegCloseKey(classKey);
  if (registered && SameFile(path, *registered)) return 1;
  // Reached when the server value is missing, unusable or names another file; the whole class tree
  // is removed.
  DeleteRegistryTreeCopy(root, classKeyPath.c_str());
  return 0;
}

int RegisterComServerEntry(int force, int reg, const std::string& kind, const std::string& path,
                           const std::string& classId, const std::string& serverKey, RegistrationReport report,
                           ExitFunction exitFunction) {
  // Any path containing "_g" is neither checked nor registered and gives 0.
  if (path.find("_g") != std::string::npos) return 0;
  // The check is made only when registering without force, and it may delete a stale class key as
  // it goes; unregistering always runs the server's own registration.
  if (!force && reg && IsComServerRegistered(classId, serverKey, path) == 1) return 1;
  if (kind == "DLL") return CallDllRegisterServer(reg, path, report, exitFunction);
  if (kind == "OCX") return RunRegsvr32(reg, path, report);
  if (kind == "EXE") return RunExeRegServer(reg, path, report);
  // An unknown kind gives 0.
  return 0;
}

int RegisterComServerTable(int force, int reg, std::span<const ComServerEntry> rows, RegistrationReport report,
                           ExitFunction exitFunction) {
  auto installRoot = QueryInstallRoot();
  // Without an installation root, the folder two levels above the program's folder is used.
  const std::string root = installRoot ? *installRoot : ProgramFolder() + "../..";
  const std::string ownFile = ProgramFileName();
  const auto development = DevelopmentFolder();
  for (const ComServerEntry& row : rows) {
    // The running program's own row is skipped, comparing file names without regard to case.
    if (strcasecmp(row.file, ownFile.c_str()) == 0) continue;
    const std::string installed = InstalledFolder(root, row) + row.file;
    const std::string first = development ? JoinPath(*development, row.file) : installed;
    int result = RegisterComServerEntry(force, reg, row.kind, first, row.classId, row.serverKey, report, exitFunction);
    // In the development layout the development copy is tried first, and the installed copy is
    // tried when that did not give 1. The second result, like every row's result, is ignored, and
    // the function always returns 1.
    if (development && result != 1)
      RegisterComServerEntry(force, reg, row.kind, installed, row.classId, row.serverKey, report, exitFunction);
  }
  return 1;
}

int RegisterSuiteInprocServers(int force, int reg, RegistrationReport report, ExitFunction exitFunction) {
  return RegisterComServerTable(force, reg, SuiteInprocServers(), report, exitFunction);
}

int RegisterSuiteLocalServers(int force, int reg, RegistrationReport report) {
  return RegisterComServerTable(force, reg, SuiteLocalServers(), report, nullptr);
}

int EnsureSuiteComServersRegistered(int force, int reg, RegistrationReport report, ExitFunction exitFunction) {
  if (auto path = GetEnv("PATH")) {
    // For example, "C:\a b";C:\c becomes C:\a b;C:\c. The variable is rewritten before either
    // table is registered.
    path->erase(std::remove(path->begin(), path->end(), '"'), path->end());
    corvant::platform::SetEnv("PATH", *path);
  }
  // In-process servers are registered before executable ones, and both results are ignored.
  RegisterSuiteInprocServers(force, reg, report, exitFunction);
  RegisterSuiteLocalServers(force, reg, report);
  return 1;
}
