// Feeds arbitrary bytes to the derate file parser. What it accepts must be
// a table it can use: every derate type named and of a category, its
// factors named, finite and not negative, no name twice. What it refuses
// must name a line of the text.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "server/design/SpiceText.h"
#include "server/engines/smoke/DerateFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace corvant::server;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  DerateTable table;
  int line = 0;
  std::string error;
  if (!ParseDerateText(text, table, line, error)) {
    long lines = 1 + std::count(text.begin(), text.end(), '\n');
    if (line < 1 || line > lines || error.empty()) std::abort();
    return 0;
  }
  for (const DerateType& type : table.types) {
    if (type.name.empty() || type.category.empty() || table.FindType(type.name) != &type) std::abort();
    for (const DerateFactor& factor : type.factors) {
      if (factor.key.empty() || !std::isfinite(factor.value) || factor.value < 0) std::abort();
      if (type.Find(factor.key) != &factor) std::abort();
    }
  }
  return 0;
}
