#pragma once
// A module loader for tests: it knows the libraries a test gives it, with
// their exports, records every load and counts the libraries still loaded.

#include <map>
#include <string>
#include <vector>

#include "environment/ModuleLoader.h"

namespace corvant::environment::testing {

class FakeModuleLoader : public ModuleLoader {
 public:
  using Exports = std::map<std::string, void*>;

  FakeModuleLoader() : previous_(SetModuleLoader(this)) {}
  ~FakeModuleLoader() override { SetModuleLoader(previous_); }
  FakeModuleLoader(const FakeModuleLoader&) = delete;
  FakeModuleLoader& operator=(const FakeModuleLoader&) = delete;

  // A library that loads from path.
  void Add(const std::string& path, Exports exports = {}) { libraries_[path] = {std::move(exports), false}; }
  // A library the process has loaded already, under its name.
  void AddResident(const std::string& name, Exports exports = {}) { libraries_[name] = {std::move(exports), true}; }

  const std::vector<std::string>& Loaded() const { return loaded_; }
  int OpenCount() const { return open_; }

  HMODULE Load(const std::string& path) override {
    loaded_.push_back(path);
    auto found = libraries_.find(path);
    if (found == libraries_.end() || found->second.resident) return nullptr;
    ++open_;
    return Handle(found->second);
  }
  HMODULE FindLoaded(const std::string& name) override {
    auto found = libraries_.find(name);
    return found != libraries_.end() && found->second.resident ? Handle(found->second) : nullptr;
  }
  void* FindExport(HMODULE module, const std::string& name) override {
    const auto& exports = reinterpret_cast<Library*>(module)->exports;
    auto found = exports.find(name);
    return found == exports.end() ? nullptr : found->second;
  }
  void Free(HMODULE) override { --open_; }

 private:
  struct Library {
    Exports exports;
    bool resident = false;
  };
  static HMODULE Handle(Library& library) { return reinterpret_cast<HMODULE>(&library); }

  std::map<std::string, Library> libraries_;
  std::vector<std::string> loaded_;
  int open_ = 0;
  ModuleLoader* previous_;
};

// An export for the fake: any function, as the loader hands out addresses.
template <typename Function>
void* ExportOf(Function* function) {
  return reinterpret_cast<void*>(function);
}

}  // namespace corvant::environment::testing
