/*
 * Checks the wire protocol between the server and its simulator workers. Each message is encoded
 * into a frame, pulled back out through a FrameReader, and decoded to the same fields. Decoders
 * are then fed every short prefix, a padded payload, and hand-edited counts, flags and kinds, and
 * must refuse each one. A FrameReader that has once reported a malformed stream is expected to
 * stay malformed rather than resynchronise.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "server/sim/Protocol.h"

namespace corvant::server {
namespace {

// Fills every field a result carries, including an empty message text, a vector with no values,
// and a failed value with its error text, so that empty strings and empty lists go through the
// encoding too.
RunResult SampleResult() {
  RunResult result;
  result.id = 41;
  result.ok = true;
  result.retiring = true;
  result.messages = {"Circuit: rc", ""};
  result.waveforms.kind = AnalysisKind::Ac;
  result.waveforms.scale = {"frequency", {1, 10, 100}, {}};
  result.waveforms.vectors = {{"v(out)", {1, 0.7, 0.1}, {0, -0.5, -0.3}}, {"i(v1)", {}, {}}};
  result.values = {{true, 2.5, ""}, {false, 0, "no crossing"}};
  return result;
}

// The payload of a whole frame, checked to be one frame of that type.
std::string PayloadOf(const std::string& frame, FrameType type) {
  FrameReader reader(kMaxResultPayload);
  reader.Feed(frame.data(), frame.size());
  Frame read;
  std::string error;
  EXPECT_EQ(reader.Next(read, error), FrameReader::State::Ready) << error;
  EXPECT_EQ(read.type, type);
  // NeedMore here shows that the encoded bytes held exactly one frame, with nothing left over
  // after it.
  EXPECT_EQ(reader.Next(read, error), FrameReader::State::NeedMore);
  return read.payload;
}

TEST(Protocol, MessagesSurviveTheTrip) {
  HelloMessage hello;
  ASSERT_TRUE(DecodeHello(PayloadOf(EncodeHello({kProtocolVersion, "ngspice-39"}), FrameType::Hello), hello));
  EXPECT_EQ(hello.version, kProtocolVersion);
  EXPECT_EQ(hello.simulator, "ngspice-39");

  std::string reason;
  ASSERT_TRUE(DecodeStartFailure(PayloadOf(EncodeStartFailure("no folder in /tmp"), FrameType::StartFailure), reason));
  EXPECT_EQ(reason, "no folder in /tmp");

  SimJob job;
  job.deck = "rc\nR1 a 0 1k\n.end\n";
  job.vectors = {"v(a)", "@r1[i]"};
  job.kind = AnalysisKind::Dc;
  job.scaleName = "v1";
  // The two changes cover both targets: a device change naming a property, and a parameter change
  // whose property and last text are empty. Equality of the decoded changes therefore also covers
  // empty fields.
  job.changes = {{CircuitChange::Target::Device, "r1", "resistance", "2000", "1000"},
                 {CircuitChange::Target::Parameter, "rload", "", "5e3", ""}};
  job.measurements = {"max(v(a))", ""};
  job.returnWaveforms = false;
  // Two runs in one frame, the second without its deck.
  RunFrameWriter writer;
  writer.Add(7, job, false);
  // The last argument marks the run as reusing the deck already sent. Its decoded deck must come
  // back empty, while its changes still travel in full.
  writer.Add(8, job, true);
  EXPECT_EQ(writer.Count(), 2u);
  std::vector<RunRequest> requests;
  ASSERT_TRUE(DecodeRunRequests(PayloadOf(writer.Finish(), FrameType::Run), requests));
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].id, 7u);
  EXPECT_FALSE(requests[0].sameDeck);
  EXPECT_EQ(requests[0].job.deck, job.deck);
  EXPECT_EQ(requests[0].job.vectors, job.vectors);
  EXPECT_EQ(requests[0].job.kind, AnalysisKind::Dc);
  EXPECT_EQ(requests[0].job.scaleName, "v1");
  EXPECT_EQ(requests[0].job.changes, job.changes);
  EXPECT_EQ(requests[0].job.measurements, job.measurements);
  EXPECT_FALSE(requests[0].job.returnWaveforms);
  EXPECT_EQ(requests[1].id, 8u);
  EXPECT_TRUE(requests[1].sameDeck);
  EXPECT_TRUE(requests[1].job.deck.empty());
  EXPECT_EQ(requests[1].job.changes, job.changes);

  RunResult sent = SampleResult(), got;
  ASSERT_TRUE(DecodeRunResult(PayloadOf(EncodeRunResult(sent), FrameType::Result), got));
  EXPECT_EQ(got.id, 41u);
  EXPECT_TRUE(got.ok);
  EXPECT_TRUE(got.retiring);
  EXPECT_EQ(got.messages, sent.messages);
  EXPECT_EQ(got.waveforms.kind, AnalysisKind::Ac);
  // Only the scale's real values are compared here; its name and imaginary part go unchecked.
  EXPECT_EQ(got.waveforms.scale.real, sent.waveforms.scale.real);
  ASSERT_EQ(got.waveforms.vectors.size(), 2u);
  EXPECT_EQ(got.waveforms.vectors[0].name, "v(out)");
  EXPECT_EQ(got.waveforms.vectors[0].imag, sent.waveforms.vectors[0].imag);
  EXPECT_FALSE(got.waveforms.vectors[1].IsComplex());
  ASSERT_EQ(got.values.size(), 2u);
  EXPECT_TRUE(got.values[0].ok);
  EXPECT_EQ(got.values[0].value, 2.5);
  EXPECT_EQ(got.values[1].error, "no crossing");
}

TEST(Protocol, EveryTruncatedOrPaddedPayloadIsRefused) {
  std::string payload = PayloadOf(EncodeRunResult(SampleResult()), FrameType::Result);
  // Every prefix from zero bytes up to one byte short must fail, so no field, down to the last
  // byte, may be missing. One extra zero byte must also fail, so the payload has to end exactly
  // where the data does.
  for (std::size_t length = 0; length < payload.size(); ++length) {
    RunResult result;
    EXPECT_FALSE(DecodeRunResult(std::string_view(payload).substr(0, length), result)) << length;
  }
  RunResult result;
  EXPECT_FALSE(DecodeRunResult(payload + '\0', result));
  SimJob job;
  job.deck = "deck";
  job.vectors = {"v(a)"};
  job.changes = {{CircuitChange::Target::Device, "r1", "resistance", "2000", "1000"}};
  job.measurements = {"max(v(a))"};
  // EncodeRunRequest writes a Run frame holding a single run, and the same prefix and padding
  // checks apply to its payload.
  std::string request = PayloadOf(EncodeRunRequest(1, job), FrameType::Run);
  for (std::size_t length = 0; length < request.size(); ++length) {
    std::vector<RunRequest> decoded;
    EXPECT_FALSE(DecodeRunRequests(std::string_view(request).substr(0, length), decoded)) << length;
  }
  std::vector<RunRequest> decoded;
  EXPECT_FALSE(DecodeRunRequests(request + '\0', decoded));
}

TEST(Protocol, LengthsThatCannotBeThereAreRefusedWithoutReservingThem) {
  // A result whose message list claims four billion texts.
  std::string payload = PayloadOf(EncodeRunResult(RunResult{}), FrameType::Result);
  std::uint32_t huge = 0xFFFFFFFFu;
  // For an empty result the message count starts at byte 14: 8 bytes of id, 1 byte for each of the
  // two flags, and 4 bytes for the empty error text's length.
  std::size_t countAt = 8 + 1 + 1 + 4;  // id, two flags, empty error text
  // Every byte of 0xFFFFFFFF is the same, so byte order does not matter. A count of 4,294,967,295
  // texts cannot fit in the bytes that follow, so the decoder must refuse it from the length
  // alone.
  std::memcpy(payload.data() + countAt, &huge, sizeof huge);
  RunResult result;
  EXPECT_FALSE(DecodeRunResult(payload, result));

  // A vector that claims more doubles than the payload holds.
  RunResult one;
  one.waveforms.scale = {"time", {0, 1}, {}};
  payload = PayloadOf(EncodeRunResult(one), FrameType::Result);
  std::uint64_t many = std::uint64_t{1} << 60;
  // The 8 bytes overwritten start 32 bytes (4 + 4 + 16 + 8) before the payload's end, reaching
  // back past the scale's two doubles. A count of 2^60 doubles would need 2^63 bytes, so it must
  // be refused before anything is sized to it.
  std::memcpy(payload.data() + payload.size() - 4 - 4 - 16 - 8, &many, sizeof many);
  EXPECT_FALSE(DecodeRunResult(payload, result));

  // Flags other than 0 and 1, and an analysis kind we do not know.
  payload = PayloadOf(EncodeRunResult(one), FrameType::Result);
  // Bytes 8 and 9 follow the 8-byte id and hold the two flags. A 2 in either must be refused, not
  // read as true.
  for (std::size_t flag : {8, 9}) {
    std::string bad = payload;
    bad[flag] = 2;
    EXPECT_FALSE(DecodeRunResult(bad, result)) << flag;
  }
  // After the run count (4 bytes) and the run's id (8): its kind.
  std::string request = PayloadOf(EncodeRunRequest(1, SimJob{}), FrameType::Run);
  // The enum has four kinds, so 9 names none of them.
  request[12] = 9;
  std::vector<RunRequest> decoded;
  EXPECT_FALSE(DecodeRunRequests(request, decoded));
  // A frame of no runs.
  request = PayloadOf(EncodeRunRequest(1, SimJob{}), FrameType::Run);
  // The run's bytes remain after the zeroed count, so a decoder that checks either the zero count
  // or the leftover bytes refuses this frame.
  std::memset(request.data(), 0, 4);
  EXPECT_FALSE(DecodeRunRequests(request, decoded));
}

// Feeding one byte at a time makes the reader hold partial headers and payloads across calls. The
// inner loop drains every frame that a byte completes, so the three frames must come out in stream
// order, none lost or doubled.
TEST(FrameReader, AssemblesFramesFedByteByByte) {
  std::string stream = EncodeHello({}) + EncodeRunResult(SampleResult()) + EncodeHello({});
  FrameReader reader(kMaxResultPayload);
  std::vector<FrameType> seen;
  Frame frame;
  std::string error;
  for (char byte : stream) {
    reader.Feed(&byte, 1);
    while (reader.Next(frame, error) == FrameReader::State::Ready) seen.push_back(frame.type);
  }
  EXPECT_EQ(seen, (std::vector<FrameType>{FrameType::Hello, FrameType::Result, FrameType::Hello}));
}

TEST(FrameReader, AStreamThatIsNoFrameStreamStaysBroken) {
  std::string unknownType = EncodeHello({});
  // The reader is expected to report this edit as "unknown type 9", so byte 4 is where it reads
  // the frame's type.
  unknownType[4] = 9;
  struct Case {
    std::string bytes;
    std::uint64_t limit;
    const char* says;
  } cases[] = {
      {"this is not a frame, not at all", kMaxResultPayload, "does not start as a frame"},
      {EncodeHello({}), 3, "more than the 3 allowed"},
      {unknownType, kMaxResultPayload, "unknown type 9"},
  };
  // A limit of 3 bytes is below the Hello payload's size, so that frame is refused by its declared
  // length. After each break a good frame is fed, and Next must still say Malformed.
  for (const Case& c : cases) {
    FrameReader reader(c.limit);
    reader.Feed(c.bytes.data(), c.bytes.size());
    Frame frame;
    std::string error;
    EXPECT_EQ(reader.Next(frame, error), FrameReader::State::Malformed) << c.says;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    std::string good = EncodeHello({});
    reader.Feed(good.data(), good.size());
    EXPECT_EQ(reader.Next(frame, error), FrameReader::State::Malformed) << "no resynchronising on a broken stream";
  }
}

}  // namespace
}  // namespace corvant::server
