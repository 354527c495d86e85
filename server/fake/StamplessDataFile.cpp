/*
 * Turns a data file's bytes into the stampless format 2 layout with the same runs. After checking
 * that header, format and trailer describe one whole file, it writes a fresh header marked with
 * the stampless format, copies the body, moves every index entry's offset back by kStampSize, and
 * ends with a trailer whose index offset moved by the same amount. MakeDataFileStampless applies
 * this to a file on disk.
 */
#include "server/fake/StamplessDataFile.h"

#include "platform/win32/FileContents.h"
#include "server/services/SimDataCodec.h"

namespace corvant::server::fake {

using namespace simdata;

std::string StamplessDataFile(const std::string& bytes) {
  Header header;
  Trailer trailer;
  std::string error;
  // The index must end exactly where the trailer starts: indexOffset + runCount * kIndexEntrySize
  // + kTrailerSize equals the byte count.
  if (bytes.size() < kHeaderSize + kTrailerSize || !DecodeHeader(bytes, header, error) || header.format != kFormat ||
      !DecodeTrailer(std::string_view(bytes).substr(bytes.size() - kTrailerSize), trailer) ||
      trailer.indexOffset < kHeaderSize || trailer.indexOffset + trailer.runCount * kIndexEntrySize + kTrailerSize !=
                                               bytes.size()) {
    return {};
  }
  // Everything after the header moves up by the stamp's bytes.
  // The header of format 2: the magic, then the format, whose little-endian
  // first byte is all that differs, and the flags.
  std::string out = EncodeHeader({});
  out[8] = static_cast<char>(kStamplessFormat);
  out.append(bytes, kHeaderSize, trailer.indexOffset - kHeaderSize);
  for (std::uint64_t i = 0; i < trailer.runCount; ++i) {
    IndexEntry entry = DecodeIndexEntry(std::string_view(bytes).substr(trailer.indexOffset + i * kIndexEntrySize,
                                                                        kIndexEntrySize));
    entry.offset -= kStampSize;
    EncodeIndexEntry(entry, out);
  }
  out += EncodeTrailer({trailer.indexOffset - kStampSize, trailer.runCount});
  return out;
}

bool MakeDataFileStampless(const std::string& nativePath) {
  const std::optional<std::string> bytes = platform::ReadFileContents(nativePath, std::string::npos);
  // An unreadable file and a rejected layout both give an empty string, so the file is left as it
  // was and false comes back.
  const std::string stampless = bytes ? StamplessDataFile(*bytes) : std::string();
  return !stampless.empty() && platform::ReplaceFileContents(nativePath, stampless) == ERROR_SUCCESS;
}

}  // namespace corvant::server::fake
