/*
 * Encodes and decodes the frames sent between the pool and a worker. PayloadWriter reserves a
 * zeroed header, appends each field's raw bytes, and fills in the header only in Finish, once the
 * payload length is known. PayloadReader consumes a string_view from its front and returns false
 * on any short or out-of-range field. FrameReader collects the bytes handed to Feed and uses
 * ParseFrameHeader to cut whole frames out of them. A Run frame opens with a run count that is
 * patched in after every run is added, so RunFrameWriter keeps one PayloadWriter across its Add
 * and Finish calls.
 */
#include "server/sim/Protocol.h"

#include <cstring>

namespace corvant::server {

// Named, not anonymous: RunFrameWriter holds one.
class PayloadWriter {
 public:
  // The header bytes are reserved as zeros first, so that fields are appended after them and
  // Finish can overwrite them in place.
  explicit PayloadWriter(FrameType type) : type_(type) { bytes_.resize(kFrameHeaderSize); }

  template <typename T>
  void Number(T value) {
    // Copying through a char array writes the value in the machine's own byte order and needs no
    // alignment, so T must be trivially copyable.
    char raw[sizeof value];
    std::memcpy(raw, &value, sizeof value);
    bytes_.append(raw, sizeof value);
  }
  void Text(std::string_view text) {
    Number(static_cast<std::uint32_t>(text.size()));
    bytes_.append(text);
  }
  void Texts(const std::vector<std::string>& texts) {
    Number(static_cast<std::uint32_t>(texts.size()));
    for (const std::string& text : texts) Text(text);
  }
  void Doubles(const std::vector<double>& values) {
    Number(static_cast<std::uint64_t>(values.size()));
    // The count is 64-bit, and the doubles follow as one raw block of count times eight bytes.
    if (!values.empty()) bytes_.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(double));
  }
  void Vector(const WaveformVector& vector) {
    Text(vector.name);
    // This flag tells the reader whether an imaginary vector follows the real one.
    Number(static_cast<std::uint8_t>(vector.IsComplex()));
    Doubles(vector.real);
    if (vector.IsComplex()) Doubles(vector.imag);
  }
  void Flag(bool value) { Number(static_cast<std::uint8_t>(value)); }
  // Room for a count known only later.
  std::size_t Placeholder32() {
    Number(std::uint32_t{0});
    // Returns the offset of the four zero bytes just written; in a fresh Run writer that offset is
    // 16, right after the header.
    return bytes_.size() - 4;
  }
  void Patch32(std::size_t at, std::uint32_t value) { std::memcpy(bytes_.data() + at, &value, sizeof value); }

  // The frame: its header filled in now that the length is known.
  std::string Finish() {
    std::uint32_t magic = kFrameMagic;
    auto type = static_cast<std::uint32_t>(type_);
    // The length counts only the payload: a Hello with simulator "ab" has 4 + 4 + 2 = 10 payload
    // bytes, bytes_ holds 26, and length is 10.
    std::uint64_t length = bytes_.size() - kFrameHeaderSize;
    std::memcpy(bytes_.data(), &magic, 4);
    std::memcpy(bytes_.data() + 4, &type, 4);
    std::memcpy(bytes_.data() + 8, &length, 8);
    std::string frame = std::move(bytes_);
    // Resetting to a fresh zero header makes the writer reusable, which RunFrameWriter::Finish
    // relies on.
    bytes_.assign(kFrameHeaderSize, '\0');
    return frame;
  }

 private:
  FrameType type_;
  std::string bytes_;
};

namespace {

class PayloadReader {
 public:
  explicit PayloadReader(std::string_view payload) : rest_(payload) {}

