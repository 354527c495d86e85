/*
 * Finds examples in the committed folder that CORVANT_COMMITTED_EXAMPLES fixes at build time, and
 * copies all or some of their files into a test's own folder.
 */
#include "platform/testing/Examples.h"

namespace corvant::testing {

namespace fs = std::filesystem;

fs::path ExampleFolder(std::string_view name) { return fs::path(CORVANT_COMMITTED_EXAMPLES) / name; }

fs::path CopyExample(std::string_view name, const fs::path& folder) {
  fs::create_directories(folder);
  // Copies the example's contents into the folder recursively; under the default options, a file
  // already there with the same name makes it throw.
  fs::copy(ExampleFolder(name), folder, fs::copy_options::recursive);
  return folder;
}

void CopyExampleFiles(std::string_view name, const fs::path& folder, std::initializer_list<std::string_view> files) {
  fs::create_directories(folder);
  // Each file keeps its relative name, and copy_file makes no folders, so a name in a subfolder
  // needs that subfolder first.
  for (std::string_view file : files) fs::copy_file(ExampleFolder(name) / file, folder / file);
}

}  // namespace corvant::testing
