#pragma once
// Loading libraries whose code the program runs: the suite's self-registering
// servers and the system's automation library. The system loader is used
// unless another one is installed; tests install a fake to see every load.

#include <string>

#include "platform/win32/WinDef.h"

namespace corvant::environment {

class ModuleLoader {
 public:
  virtual ~ModuleLoader() = default;
  // The loaded library, or null when it does not load.
  virtual HMODULE Load(const std::string& path) = 0;
  // A library the process has loaded already, or null; never loads one.
  virtual HMODULE FindLoaded(const std::string& name) = 0;
  // The address of an export, or null when the library has none of that name.
  virtual void* FindExport(HMODULE module, const std::string& name) = 0;
  virtual void Free(HMODULE module) = 0;
};

// The installed loader, the system's own until another is installed.
ModuleLoader& Modules();
// Installs a loader (null restores the system's) and returns the one it
// replaced; the caller keeps ownership.
ModuleLoader* SetModuleLoader(ModuleLoader* loader);

}  // namespace corvant::environment
