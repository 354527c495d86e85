#pragma once
// The localised resource libraries the program has loaded, by name. Each is a
// resource bundle file (see platform/win32/Resources.h) read as data: loading
// one never runs code. The current resource module is the bundle that
// resource lookups consult before the built-in resources, or the built-in
// resources themselves when there is none.

#include <map>
#include <memory>
#include <string>

#include "platform/win32/Resources.h"
#include "platform/win32/WinDef.h"

class ResourceDllMap {
 public:
  // The process-wide map, created on first use.
  static ResourceDllMap& Instance();
  // Whether the map has been created.
  static bool Exists();

  HMODULE Load(const std::string& name, int mode, bool localize);
  void Unload(const std::string& name, int mode);

 private:
  struct ResourceDllEntry {
    HMODULE previous = nullptr;
    std::unique_ptr<corvant::platform::ResourceModule> module;
  };

  // The module that was current before, or the built-in resources when that
  // module has been freed since.
  HMODULE LiveModule(HMODULE module) const;

  std::map<std::string, ResourceDllEntry> entries_;
};

// The current resource module's handle and the way to change it.
HMODULE CurrentResourceModule();
void SetCurrentResourceModule(HMODULE module);
