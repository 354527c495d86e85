#pragma once
// The byte layout of a simulation data file (SimDataFile.h), little-endian
// whatever the machine:
//
//   header   "CVSIMDAT", u32 format (2), u32 flags (0)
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

#include <cstdint>
#include <string>
#include <string_view>

#include "server/waveform/WaveformSet.h"

namespace corvant::server::simdata {

constexpr std::uint32_t kFormat = 2;
constexpr std::size_t kHeaderSize = 16;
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

std::string EncodeHeader();
// False with a reason for bytes that are not a header of the format.
bool DecodeHeader(std::string_view bytes, std::string& error);

// Appends the run's block to `out`.
void EncodeRun(std::int32_t run, const WaveformSet& waveforms, std::string& out);
// The whole block, and nothing but the block, must decode.
bool DecodeRun(std::string_view block, std::int32_t& run, WaveformSet& waveforms, std::string& error);

void EncodeIndexEntry(const IndexEntry& entry, std::string& out);
IndexEntry DecodeIndexEntry(std::string_view bytes);

std::string EncodeTrailer(const Trailer& trailer);
bool DecodeTrailer(std::string_view bytes, Trailer& trailer);

}  // namespace corvant::server::simdata
