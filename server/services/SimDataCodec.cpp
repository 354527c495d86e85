/*
 * Turns a simulation data file's header, run blocks, index entries and trailer into little-endian
 * bytes and back. Encoders append to a caller's string through Put and PutVector. Decoders read
 * through a Cursor that refuses any read past its block's end and keeps the first reason it
 * failed, so a chain of reads joined by && reports one error. DecodeHeader and DecodeRun fill
 * their outputs only once everything has read; DecodeTrailer writes as it goes. NewStamp draws the
 * random stamp each header carries, and StampText gives the text a profile records.
 */
#include "server/services/SimDataCodec.h"

#include <sys/random.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <limits>
#include <random>

namespace corvant::server::simdata {

namespace {

constexpr std::string_view kHeaderMagic = "CVSIMDAT";
constexpr std::string_view kTrailerMagic = "CVSIMEND";
constexpr std::size_t kKindPadding = 3;
// A vector's fixed fields: name length, complex flag, point count.
constexpr std::size_t kVectorFieldsSize = 4 + 1 + 8;

// PutDoubles and GetDoubles copy a double's memory as the file's f64, so a double must be exactly
// an 8-byte IEEE value.
static_assert(sizeof(double) == sizeof(std::uint64_t) && std::numeric_limits<double>::is_iec559);

template <class Unsigned>
Unsigned ToLittle(Unsigned value) {
  // Reversing the bytes is its own inverse, so the same call serves writing and reading. On a
  // big-endian machine, 0x01020304 becomes 0x04030201.
  if constexpr (std::endian::native == std::endian::little) {
    return value;
  } else {
    Unsigned swapped = 0;
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i) {
      swapped = static_cast<Unsigned>((swapped << 8) | ((value >> (8 * i)) & 0xFF));
    }
    return swapped;
  }
}

template <class Unsigned>
void Put(Unsigned value, std::string& out) {
  const Unsigned little = ToLittle(value);
  char bytes[sizeof(Unsigned)];
  std::memcpy(bytes, &little, sizeof bytes);
  out.append(bytes, sizeof bytes);
}

void PutDoubles(const std::vector<double>& values, std::string& out) {
  if (values.empty()) return;
  // On a little-endian machine the vector's memory already is the file's layout, so all points go
  // in with one append.
  if constexpr (std::endian::native == std::endian::little) {
    out.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(double));
  } else {
    for (double value : values) Put(std::bit_cast<std::uint64_t>(value), out);
  }
}

// The point count is taken from the real parts. The imaginary parts follow only when the vector is
// complex, and carry no count of their own.
void PutVector(const WaveformVector& vector, std::string& out) {
  Put(static_cast<std::uint32_t>(vector.name.size()), out);
  out += vector.name;
  Put(static_cast<std::uint8_t>(vector.IsComplex() ? 1 : 0), out);
  Put(static_cast<std::uint64_t>(vector.real.size()), out);
  PutDoubles(vector.real, out);
  if (vector.IsComplex()) PutDoubles(vector.imag, out);
}

// Reads from a block without ever passing its end; the first shortfall
// leaves the cursor failed with the reason.
class Cursor {
 public:
  explicit Cursor(std::string_view bytes) : bytes_(bytes) {}

  template <class Unsigned>
  bool Get(Unsigned& value, const char* what) {
    // A failed read leaves `value` untouched and moves the cursor no further.
    if (!Need(sizeof(Unsigned), what)) return false;
    Unsigned little = 0;
    std::memcpy(&little, bytes_.data() + at_, sizeof little);
    at_ += sizeof little;
    value = ToLittle(little);
    return true;
  }

  bool GetText(std::size_t length, std::string& text, const char* what) {
    if (!Need(length, what)) return false;
    text.assign(bytes_.data() + at_, length);
    at_ += length;
    return true;
  }

