// Feeds arbitrary bytes to the reading of instance requests and answers, as
// a connection to the program's socket could send them.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/instance/InstanceProtocol.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto request = corvant::instance::DecodeRequest(text)) corvant::instance::EncodeRequest(*request);
  corvant::instance::DecodeAnswer(text);
  return 0;
}
