// Reads arbitrary text as a definitions file's stored measurements, adds one
// and writes the file back; the measurements must read back as they were
// written.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "measure/defs/MeasurementListFile.h"
#include "platform/win32/TempFile.h"

namespace {

std::vector<MeasData> ReadAll(CMeasurementListFile& file) {
  std::vector<MeasData> measurements;
  file.SetAnalysisType(CMeasurementListFile::kAllKinds);
  if (file.GetMeasurements(measurements) != 0) std::abort();
  return measurements;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // In the process's private folder, removed when it exits.
  static const std::string path = corvant::platform::CreateExclusiveTempFile("fuzz", ".vtl");
  if (path.empty()) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;

  CMeasurementListFile file;
  file.SetPath(path);
  std::vector<MeasData> original = ReadAll(file);
  file.SetAnalysisType(size % 3);
  file.AddMeasurement("max(v(out))", size % 2 == 0);
  std::vector<MeasData> written = ReadAll(file);
  if (file.Save() != 0) return 0;
  if (ReadAll(file) != written) std::abort();
  if (written.size() < original.size()) std::abort();
  return 0;
}
