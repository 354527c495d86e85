/*
 * A thin front over ResourceDllMap, plus the folders derived from the installation root. When
 * there is no root, the program's own folder supplies the fallback locations.
 */
#include "environment/ResourceLibrary.h"

#include "environment/ResourceDllMap.h"
#include "foundation/ini/InstallRoot.h"
#include "foundation/ini/SystemLanguage.h"
#include "platform/win32/FileSystem.h"

namespace {

constexpr const char* kResourceFolder = "zkResources";

// root/<sub> of the installation, or what the program's own folder gives.
std::string InstallFolder(const char* sub, const std::string& withoutRoot) {
  auto root = QueryInstallRoot();
  // With a root of /opt/c and sub "tools" this gives /opt/c/tools/zkResources; with no root it
  // gives ProgramFolder()/zkResources.
  return JoinPath(root ? JoinPath(*root, sub) : withoutRoot, kResourceFolder);
}

}  // namespace

HMODULE LoadResourceDll(const std::string& name, int mode, bool localize) {
  return ResourceDllMap::Instance().Load(name, mode, localize);
}

void UnloadResourceDll(const std::string& name, int mode) {
  // Unloading never creates the map just to find it empty.
  if (ResourceDllMap::Exists()) ResourceDllMap::Instance().Unload(name, mode);
}

// For example, "ui" becomes "ui_res.dll".
std::string MakeResourceDllName(const std::string& name) { return name + "_res" + ".dll"; }

std::string GetResourceRootDir() { return InstallFolder("tools", ProgramFolder()); }

std::string GetSharedResourceDir() { return InstallFolder("share", ProgramFolder() + "../share"); }

std::string GetIconsDir(const std::string& name) {
  return JoinPath(JoinPath(GetSharedResourceDir(), name), "Icons/");
}

std::string GetLocalizedXmlPath(const std::string& name, bool localize) {
  const std::string folder = JoinPath(JoinPath(GetSharedResourceDir(), name), "XML");
  std::string languageFolder = JoinPath(folder, ResourceLanguage(localize));
  // A missing language folder falls back to ENU; the XML file itself is not checked for.
  if (!PathFileExists(languageFolder.c_str())) languageFolder = JoinPath(folder, "ENU");
  return JoinPath(languageFolder, name + ".xml");
}
