#pragma once
// Resources put in front of the built-in ones for the length of a test; the
// resources that were in front before come back when it ends.

#include <initializer_list>
#include <memory>
#include <string>
#include <tuple>

#include "platform/win32/Resources.h"

namespace corvant::testing {

class PreferredResources {
 public:
  using Entry = std::tuple<const char*, const char*, std::string>;  // type, id, data
  explicit PreferredResources(std::initializer_list<Entry> entries);
  ~PreferredResources();
  PreferredResources(const PreferredResources&) = delete;
  PreferredResources& operator=(const PreferredResources&) = delete;

 private:
  std::unique_ptr<platform::ResourceModule> module_;
  const platform::ResourceModule* previous_;
};

}  // namespace corvant::testing
