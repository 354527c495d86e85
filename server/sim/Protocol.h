#pragma once
// The messages between the simulator pool and a worker, over the socket the
// pool hands the worker as descriptor 3.
//
// Every message is a frame: a 16-byte header (the magic "CVSW", the frame
// type as 32 bits, the payload length as 64 bits) and the payload. Numbers
// are in the machine's own byte order, since both ends are the same build on
// the same machine. Inside a payload a text is its 32-bit length and its
// bytes, a list its 32-bit count and its items, a vector of doubles its
// 64-bit length and the doubles. A reader checks every length against the
// bytes that are really there and against a bound of its own before it
// trusts it, and refuses a payload with bytes left over.
//
// The worker says Hello once it is ready, or, when its simulator cannot
// start, says why in a StartFailure and ends. A Run frame carries one or more
// runs, so that a worker with work queued is not woken once per run; the
// worker answers each run with one Result carrying the same run id, as soon
// as it is done. A run may leave out its deck, meaning the deck of the run
// before it on the same worker: a worker that keeps the circuit loaded then
// only sets what the run changes.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "server/sim/SimJob.h"
#include "server/waveform/WaveformSet.h"

namespace corvant::server {

constexpr std::uint32_t kFrameMagic = 0x57535643;  // "CVSW" in memory on a little-endian machine
constexpr std::uint32_t kProtocolVersion = 3;
constexpr std::size_t kFrameHeaderSize = 16;
// A deck and its vector list: far more than any design needs.
constexpr std::uint64_t kMaxRunPayload = std::uint64_t{64} << 20;
// A run's vectors: some million points on some dozen vectors.
constexpr std::uint64_t kMaxResultPayload = std::uint64_t{1} << 30;

enum class FrameType : std::uint32_t { Hello = 1, Run = 2, Result = 3, StartFailure = 4 };

struct Frame {
  FrameType type = FrameType::Hello;
  std::string payload;
};

// The header's type and payload length; false with a text for a wrong magic,
// an unknown type or a length above maxPayload.
bool ParseFrameHeader(const char (&header)[kFrameHeaderSize], std::uint64_t maxPayload, FrameType& type,
                      std::uint64_t& length, std::string& error);

// Frames from a byte stream that arrives in pieces. The buffer grows only
// with the bytes that arrive, never to a length a header merely claims.
class FrameReader {
 public:
  explicit FrameReader(std::uint64_t maxPayload) : maxPayload_(maxPayload) {}

  void Feed(const char* data, std::size_t size);

  enum class State { NeedMore, Ready, Malformed };
  // Ready with the next whole frame; NeedMore until one has arrived;
  // Malformed (with a text) once the stream cannot be a frame stream.
  State Next(Frame& frame, std::string& error);

 private:
  std::uint64_t maxPayload_;
  std::string buffer_;
  std::size_t offset_ = 0;
  bool broken_ = false;
};

struct HelloMessage {
  std::uint32_t version = kProtocolVersion;
  std::string simulator;  // the simulator's own name and version
};

struct RunRequest {
  std::uint64_t id = 0;
  bool sameDeck = false;  // the deck is that of the worker's run before; job.deck is empty
  SimJob job;  // its time limit is the pool's business and is not sent
};

struct RunResult {
  std::uint64_t id = 0;
  bool ok = false;
  // The worker ends after this answer: its simulator cannot go on.
  bool retiring = false;
  std::string error;
  std::vector<std::string> messages;
  WaveformSet waveforms;
  std::vector<MeasuredValue> values;  // of the job's measurements
};

class PayloadWriter;

// Builds a Run frame of several runs.
class RunFrameWriter {
 public:
  RunFrameWriter();
  ~RunFrameWriter();
  // Leaves the deck out when `sameDeck`.
  void Add(std::uint64_t id, const SimJob& job, bool sameDeck);
  std::size_t Count() const { return count_; }
  // The whole frame; the writer is empty again.
  std::string Finish();

 private:
  std::unique_ptr<PayloadWriter> writer_;
  std::size_t countAt_ = 0;
  std::uint32_t count_ = 0;
};

// Each Encode gives a whole frame; each Decode reads a payload, false when
// it is not exactly one well-formed message.
std::string EncodeHello(const HelloMessage& hello);
bool DecodeHello(std::string_view payload, HelloMessage& hello);
std::string EncodeStartFailure(std::string_view reason);
bool DecodeStartFailure(std::string_view payload, std::string& reason);
// A Run frame of one run with its deck.
std::string EncodeRunRequest(std::uint64_t id, const SimJob& job);
// The runs of a Run frame, at least one.
bool DecodeRunRequests(std::string_view payload, std::vector<RunRequest>& requests);
std::string EncodeRunResult(const RunResult& result);
bool DecodeRunResult(std::string_view payload, RunResult& result);

}  // namespace corvant::server
