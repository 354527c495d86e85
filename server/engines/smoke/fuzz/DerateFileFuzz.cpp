// Feeds arbitrary bytes to the derate file parser. What it accepts must be
// a table it can use: every derate type named and of a category, its
// factors named, finite and not negative, no name twice. What it refuses
// must name a line of the text. What it accepts is written back by the
// writer into a text that reads back to the same table.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "server/design/SpiceText.h"
#include "server/engines/smoke/DerateFile.h"
#include "server/engines/smoke/DerateWriter.h"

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
  std::string written;
  DerateTable again;
  if (!FormatDerateText(table, written) || !ParseDerateText(written, again, line, error)) std::abort();
  if (again.comment != table.comment || again.types.size() != table.types.size()) std::abort();
  for (std::size_t i = 0; i < table.types.size(); ++i) {
    const DerateType& a = table.types[i];
    const DerateType& b = again.types[i];
    if (a.name != b.name || a.category != b.category || a.factors.size() != b.factors.size()) std::abort();
    for (std::size_t j = 0; j < a.factors.size(); ++j) {
      if (a.factors[j].key != b.factors[j].key || a.factors[j].value != b.factors[j].value) std::abort();
    }
  }
  return 0;
}
