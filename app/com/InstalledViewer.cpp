/*
 * Finds the viewer program beside the running module and registers it as the advanced-run class's
 * local server. It does so only when the class has no registration, or when the registered path is
 * not a runnable regular file. EndStartedViewers ends the local servers this process started,
 * giving them kViewerEndLimit to go.
 */
#include "app/com/InstalledViewer.h"

#include <unistd.h>

#include <filesystem>

#include "app/com/TevraAdvancedRunClient.h"
#include "app/frame/VistelLoad.h"
#include "platform/com/activation/ClassRegistration.h"
#include "platform/com/localserver/LocalServerActivation.h"
#include "platform/win32/FileSystem.h"
#include "platform/win32/PathName.h"

namespace corvant::app {

namespace {

constexpr const char* kViewerProgram = "corvant_waveview";
// How long a viewer has to see the program gone and end by itself.
constexpr std::chrono::seconds kViewerEndLimit{3};

// True only for a regular file this process may execute; a filesystem error lands in error and
// reads as false instead of throwing.
bool IsProgram(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::string InstalledViewerPath() {
  return (std::filesystem::path(platform::ModuleFileName()).parent_path() / kViewerProgram).string();
}

bool RegisterInstalledViewer(std::string* missing) {
  const std::optional<std::string> registered = com::LocalServerOf(kViewerClsid);
  // A registration whose program still runs is left alone, and false tells the caller that a retry
  // would meet the same state.
  if (registered && IsProgram(platform::ToNativePath(*registered))) return false;
  const std::string installed = InstalledViewerPath();
  if (!IsProgram(installed)) {
    if (missing) *missing = "its program file " + installed + " is missing or cannot be run";
    return false;
  }
  return com::RegisterServerClass(kViewerClsid, CTevraAdvancedRunClient::kProgId, installed);
}

void EndStartedViewers() { com::EndStartedLocalServers(kViewerEndLimit); }

}  // namespace corvant::app
