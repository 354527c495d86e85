#include "app/start/SettingsPlaces.h"

#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "core/frame/ZWWinApp.h"
#include "foundation/ini/InstallRoot.h"
#include "foundation/ini/SimulatorIni.h"
#include "measure/defs/VistelFunctions.h"
#include "model/ConfiguredDiscreteTables.h"
#include "platform/mfc/ProfileText.h"
#include "platform/win32/Environment.h"
#include "platform/win32/FileSystem.h"
#include "platform/win32/PathName.h"
#include "platform/win32/Profile.h"
#include "platform/win32/Registry.h"
#include "server/engines/optimizer/run/TableFiles.h"
#include "server/engines/smoke/LibraryFiles.h"
#include "server/engines/smoke/SmokeAnalysis.h"
#include "server/sim/SimulatorStartup.h"

namespace corvant::app {

namespace {

namespace fs = std::filesystem;

using Kind = SettingsPlace::Kind;

constexpr const char* kInstallation = "a file of Corvant's installation";
constexpr const char* kSettings = "a file of Corvant's settings";
constexpr const char* kRegistry = "a file of Corvant's registry";
constexpr const char* kSimulatorSettings = "a file of the simulator's settings";
constexpr const char* kLibrary = "a library file of the simulator";
constexpr const char* kGlobalDefinitions = "the simulator's global measurement definitions";

// The installation's folders that the program reads: its programs and help,
// its libraries and Tcl package, its message catalogs and resources, its
// tools' settings. The root itself may hold anything else.
constexpr const char* kInstalledFolders[] = {"bin", "lib", "share", "tools"};

void AddInstallation(std::vector<SettingsPlace>& places) {
  places.push_back({platform::ToNativePath(ProgramFolder()), Kind::kFolder, kInstallation});
  const std::optional<std::string> root = QueryInstallRoot();
  if (!root) return;
  for (const char* folder : kInstalledFolders)
    places.push_back({platform::ToNativePath(JoinPath(*root, folder)), Kind::kFolder, kInstallation});
}

void AddUserSettings(std::vector<SettingsPlace>& places) {
  // The registry's folder first: it lies in the settings folder unless the
  // environment puts it elsewhere.
  if (std::optional<std::string> registry = platform::RegistryFolder())
    places.push_back({*registry, Kind::kFolder, kRegistry});
  // The application profile's folder, whatever the program's name.
  const fs::path profile = platform::ProfileFilePath(AfxUserProfilePath(nullptr).c_str());
  places.push_back({profile.parent_path().string(), Kind::kFolder, kSettings});
  places.push_back({platform::WindowsDirectoryPath(), Kind::kFolder, kSettings});
}

void AddSimulatorSettings(std::vector<SettingsPlace>& places) {
  for (const std::string& folder : SimulatorSetupFolders()) places.push_back({folder, Kind::kFolder, kSimulatorSettings});
  // Where the copy could not be made, the files are used where they are.
  for (const std::string& file : {GetSimulatorIniPath(), SimulatorIniSource(), WorkspaceFileOfProgram().str()})
    places.push_back({platform::ToNativePath(file), Kind::kFile, kSimulatorSettings});
  for (const std::string& file : GlobalDefinitionsFiles())
    places.push_back({platform::ToNativePath(file), Kind::kFile, kGlobalDefinitions});
}

// The simulator reads its start-up file from the folder its workers start
// in (the program's, as it starts) or from the user's home.
void AddSimulatorStartupFiles(std::vector<SettingsPlace>& places) {
  std::error_code error;
  const fs::path started = fs::current_path(error);
  if (!error)
    places.push_back({(started / server::kSimulatorStartupFile).string(), Kind::kFile, kSimulatorStartupRole});
  if (const std::optional<std::string> home = platform::GetEnv("HOME"); home && !home->empty())
    places.push_back({(fs::path(*home) / server::kSimulatorStartupFile).string(), Kind::kFile, kSimulatorStartupRole});
  if (const struct passwd* account = ::getpwuid(::getuid()); account && account->pw_dir)
    places.push_back(
        {(fs::path(account->pw_dir) / server::kSimulatorStartupFile).string(), Kind::kFile, kSimulatorStartupRole});
}

void AddLibraryFiles(std::vector<SettingsPlace>& places) {
  for (const fs::path& folder : server::opt::LibraryPathFolders())
    places.push_back({folder.string(), Kind::kFilesOfFolder, kLibrary});
  if (std::string derate; server::LocateLibraryFile(server::kStandardDerateFile, derate))
    places.push_back({derate, Kind::kFile, kLibrary});
  LoadConfiguredDiscreteTables();
  const CZWStringArray& tables = ConfiguredDiscreteTableFiles();
  for (int i = 0; i < tables.GetSize(); ++i)
    places.push_back({platform::ToNativePath(tables[i].str()), Kind::kFile, kLibrary});
}

}  // namespace

std::vector<SettingsPlace> SettingsPlaces() {
  std::vector<SettingsPlace> places;
  AddInstallation(places);
  AddUserSettings(places);
  AddSimulatorSettings(places);
  AddSimulatorStartupFiles(places);
  AddLibraryFiles(places);
  return places;
}

}  // namespace corvant::app