  template <typename T>
  bool Number(T& value) {
    // A short read returns false and consumes nothing.
    if (rest_.size() < sizeof value) return false;
    std::memcpy(&value, rest_.data(), sizeof value);
    rest_.remove_prefix(sizeof value);
    return true;
  }
  bool Text(std::string& text) {
    std::uint32_t length = 0;
    // The claimed length is checked against the bytes actually left, so a text can never reach
    // past the payload.
    if (!Number(length) || length > rest_.size()) return false;
    text.assign(rest_.data(), length);
    rest_.remove_prefix(length);
    return true;
  }
  bool Texts(std::vector<std::string>& texts) {
    std::uint32_t count = 0;
    // Each text takes at least its length's four bytes.
    if (!Number(count) || count > rest_.size() / 4) return false;
    // The count check above bounds this resize by the bytes left, so a huge claimed count cannot
    // cause a large allocation.
    texts.resize(count);
    for (std::string& text : texts) {
      if (!Text(text)) return false;
    }
    return true;
  }
  bool Doubles(std::vector<double>& values) {
    std::uint64_t count = 0;
    // With 24 bytes left, at most 3 doubles are accepted; the bound is checked before the resize
    // allocates anything.
    if (!Number(count) || count > rest_.size() / sizeof(double)) return false;
    values.resize(static_cast<std::size_t>(count));
    if (count > 0) std::memcpy(values.data(), rest_.data(), values.size() * sizeof(double));
    rest_.remove_prefix(values.size() * sizeof(double));
    return true;
  }
  bool Vector(WaveformVector& vector) {
    std::uint8_t complex = 0;
    if (!Text(vector.name) || !Number(complex) || complex > 1 || !Doubles(vector.real)) return false;
    if (!complex) return true;
    // A complex vector must have exactly as many imaginary points as real ones, and at least one.
    return Doubles(vector.imag) && vector.imag.size() == vector.real.size() && !vector.imag.empty();
  }
  bool Flag(bool& value) {
    std::uint8_t raw = 0;
    if (!Number(raw) || raw > 1) return false;
    value = raw == 1;
    return true;
  }
  bool Kind(AnalysisKind& kind) {
    std::uint32_t value = 0;
    // Any value from zero up to OperatingPoint's value is accepted.
    if (!Number(value) || value > static_cast<std::uint32_t>(AnalysisKind::OperatingPoint)) return false;
    kind = static_cast<AnalysisKind>(value);
    return true;
  }
  bool AtEnd() const { return rest_.empty(); }
  std::size_t Left() const { return rest_.size(); }

 private:
  std::string_view rest_;
};

}  // namespace

bool ParseFrameHeader(const char (&header)[kFrameHeaderSize], std::uint64_t maxPayload, FrameType& type,
                      std::uint64_t& length, std::string& error) {
  std::uint32_t magic = 0, kind = 0;
  std::memcpy(&magic, header, 4);
  std::memcpy(&kind, header + 4, 4);
  std::memcpy(&length, header + 8, 8);
  // The checks run in order: magic first, then the type range from Hello to StartFailure, then the
  // length against maxPayload.
  if (magic != kFrameMagic) {
    error = "a message does not start as a frame";
    return false;
  }
  if (kind < static_cast<std::uint32_t>(FrameType::Hello) ||
      kind > static_cast<std::uint32_t>(FrameType::StartFailure)) {
    error = "a frame of unknown type " + std::to_string(kind);
    return false;
  }
  if (length > maxPayload) {
    error = "a frame claims " + std::to_string(length) + " bytes, more than the " + std::to_string(maxPayload) +
            " allowed";
    return false;
  }
  type = static_cast<FrameType>(kind);
  return true;
}

void FrameReader::Feed(const char* data, std::size_t size) {
  // Drop what earlier frames used before the buffer grows.
  if (offset_ > 0 && offset_ >= buffer_.size() / 2) {
    buffer_.erase(0, offset_);
    offset_ = 0;
  }
  buffer_.append(data, size);
}

