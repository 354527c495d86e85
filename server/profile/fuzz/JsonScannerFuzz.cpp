// Feeds arbitrary bytes to the JSON scanner beside the JSON library's own
// reader: a text the scanner reads itself, the library takes too, to the
// same events.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "server/profile/JsonScanner.h"
#include "server/profile/tests/JsonEventsRecorder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace corvant::server;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  testing::JsonEventsRecorder scanned, library;
  if (ScanJson(text, scanned) != JsonScan::kRead) return 0;
  if (!Json::sax_parse(text, &library) || scanned.events != library.events) std::abort();
  return 0;
}