  // `count` doubles, refused before anything is allocated when the block
  // cannot hold them.
  bool GetDoubles(std::uint64_t count, std::vector<double>& values, const char* what) {
    // The count is compared against the bytes left, divided by 8, so that count * 8 is never
    // computed and cannot overflow. With 100 bytes left, 12 points pass and 13 are refused before
    // any resize.
    if (count > Left() / sizeof(double)) return Fail(std::string(what) + " has more points than the run holds");
    values.resize(static_cast<std::size_t>(count));
    if (values.empty()) return true;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(values.data(), bytes_.data() + at_, values.size() * sizeof(double));
      at_ += values.size() * sizeof(double);
    } else {
      for (double& value : values) {
        std::uint64_t bits = 0;
        // This cannot fail, because the count was already bounded by the bytes left.
        Get(bits, what);
        value = std::bit_cast<double>(bits);
      }
    }
    return true;
  }

  std::size_t Left() const { return bytes_.size() - at_; }
  // Only the first reason is kept, so a later failure in the same chain cannot hide the one that
  // stopped it.
  bool Fail(std::string reason) {
    if (error_.empty()) error_ = std::move(reason);
    return false;
  }
  const std::string& Error() const { return error_; }

 private:
  bool Need(std::size_t size, const char* what) {
    // Written as size <= Left() rather than at_ + size, so a huge length read from the file cannot
    // wrap around.
    return size <= Left() || Fail(std::string("it ends inside ") + what);
  }

  std::string_view bytes_;
  std::size_t at_ = 0;
  std::string error_;
};

bool GetVector(Cursor& cursor, WaveformVector& vector, const char* what) {
  std::uint32_t nameLength = 0;
  std::uint8_t complex = 0;
  std::uint64_t points = 0;
  if (!cursor.Get(nameLength, what) || !cursor.GetText(nameLength, vector.name, what) ||
      !cursor.Get(complex, what) || !cursor.Get(points, what)) {
    return false;
  }
  // The complex flag must be exactly 0 or 1. Any other value is refused before its points are
  // read.
  if (complex > 1) return cursor.Fail(std::string(what) + " is marked neither real nor complex");
  if (!cursor.GetDoubles(points, vector.real, what)) return false;
  // Cleared first, so a real vector ends with no imaginary parts even when the target already held
  // some.
  vector.imag.clear();
  return complex == 0 || cursor.GetDoubles(points, vector.imag, what);
}

}  // namespace

std::string NewStamp() {
  std::string stamp(kStampSize, '\0');
  std::size_t drawn = 0;
  // getrandom may return fewer bytes than asked for, or be interrupted. The loop keeps filling
  // until the stamp is full, and stops early only on a real error.
  while (drawn < stamp.size()) {
    const ssize_t got = ::getrandom(stamp.data() + drawn, stamp.size() - drawn, 0);
    if (got > 0) {
      drawn += static_cast<std::size_t>(got);
    } else if (got < 0 && errno != EINTR) {
      break;
    }
  }
  if (drawn == stamp.size()) return stamp;
  // A kernel without the call: the clock, the process and a count still
  // tell this file from every other.
  static std::atomic<std::uint64_t> count{0};
  std::mt19937_64 source(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                         (static_cast<std::uint64_t>(::getpid()) << 32) ^ count.fetch_add(1));
  // Each draw gives 8 bytes, and the min trims the last copy when the size is not a multiple of 8.
  // A 16-byte stamp takes two draws.
  for (std::size_t at = 0; at < stamp.size(); at += sizeof(std::uint64_t)) {
    const std::uint64_t bits = source();
    std::memcpy(stamp.data() + at, &bits, std::min(sizeof bits, stamp.size() - at));
  }
  return stamp;
}

std::string StampText(std::string_view stamp) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(2 * stamp.size());
  for (const char byte : stamp) {
    const auto value = static_cast<unsigned char>(byte);
    // Each byte becomes two digits, high nibble first: byte 0xA7 gives "a7".
    text += kDigits[value >> 4];
    text += kDigits[value & 0xF];
  }
  return text;
}

// Writes 8 magic bytes, the format, zero flags and the stamp: 32 bytes for a 16-byte stamp, which
// matches kHeaderSize.
std::string EncodeHeader(std::string_view stamp) {
  std::string out(kHeaderMagic);
  Put(kFormat, out);
  Put(std::uint32_t{0}, out);
  out += stamp;
  return out;
}