FrameReader::State FrameReader::Next(Frame& frame, std::string& error) {
  // After one malformed header, every later call fails too, since the reader no longer knows where
  // the next frame begins.
  if (broken_) {
    error = "the stream is already broken";
    return State::Malformed;
  }
  std::size_t available = buffer_.size() - offset_;
  if (available < kFrameHeaderSize) return State::NeedMore;
  char header[kFrameHeaderSize];
  std::memcpy(header, buffer_.data() + offset_, kFrameHeaderSize);
  FrameType type{};
  std::uint64_t length = 0;
  if (!ParseFrameHeader(header, maxPayload_, type, length, error)) {
    broken_ = true;
    return State::Malformed;
  }
  // The header is left unconsumed until the whole payload has arrived, so the next call parses it
  // again.
  if (available - kFrameHeaderSize < length) return State::NeedMore;
  frame.type = type;
  frame.payload.assign(buffer_.data() + offset_ + kFrameHeaderSize, static_cast<std::size_t>(length));
  // The consumed bytes stay in the buffer until a later Feed compacts it.
  offset_ += kFrameHeaderSize + static_cast<std::size_t>(length);
  return State::Ready;
}

std::string EncodeHello(const HelloMessage& hello) {
  PayloadWriter writer(FrameType::Hello);
  writer.Number(hello.version);
  writer.Text(hello.simulator);
  return writer.Finish();
}

bool DecodeHello(std::string_view payload, HelloMessage& hello) {
  PayloadReader reader(payload);
  return reader.Number(hello.version) && reader.Text(hello.simulator) && reader.AtEnd();
}

std::string EncodeStartFailure(std::string_view reason) {
  PayloadWriter writer(FrameType::StartFailure);
  writer.Text(reason);
  return writer.Finish();
}

bool DecodeStartFailure(std::string_view payload, std::string& reason) {
  PayloadReader reader(payload);
  return reader.Text(reason) && reader.AtEnd();
}

namespace {

// The fields are written in exactly the order ReadRun reads them; changing one side means changing
// both.
void WriteRun(PayloadWriter& writer, std::uint64_t id, const SimJob& job, bool sameDeck) {
  writer.Number(id);
  writer.Number(static_cast<std::uint32_t>(job.kind));
  writer.Text(job.scaleName);
  writer.Flag(sameDeck);
  // When sameDeck is true the deck text is left out, and the reader then leaves job.deck empty.
  if (!sameDeck) writer.Text(job.deck);
  writer.Number(static_cast<std::uint32_t>(job.changes.size()));
  for (const CircuitChange& change : job.changes) {
    writer.Number(static_cast<std::uint8_t>(change.target));
    writer.Text(change.name);
    writer.Text(change.parameter);
    writer.Text(change.value);
    writer.Text(change.restore);
  }
  writer.Texts(job.vectors);
  writer.Texts(job.measurements);
  writer.Flag(job.returnWaveforms);
}

bool ReadRun(PayloadReader& reader, RunRequest& request) {
  SimJob& job = request.job;
  if (!reader.Number(request.id) || !reader.Kind(job.kind) || !reader.Text(job.scaleName) ||
      !reader.Flag(request.sameDeck) || (!request.sameDeck && !reader.Text(job.deck)))
    return false;
  std::uint32_t changes = 0;
  // Each change takes at least its target and four lengths.
  if (!reader.Number(changes) || changes > reader.Left() / 17) return false;
  job.changes.resize(changes);
  for (CircuitChange& change : job.changes) {
    std::uint8_t target = 0;
    // The target is range-checked before the cast, so only values up to Parameter become a
    // CircuitChange::Target.
    if (!reader.Number(target) || target > static_cast<std::uint8_t>(CircuitChange::Target::Parameter) ||
        !reader.Text(change.name) || !reader.Text(change.parameter) || !reader.Text(change.value) ||
        !reader.Text(change.restore))
      return false;
    change.target = static_cast<CircuitChange::Target>(target);
  }
  return reader.Texts(job.vectors) && reader.Texts(job.measurements) && reader.Flag(job.returnWaveforms);
}

}  // namespace

