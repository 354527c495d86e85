#include "server/worker/WorkerLoop.h"

#include <unistd.h>

#include <cerrno>

#include "platform/win32/FileContents.h"
#include "server/worker/RunMeasurer.h"
#include "server/worker/TestHooks.h"

namespace corvant::server {

namespace {

enum class ReadResult { Done, End, Failed };

// Reads exactly `size` bytes; End when the stream ends before the first.
ReadResult ReadExactly(int fd, char* data, std::size_t size) {
  std::size_t got = 0;
  while (got < size) {
    ssize_t n = ::read(fd, data + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n == 0 && got == 0 ? ReadResult::End : ReadResult::Failed;
    got += static_cast<std::size_t>(n);
  }
  return ReadResult::Done;
}

ReadResult ReadFrame(int fd, Frame& frame) {
  char header[kFrameHeaderSize];
  ReadResult result = ReadExactly(fd, header, sizeof header);
  if (result != ReadResult::Done) return result;
  std::uint64_t length = 0;
  std::string error;
  // The bound keeps a bad header from making the worker reserve memory it
  // has no use for.
  if (!ParseFrameHeader(header, kMaxRunPayload, frame.type, length, error)) return ReadResult::Failed;
  frame.payload.resize(static_cast<std::size_t>(length));
  if (length == 0) return ReadResult::Done;
  return ReadExactly(fd, frame.payload.data(), frame.payload.size()) == ReadResult::Done ? ReadResult::Done
                                                                                          : ReadResult::Failed;
}

}  // namespace

int RunWorkerLoop(NgspiceSession& session, const WorkerOptions& options) {
  if (!platform::WriteAll(options.socket, EncodeHello(HelloMessage{kProtocolVersion, session.Version()}))) return 2;
  RunMeasurer measurer;
  std::string lastDeck;
  bool haveDeck = false;
  std::vector<RunRequest> requests;
  for (;;) {
    Frame frame;
    ReadResult read = ReadFrame(options.socket, frame);
    if (read == ReadResult::End) return 0;
    if (read == ReadResult::Failed || frame.type != FrameType::Run || !DecodeRunRequests(frame.payload, requests))
      return 2;
    for (RunRequest& request : requests) {
      if (request.sameDeck) {
        if (!haveDeck) return 2;
        request.job.deck = lastDeck;
      } else {
        lastDeck = request.job.deck;
        haveDeck = true;
      }
      if (options.testHooks) ApplyTestHooks(request.job.deck, options.socket);
      RunResult result = session.Run(request.job);
      measurer.Measure(request.job, result);
      result.id = request.id;
      result.retiring = !session.Usable();
      // Each answer goes at once: the pool learns of every finished run,
      // and a run that never ends is the one after the last answer.
      if (!platform::WriteAll(options.socket, EncodeRunResult(result))) return 2;
      if (result.retiring) return 0;
    }
  }
}

}  // namespace corvant::server
