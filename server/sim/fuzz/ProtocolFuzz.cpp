// Feeds the pool's frame reader and the message decoders with arbitrary
// bytes, as a misbehaving worker could send them: whole, and in two pieces
// cut where the first byte says.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "server/sim/Protocol.h"

using namespace corvant::server;

namespace {

void Decode(const Frame& frame) {
  HelloMessage hello;
  std::vector<RunRequest> requests;
  RunResult result;
  std::string reason;
  switch (frame.type) {
    case FrameType::Hello: DecodeHello(frame.payload, hello); break;
    case FrameType::Run: DecodeRunRequests(frame.payload, requests); break;
    case FrameType::Result: DecodeRunResult(frame.payload, result); break;
    case FrameType::StartFailure: DecodeStartFailure(frame.payload, reason); break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  HelloMessage hello;
  std::vector<RunRequest> requests;
  RunResult result;
  std::string reason;
  DecodeHello(bytes, hello);
  DecodeRunRequests(bytes, requests);
  DecodeRunResult(bytes, result);
  DecodeStartFailure(bytes, reason);

  FrameReader reader(1u << 20);
  std::size_t cut = size > 0 ? data[0] % (size + 1) : 0;
  Frame frame;
  std::string error;
  for (std::string_view piece : {bytes.substr(0, cut), bytes.substr(cut)}) {
    reader.Feed(piece.data(), piece.size());
    while (reader.Next(frame, error) == FrameReader::State::Ready) Decode(frame);
  }
  return 0;
}
