#pragma once
// The byte layout of a simulation data file (SimDataFile.h), little-endian
// whatever the machine:
//
//   header   "CVSIMDAT", u32 format (3), u32 flags (0), the file's stamp
//            (16 bytes, drawn at random for each file written)
//   runs     one block per run, in the order written, the first right after
//            the header and each right after the one before:
//              i32 run, u8 kind (0 tran, 1 ac, 2 dc, 3 op), 3 bytes 0,
//              the scale vector, u32 vector count, the vectors; a vector is
//              u32 name length, the name's bytes, u8 complex (0 or 1),
//              u64 point count, the real parts (f64 each), then the
//              imaginary parts when complex
//   index    one entry per run, in file order: i32 run, u64 offset, u64 length
//   trailer  u64 index offset, u64 run count, "CVSIMEND"
//
// The trailer gives the index, the index each run's block, so a reader
// reaches run k by two reads without decoding the runs before it. Decoding
// trusts no count: each is bounded by the bytes that are left.
//
// The stamp tells one written file from every other, whatever its runs: a
// profile records the stamps of the data files its results name, so that a
// file of another save in a data file's place is known by its first bytes,
// never by reading its runs. Format 2, the same without the stamp, was
// written before files had one; it still reads, as a file without a stamp.

#include <cstdint>
#include <string>
#include <string_view>

#include "server/waveform/WaveformSet.h"

namespace corvant::server::simdata {

constexpr std::uint32_t kFormat = 3;
constexpr std::uint32_t kStamplessFormat = 2;
constexpr std::size_t kStampSize = 16;
constexpr std::size_t kStamplessHeaderSize = 16;
constexpr std::size_t kHeaderSize = kStamplessHeaderSize + kStampSize;
constexpr std::size_t kIndexEntrySize = 20;
constexpr std::size_t kTrailerSize = 24;

struct IndexEntry {
  std::int32_t run = 0;
  std::uint64_t offset = 0;
  std::uint64_t length = 0;
};

struct Trailer {
  std::uint64_t indexOffset = 0;
  std::uint64_t runCount = 0;
};

struct Header {
  std::uint32_t format = kFormat;
  // The stamp's bytes; empty in a file of format 2.
  std::string stamp;

  std::size_t Size() const { return format == kStamplessFormat ? kStamplessHeaderSize : kHeaderSize; }
};

// A stamp no other file has: kStampSize bytes drawn at random.
std::string NewStamp();
// The stamp as a profile records it: two lower-case hexadecimal digits a byte.
std::string StampText(std::string_view stamp);

std::string EncodeHeader(std::string_view stamp);
// The header at the start of the bytes (they may go on past it). False with
// a reason for bytes that are not a header of a format this program reads.
bool DecodeHeader(std::string_view bytes, Header& header, std::string& error);

// Appends the run's block to `out`.
void EncodeRun(std::int32_t run, const WaveformSet& waveforms, std::string& out);
// The whole block, and nothing but the block, must decode.
bool DecodeRun(std::string_view block, std::int32_t& run, WaveformSet& waveforms, std::string& error);

void EncodeIndexEntry(const IndexEntry& entry, std::string& out);
IndexEntry DecodeIndexEntry(std::string_view bytes);

std::string EncodeTrailer(const Trailer& trailer);
bool DecodeTrailer(std::string_view bytes, Trailer& trailer);

}  // namespace corvant::server::simdata
