// Arbitrary text as a key table (resources/accelerator/<id>.txt), as a
// localised resource bundle may bring one. A table that reads, written back
// with the keys spelled as menus show them, must read again to the same
// entries; one that does not read must say why, by line where a line is at
// fault.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/mfc/AcceleratorResource.h"
#include "platform/mfc/fuzz/ResourceWriting.h"

namespace {

std::string Written(HACCEL table) {
  std::vector<ACCEL> entries(static_cast<std::size_t>(CopyAcceleratorTable(table, nullptr, 0)));
  CopyAcceleratorTable(table, entries.data(), static_cast<int>(entries.size()));
  std::string text = "# written again\n";
  for (const ACCEL& entry : entries)
    text += "key " + corvant::platform::AcceleratorKeyText(entry) + " " + std::to_string(entry.cmd) + "\n";
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto read = [](std::string_view text, std::string& written, std::string& error) {
    HACCEL table = corvant::mfc::ParseAcceleratorText(text, &error);
    if (!table) return false;
    written = Written(table);
    DestroyAcceleratorTable(table);
    return true;
  };
  corvant::mfc::fuzz::CheckRoundTrip(std::string_view(reinterpret_cast<const char*>(data), size), read,
                                     {"the table has no keys"});
  return 0;
}