RunFrameWriter::RunFrameWriter() : writer_(std::make_unique<PayloadWriter>(FrameType::Run)) {
  // The count placeholder lands at offset 16, right after the header.
  countAt_ = writer_->Placeholder32();
}

RunFrameWriter::~RunFrameWriter() = default;

void RunFrameWriter::Add(std::uint64_t id, const SimJob& job, bool sameDeck) {
  WriteRun(*writer_, id, job, sameDeck);
  ++count_;
}

std::string RunFrameWriter::Finish() {
  // The count is patched before PayloadWriter::Finish moves the bytes out; a new placeholder is
  // then reserved so that the next round of Add calls starts a fresh frame.
  writer_->Patch32(countAt_, count_);
  count_ = 0;
  std::string frame = writer_->Finish();
  countAt_ = writer_->Placeholder32();
  return frame;
}

std::string EncodeRunRequest(std::uint64_t id, const SimJob& job) {
  RunFrameWriter writer;
  writer.Add(id, job, false);
  return writer.Finish();
}

bool DecodeRunRequests(std::string_view payload, std::vector<RunRequest>& requests) {
  PayloadReader reader(payload);
  std::uint32_t count = 0;
  // Each run takes far more than 16 bytes.
  if (!reader.Number(count) || count == 0 || count > payload.size() / 16) return false;
  requests.clear();
  requests.resize(count);
  for (RunRequest& request : requests) {
    if (!ReadRun(reader, request)) return false;
  }
  return reader.AtEnd();
}

std::string EncodeRunResult(const RunResult& result) {
  PayloadWriter writer(FrameType::Result);
  writer.Number(result.id);
  writer.Number(static_cast<std::uint8_t>(result.ok));
  writer.Number(static_cast<std::uint8_t>(result.retiring));
  writer.Text(result.error);
  writer.Texts(result.messages);
  writer.Number(static_cast<std::uint32_t>(result.waveforms.kind));
  writer.Vector(result.waveforms.scale);
  writer.Number(static_cast<std::uint32_t>(result.waveforms.vectors.size()));
  for (const WaveformVector& vector : result.waveforms.vectors) writer.Vector(vector);
  writer.Number(static_cast<std::uint32_t>(result.values.size()));
  for (const MeasuredValue& value : result.values) {
    writer.Flag(value.ok);
    writer.Number(value.value);
    writer.Text(value.error);
  }
  return writer.Finish();
}

bool DecodeRunResult(std::string_view payload, RunResult& result) {
  PayloadReader reader(payload);
  std::uint8_t ok = 0, retiring = 0;
  std::uint32_t count = 0;
  // The fields are read in the order EncodeRunResult writes them, and each flag byte must be 0 or
  // 1.
  if (!reader.Number(result.id) || !reader.Number(ok) || ok > 1 || !reader.Number(retiring) || retiring > 1 ||
      !reader.Text(result.error) ||
      !reader.Texts(result.messages) || !reader.Kind(result.waveforms.kind) || !reader.Vector(result.waveforms.scale) ||
      !reader.Number(count))
    return false;
  result.ok = ok == 1;
  result.retiring = retiring == 1;
  // Each vector takes at least its name's length, its flag and its length.
  if (count > payload.size() / 13) return false;
  result.waveforms.vectors.resize(count);
  for (WaveformVector& vector : result.waveforms.vectors) {
    if (!reader.Vector(vector)) return false;
  }
  std::uint32_t values = 0;
  // Each value takes at least its flag, its number and its text's length.
  if (!reader.Number(values) || values > reader.Left() / 13) return false;
  result.values.resize(values);
  for (MeasuredValue& value : result.values) {
    if (!reader.Flag(value.ok) || !reader.Number(value.value) || !reader.Text(value.error)) return false;
  }
  // Bytes left over after the last value make the whole result invalid.
  return reader.AtEnd();
}

}  // namespace corvant::server
