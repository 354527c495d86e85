// Feeds the sweep table reader with arbitrary text; what it reads must be
// written back to a table that reads as the same columns.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "server/engines/pplot/files/ValueTable.h"

using namespace corvant::server;

namespace {

bool SameValue(double a, double b) { return a == b || (a != a && b != b); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<RunValues> columns;
  std::string error;
  if (!pplot::ParseValueTable(text, columns, error)) return 0;
  std::vector<RunValues> again;
  if (!pplot::ParseValueTable(pplot::FormatValueTable({"again"}, columns), again, error)) std::abort();
  if (again.size() != columns.size()) std::abort();
  for (std::size_t c = 0; c < columns.size(); ++c) {
    if (again[c].fullName != columns[c].fullName || again[c].values.size() != columns[c].values.size()) std::abort();
    for (std::size_t i = 0; i < columns[c].values.size(); ++i) {
      if (!SameValue(again[c].values[i], columns[c].values[i])) std::abort();
    }
  }
  return 0;
}
