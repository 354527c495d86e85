#pragma once
// Resources put in front of the built-in ones for the length of a test.

#include <memory>
#include <string>
#include <tuple>

#include "platform/win32/Resources.h"

namespace corvant::testing {

class PreferredResources {
 public:
  using Entry = std::tuple<const char*, const char*, std::string>;  // type, id, data
  explicit PreferredResources(std::initializer_list<Entry> entries) {
    std::string bundle = "CORVANT-RESOURCES 1\n";
    for (const auto& [type, id, data] : entries) {
      bundle += std::string(type) + " " + id + " " + std::to_string(data.size()) + "\n" + data + "\n";
    }
    module_ = platform::ResourceModule::FromBytes(bundle);
    platform::SetPreferredResources(module_.get());
  }
  ~PreferredResources() { platform::SetPreferredResources(nullptr); }
  PreferredResources(const PreferredResources&) = delete;
  PreferredResources& operator=(const PreferredResources&) = delete;

 private:
  std::unique_ptr<platform::ResourceModule> module_;
};

}  // namespace corvant::testing
