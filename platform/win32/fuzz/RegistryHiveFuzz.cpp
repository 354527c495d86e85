// Arbitrary text as a registry hive file. The tree the reader loads must
// print as a text that reads back intact to the same tree; a change to an
// intact hive must leave exactly the tree and that change in the file; and a
// hive whose file holds lines the reader could not read must refuse every
// change and keep its file as it was, so that nothing in it is lost.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/testing/FuzzRequire.h"
#include "platform/testing/Sandbox.h"
#include "platform/win32/Registry.h"
#include "platform/win32/RegistryFormat.h"
#include "platform/win32/RegistryHive.h"

namespace {

using corvant::platform::registry::FormatHive;
using corvant::platform::registry::Key;
using corvant::platform::registry::ParseHive;

const std::string& HiveFile() {
  static const std::string path = (corvant::testing::PrepareFuzzProcess() / "fuzz.hive").string();
  return path;
}

// Sets one value below a key of its own through the hive, as the registry
// functions do.
void CheckChange(const std::string& text, bool intact) {
  corvant::testing::WriteFile(HiveFile(), text);
  const auto change = [](Key& root) {
    root.Make({"Software", "Fuzz"}).SetValue("Changed", REG_DWORD, {1, 2, 3, 4});
    return static_cast<LONG>(ERROR_SUCCESS);
  };
  corvant::platform::registry::Hive hive(HiveFile());
  const LONG status = hive.Modify(change);
  if (!intact) {
    CORVANT_FUZZ_REQUIRE(status == ERROR_REGISTRY_CORRUPT && corvant::testing::ReadFile(HiveFile()) == text);
    return;
  }
  CORVANT_FUZZ_REQUIRE(status == ERROR_SUCCESS);
  Key expected;
  ParseHive(text, expected);
  change(expected);
  Key saved;
  CORVANT_FUZZ_REQUIRE(ParseHive(corvant::testing::ReadFile(HiveFile()), saved) && FormatHive(saved) == FormatHive(expected));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Key root;
  const bool intact = ParseHive(text, root);
  const std::string printed = FormatHive(root);
  Key again;
  CORVANT_FUZZ_REQUIRE(ParseHive(printed, again) && FormatHive(again) == printed);
  CheckChange(text, intact);
  return 0;
}
