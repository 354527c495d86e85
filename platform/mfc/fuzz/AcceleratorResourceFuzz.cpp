// Arbitrary text as a key table (resources/accelerator/<id>.txt), as a
// localised resource bundle may bring one. A table that reads, written back
// with the keys spelled as menus show them, must read again to the same
// entries; one that does not read must say why, by line where a line is at
// fault.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/mfc/AcceleratorResource.h"
#include "platform/mfc/fuzz/ResourceWriting.h"
#include "platform/testing/FuzzRequire.h"

namespace {


std::vector<ACCEL> Entries(HACCEL table) {
  std::vector<ACCEL> entries(static_cast<std::size_t>(CopyAcceleratorTable(table, nullptr, 0)));
  CopyAcceleratorTable(table, entries.data(), static_cast<int>(entries.size()));
  return entries;
}

std::string Written(const std::vector<ACCEL>& entries) {
  std::string text = "# written again\n";
  for (const ACCEL& entry : entries)
    text += "key " + corvant::platform::AcceleratorKeyText(entry) + " " + std::to_string(entry.cmd) + "\n";
  return text;
}

bool Same(const ACCEL& a, const ACCEL& b) { return a.fVirt == b.fVirt && a.key == b.key && a.cmd == b.cmd; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  HACCEL table = corvant::mfc::ParseAcceleratorText(text, &error);
  if (!table) {
    if (error != "the table has no keys") corvant::mfc::fuzz::RequireLineError(text, error);
    return 0;
  }
  const std::vector<ACCEL> entries = Entries(table);
  DestroyAcceleratorTable(table);
  HACCEL again = corvant::mfc::ParseAcceleratorText(Written(entries), &error);
  CORVANT_FUZZ_REQUIRE(again != nullptr);
  const std::vector<ACCEL> read = Entries(again);
  DestroyAcceleratorTable(again);
  CORVANT_FUZZ_REQUIRE(read.size() == entries.size() && std::equal(read.begin(), read.end(), entries.begin(), Same));
  return 0;
}
