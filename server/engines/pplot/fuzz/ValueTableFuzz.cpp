// Feeds the sweep table reader with arbitrary text; what it reads must be
// written back to a table that reads as the same columns (runs without a
// value as missing ones).

#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "montecarlo/stats/RunValues.h"
#include "server/engines/pplot/files/ValueTable.h"

using namespace corvant::server;

namespace {

// What a column reads back as once written: its values up to the last one a
// run gave, each run without a value as the missing marker.
std::vector<double> Written(const std::vector<double>& values) {
  std::vector<double> kept(values);
  while (!kept.empty() && !corvant::montecarlo::IsValidRunValue(kept.back())) kept.pop_back();
  for (double& value : kept) {
    if (!corvant::montecarlo::IsValidRunValue(value)) value = FLT_MIN;
  }
  return kept;
}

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
    if (again[c].fullName != columns[c].fullName || again[c].values != Written(columns[c].values)) std::abort();
  }
  return 0;
}
