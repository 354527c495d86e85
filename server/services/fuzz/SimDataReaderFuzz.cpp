// Feeds arbitrary bytes to the simulation data reader. It must refuse what is
// not a whole file without reading past the bytes or allocating from a count
// it did not check; a run it gives has every imaginary part as long as its
// real part, and the number its index names.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "server/services/SimDataFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace corvant::server;
  SimDataReader reader;
  std::string error;
  if (!reader.OpenBytes(std::string(reinterpret_cast<const char*>(data), size), "fuzz.dat", error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (reader.RunNumbers().size() != reader.RunCount()) std::abort();
  for (std::size_t i = 0; i < reader.RunCount(); ++i) {
    SimDataRun run;
    if (!reader.ReadRun(i, run, error)) continue;
    for (const WaveformVector& vector : run.waveforms.vectors) {
      if (vector.IsComplex() && vector.imag.size() != vector.real.size()) std::abort();
    }
    if (run.run != reader.RunNumbers()[i]) std::abort();
  }
  return 0;
}