bool DecodeHeader(std::string_view bytes, Header& header, std::string& error) {
  Cursor cursor(bytes);
  std::string magic;
  std::uint32_t format = 0;
  std::uint32_t flags = 0;
  // Bytes too short to hold the magic get the same answer as wrong magic.
  if (!cursor.GetText(kHeaderMagic.size(), magic, "the header") || magic != kHeaderMagic) {
    error = "it is not a simulation data file";
    return false;
  }
  if (!cursor.Get(format, "the header") || (format != kFormat && format != kStamplessFormat)) {
    error = "its format " + std::to_string(format) + " is not one of the formats " +
            std::to_string(kStamplessFormat) + " and " + std::to_string(kFormat) + " this program reads";
    return false;
  }
  Header read;
  read.format = format;
  // The flags are read but not checked. Only format 3 carries a stamp, so a format-2 header
  // decodes with an empty stamp.
  if (!cursor.Get(flags, "the header") ||
      (format == kFormat && !cursor.GetText(kStampSize, read.stamp, "the header"))) {
    error = "it ends inside its header";
    return false;
  }
  header = std::move(read);
  return true;
}

void EncodeRun(std::int32_t run, const WaveformSet& waveforms, std::string& out) {
  // The run number is stored as the bit pattern of the signed value. DecodeRun casts it back, so a
  // negative run survives the round trip.
  Put(static_cast<std::uint32_t>(run), out);
  Put(static_cast<std::uint8_t>(waveforms.kind), out);
  out.append(kKindPadding, '\0');
  PutVector(waveforms.scale, out);
  Put(static_cast<std::uint32_t>(waveforms.vectors.size()), out);
  for (const WaveformVector& vector : waveforms.vectors) PutVector(vector, out);
}

bool DecodeRun(std::string_view block, std::int32_t& run, WaveformSet& waveforms, std::string& error) {
  Cursor cursor(block);
  std::uint32_t number = 0;
  std::uint8_t kind = 0;
  std::string padding;
  std::uint32_t count = 0;
  WaveformSet read;
  bool ok = cursor.Get(number, "its number") && cursor.Get(kind, "its kind") &&
            cursor.GetText(kKindPadding, padding, "its kind");
  // Kinds run from 0 up to OperatingPoint, and any larger byte is refused.
  if (ok && kind > static_cast<std::uint8_t>(AnalysisKind::OperatingPoint)) ok = cursor.Fail("its kind is unknown");
  ok = ok && GetVector(cursor, read.scale, "its scale") && cursor.Get(count, "its vector count");
  for (std::uint32_t v = 0; ok && v < count; ++v) {
    // Each vector takes at least its fixed fields: a count beyond that is damage, not a reason to allocate.
    if (cursor.Left() < kVectorFieldsSize) {
      ok = cursor.Fail("it holds fewer vectors than it counts");
      break;
    }
    ok = GetVector(cursor, read.vectors.emplace_back(), "a vector");
  }
  // Trailing bytes fail the decode, because the index's length for the block must match its
  // content exactly.
  if (ok && cursor.Left() != 0) ok = cursor.Fail("it has bytes after its last vector");
  if (!ok) {
    error = cursor.Error();
    return false;
  }
  run = static_cast<std::int32_t>(number);
  read.kind = static_cast<AnalysisKind>(kind);
  waveforms = std::move(read);
  return true;
}

// 4 + 8 + 8 = 20 bytes, which matches kIndexEntrySize.
void EncodeIndexEntry(const IndexEntry& entry, std::string& out) {
  Put(static_cast<std::uint32_t>(entry.run), out);
  Put(entry.offset, out);
  Put(entry.length, out);
}

// Nothing reports failure here. The caller must pass a full 20-byte slice; a shorter one leaves
// the unread fields at zero.
IndexEntry DecodeIndexEntry(std::string_view bytes) {
  Cursor cursor(bytes);
  std::uint32_t run = 0;
  IndexEntry entry;
  cursor.Get(run, "the index");
  cursor.Get(entry.offset, "the index");
  cursor.Get(entry.length, "the index");
  entry.run = static_cast<std::int32_t>(run);
  return entry;
}

// 8 + 8 + 8 magic bytes = kTrailerSize (24).
std::string EncodeTrailer(const Trailer& trailer) {
  std::string out;
  Put(trailer.indexOffset, out);
  Put(trailer.runCount, out);
  out += kTrailerMagic;
  return out;
}

// True only when all three fields read and the magic matches. On false the trailer may be partly
// overwritten.
bool DecodeTrailer(std::string_view bytes, Trailer& trailer) {
  Cursor cursor(bytes);
  std::string magic;
  return cursor.Get(trailer.indexOffset, "the trailer") && cursor.Get(trailer.runCount, "the trailer") &&
         cursor.GetText(kTrailerMagic.size(), magic, "the trailer") && magic == kTrailerMagic;
}

}  // namespace corvant::server::simdata
