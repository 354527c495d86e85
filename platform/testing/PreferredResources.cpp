/*
 * Builds a resource bundle in memory from the test's entries and makes it the preferred resource
 * module until destruction, when the module that was preferred before is put back.
 */
#include "platform/testing/PreferredResources.h"

#include <gtest/gtest.h>

namespace corvant::testing {

PreferredResources::PreferredResources(std::initializer_list<Entry> entries)
    : previous_(platform::PreferredResources()) {
  std::string bundle = "CORVANT-RESOURCES 1\n";
  for (const auto& [type, id, data] : entries) {
    // Each entry becomes a header line "type id size", then the data, then a newline; for example
    // ("TEXT", "7", "hi") gives "TEXT 7 2\nhi\n".
    bundle += std::string(type) + " " + id + " " + std::to_string(data.size()) + "\n" + data + "\n";
  }
  std::string error;
  module_ = platform::ResourceModule::FromBytes(bundle, &error);
  EXPECT_TRUE(module_) << "the test's resources are not well formed: " << error;
  platform::SetPreferredResources(module_.get());
}

PreferredResources::~PreferredResources() { platform::SetPreferredResources(previous_); }

}  // namespace corvant::testing
