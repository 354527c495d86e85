// Arbitrary text as a string table, alone and as the one entry of a resource
// bundle, the way a localised bundle brings its texts. A table that reads
// must, written back with the format's escapes, read again to the same
// texts; the bundle around it must be accepted exactly when the table is,
// give back the entry's bytes unchanged and give each text by its number.
// The bytes as a bundle of their own must be read or refused, nothing else.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/testing/FuzzRequire.h"
#include "platform/testing/FuzzText.h"
#include "platform/win32/Resources.h"

namespace {

using corvant::platform::ParseStringTable;
using corvant::platform::ResourceModule;
using Table = std::unordered_map<UINT, std::string>;

std::string Written(const Table& table) {
  std::string text = "# written again\n";
  for (const auto& [id, value] : table)
    text += std::to_string(id) + " \"" + corvant::testing::CEscaped(value, "\n\t\r\"\\") + "\"\n";
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ResourceModule::FromBytes(text);

  Table table;
  std::string error;
  const bool read = ParseStringTable(text, table, &error);
  CORVANT_FUZZ_REQUIRE(read || !error.empty());
  if (read) {
    Table again;
    CORVANT_FUZZ_REQUIRE(ParseStringTable(Written(table), again, nullptr) && again == table);
  }

  const std::string bundle =
      "CORVANT-RESOURCES 1\nstringtable 0012 " + std::to_string(size) + "\n" + std::string(text) + "\n";
  const auto module = ResourceModule::FromBytes(bundle);
  CORVANT_FUZZ_REQUIRE(static_cast<bool>(module) == read);
  if (module) {
    const std::string* entry = module->Find(RT_STRING, 12);
    CORVANT_FUZZ_REQUIRE(entry && *entry == text);
    for (const auto& [id, value] : table) CORVANT_FUZZ_REQUIRE(module->String(id) == value);
  }
  return 0;
}
