/*
 * Implements the loader interface with dlopen, dlsym and dlclose, and keeps one process-wide
 * pointer to an installed replacement. Modules() checks that pointer on every call and falls back
 * to a function-local system loader. SetModuleLoader swaps the pointer and returns the previous
 * one, so a test can put back what it replaced.
 */
#include "environment/ModuleLoader.h"

#include <dlfcn.h>

#include "platform/win32/PathName.h"

namespace corvant::environment {

namespace {

class SystemModuleLoader : public ModuleLoader {
 public:
  HMODULE Load(const std::string& path) override {
    // RTLD_NOW resolves every symbol at load, so a library with unresolved symbols fails here and
    // gives null. RTLD_LOCAL keeps its symbols from resolving other libraries' references.
    return static_cast<HMODULE>(::dlopen(platform::ToNativePath(path).c_str(), RTLD_NOW | RTLD_LOCAL));
  }
  HMODULE FindLoaded(const std::string& name) override {
    void* module = ::dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD);
    // RTLD_NOLOAD still counts a reference; give it back, the library stays
    // loaded for whoever loaded it first.
    if (module) ::dlclose(module);
    return static_cast<HMODULE>(module);
  }
  void* FindExport(HMODULE module, const std::string& name) override {
    // A null module gives null rather than being passed to dlsym.
    return module ? ::dlsym(module, name.c_str()) : nullptr;
  }
  void Free(HMODULE module) override {
    if (module) ::dlclose(module);
  }
};

SystemModuleLoader& SystemLoader() {
  static SystemModuleLoader loader;
  return loader;
}

ModuleLoader*& Installed() {
  static ModuleLoader* loader = nullptr;
  return loader;
}

}  // namespace

ModuleLoader& Modules() { return Installed() ? *Installed() : SystemLoader(); }

ModuleLoader* SetModuleLoader(ModuleLoader* loader) {
  ModuleLoader* previous = Installed();
  Installed() = loader;
  return previous;
}

}  // namespace corvant::environment
