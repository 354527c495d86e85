// Feeds arbitrary bytes to the discrete table reader. What it accepts must
// give, for any range, values inside the range, ascending, each once.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/engines/optimizer/space/DiscreteTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using corvant::server::opt::DiscreteTable;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  DiscreteTable table;
  std::string error;
  if (!table.Parse(text, error)) return 0;
  for (auto [min, max] : {std::pair{1e3, 1e5}, std::pair{-1.0, 1.0}, std::pair{1e-12, 1e-9}, std::pair{0.0, 1e30}}) {
    std::vector<double> values = table.ValuesWithin(min, max);
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (values[i] < min || values[i] > max || (i > 0 && values[i] <= values[i - 1])) std::abort();
    }
  }
  return 0;
}
