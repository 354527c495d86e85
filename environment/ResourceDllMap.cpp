/*
 * Keeps a process-wide map from a bundle's name to its loaded ResourceModule and to the resource
 * module that was current at its first load. Load finds or loads the bundle, falling back to the
 * ENU folder, and in modes 0 and 1 makes it current. Unload restores the recorded module, or the
 * built-in resources if that one is gone, before dropping the entry. The current module lives in
 * the platform's preferred resources, where null means the built-in ones.
 */
#include "environment/ResourceDllMap.h"

#include <QCoreApplication>

#include "environment/ResourceLibrary.h"
#include "foundation/ini/SystemLanguage.h"
#include "platform/win32/FileSystem.h"
#include "platform/win32/PathName.h"

using corvant::platform::BuiltinResources;
using corvant::platform::ModuleFromHandle;
using corvant::platform::ResourceModule;

namespace {

std::unique_ptr<ResourceDllMap>& MapInstance() {
  // Created lazily by Instance; Exists tests it without creating it.
  static std::unique_ptr<ResourceDllMap> map;
  return map;
}

std::string BundlePath(const std::string& language, const std::string& name) {
  return GetResourceRootDir() + "/" + language + "/" + MakeResourceDllName(name);
}

}  // namespace

HMODULE CurrentResourceModule() {
  const ResourceModule* preferred = corvant::platform::PreferredResources();
  // When nothing is preferred, the built-in resources are current.
  return (preferred ? *preferred : BuiltinResources()).Handle();
}

void SetCurrentResourceModule(HMODULE module) {
  const ResourceModule* chosen = ModuleFromHandle(module);
  // Choosing the built-in resources is stored as null, so there is only one way to say "no
  // bundle".
  corvant::platform::SetPreferredResources(chosen == &BuiltinResources() ? nullptr : chosen);
}

ResourceDllMap& ResourceDllMap::Instance() {
  auto& map = MapInstance();
  if (!map) map.reset(new ResourceDllMap);
  return *map;
}

bool ResourceDllMap::Exists() { return MapInstance() != nullptr; }

HMODULE ResourceDllMap::Load(const std::string& name, int mode, bool localize) {
  // Modes 0 to 2 serve the application's resources; without an application
  // there is nothing to serve.
  if (mode != 3 && !QCoreApplication::instance()) return nullptr;
  const HMODULE previous = CurrentResourceModule();
  const std::string path = BundlePath(ResourceLanguage(localize), name);
  // The language bundle must exist on disk even when the ENU fallback is what ends up loading;
  // otherwise nothing is loaded and the current module is unchanged.
  if (!PathFileExists(path.c_str())) return nullptr;

  auto found = entries_.find(name);
  // A name that is already loaded reuses its module and keeps the previous module recorded at its
  // first load.
  HMODULE module = found != entries_.end() ? found->second.module->Handle() : nullptr;
  if (!module) {
    auto loaded = ResourceModule::FromFile(corvant::platform::ToNativePath(path));
    // If the language bundle fails to load, the ENU bundle of the same name is tried.
    if (!loaded) loaded = ResourceModule::FromFile(corvant::platform::ToNativePath(BundlePath("ENU", name)));
    if (!loaded) return nullptr;
    module = loaded->Handle();
    // previous was taken before any switch below, so it names the module to restore on Unload.
    entries_[name] = ResourceDllEntry{previous, std::move(loaded)};
  }
  if (mode == 0 || mode == 1) SetCurrentResourceModule(module);
  return module;
}

HMODULE ResourceDllMap::LiveModule(HMODULE module) const {
  // The recorded module may have been unloaded since; only handles still held by the map count as
  // live.
  for (const auto& [name, entry] : entries_)
    if (entry.module->Handle() == module) return module;
  return BuiltinResources().Handle();
}

void ResourceDllMap::Unload(const std::string& name, int mode) {
  auto found = entries_.find(name);
  if (found == entries_.end()) return;
  // Freeing the current module in any mode would leave lookups reading freed
  // memory; the module that was current before takes its place.
  if (mode == 0 || mode == 1 || CurrentResourceModule() == found->second.module->Handle())
    SetCurrentResourceModule(LiveModule(found->second.previous));
  // Erasing destroys the entry's ResourceModule along with it.
  entries_.erase(found);
}
