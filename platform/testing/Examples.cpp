#include "platform/testing/Examples.h"

#include <algorithm>
#include <array>

#include "platform/testing/Sandbox.h"

namespace corvant::testing {

namespace fs = std::filesystem;

namespace {
// The kinds of file an example ships; whatever else is in its folder was
// written there by a run.
bool IsExampleFile(const fs::directory_entry& entry) {
  constexpr std::array<std::string_view, 5> kinds = {".cir", ".inc", ".qxp", ".sim", ".vtl"};
  const std::string extension = entry.path().extension().string();
  return entry.is_regular_file() && std::find(kinds.begin(), kinds.end(), extension) != kinds.end();
}

fs::path ExampleDir(std::string_view name) { return SourceDir() / "examples" / name; }
}  // namespace

fs::path CopyExample(std::string_view name, const fs::path& folder) {
  fs::create_directories(folder);
  for (const fs::directory_entry& entry : fs::directory_iterator(ExampleDir(name))) {
    if (IsExampleFile(entry)) fs::copy_file(entry.path(), folder / entry.path().filename());
  }
  return folder;
}

void CopyExampleFiles(std::string_view name, const fs::path& folder, std::initializer_list<std::string_view> files) {
  fs::create_directories(folder);
  for (std::string_view file : files) fs::copy_file(ExampleDir(name) / file, folder / file);
}

}  // namespace corvant::testing
