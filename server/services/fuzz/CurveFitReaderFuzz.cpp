// Feeds arbitrary bytes to the curve-fit reference reader as each of the
// three file kinds. What it accepts must be a table: every column as long
// as the others, and at least the sweep and one waveform.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "server/services/CurveFitReference.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace corvant::server;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const char* name : {"ref.csv", "ref.txt", "ref.mdp"}) {
    CurveFitReference reference;
    std::string error;
    if (!ParseCurveFitReference(text, name, reference, error)) continue;
    if (reference.headings.size() < 2 || reference.columns.size() != reference.headings.size()) std::abort();
    for (const auto& column : reference.columns) {
      if (column.size() != reference.columns.front().size()) std::abort();
    }
  }
  return 0;
}
