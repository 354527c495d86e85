/*
 * Writes simulation data files and reads them back. SimDataWriter builds a file under a temporary
 * name beside its target: Begin buffers the stamped header, Append encodes runs into a pending
 * buffer and records their offsets, CopyRunsBefore may first carry runs over from an older file,
 * and Commit adds the index and trailer, syncs and renames the file into place. SimDataReader
 * opens a file or in-memory bytes, checks the header, trailer and index against the file's size,
 * and then decodes single runs on demand. The free functions read every run, read only a file's
 * stamp, or name a file's live companion.
 */
#include "server/services/SimDataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/win32/LastError.h"
#include "platform/win32/OwnFile.h"

namespace corvant::server {

namespace {

using namespace simdata;

// The text of the failed call, its code left as the last error.
std::string SystemError(const std::string& path) {
  // errno is saved first, because the calls that follow may change it.
  const int error = errno;
  SetLastError(platform::Win32ErrorFromErrno(error));
  return path + ": " + std::strerror(error);
}

// The steps hold no state: every plain writer shares them.
platform::ReplaceSteps& PlainSteps() {
  static platform::ReplaceSteps steps;
  return steps;
}

}  // namespace

SimDataWriter::SimDataWriter() : steps_(PlainSteps()) {}

SimDataWriter::~SimDataWriter() { Abandon(); }

// Does nothing without an open temporary, so calling it after Commit, which has already set fd_ to
// -1, never removes the renamed file.
void SimDataWriter::Abandon() {
  if (fd_ < 0) return;
  steps_.Close(fd_);
  ::unlink(temporary_.c_str());
  fd_ = -1;
  pending_.clear();
}

std::string SimDataWriter::Folder() const {
  const std::filesystem::path folder = std::filesystem::path(target_).parent_path();
  // A bare file name has an empty parent, and "." stands for the current folder.
  return folder.empty() ? "." : folder.string();
}

std::string SimDataWriter::TemporaryPrefix() const {
  // For "out/tran.sim" the prefix is ".tran.sim.". The temporary is made in the target's own
  // folder, so the final rename happens within that folder.
  return "." + std::filesystem::path(target_).filename().string() + ".";
}

bool SimDataWriter::Begin(const std::string& nativePath, std::string& error, const std::string& accessOf) {
  // Any earlier unfinished file is discarded, and its runs are dropped from the index.
  Abandon();
  target_ = nativePath;
  index_.clear();
  if (const DWORD problem = platform::OwnFilePlaceProblem(nativePath); problem != ERROR_SUCCESS) {
    SetLastError(problem);
    error = "The data file " + nativePath + " cannot be written: " + platform::FileErrorText(problem);
    return false;
  }
  fd_ = steps_.CreateTemporary(Folder(), TemporaryPrefix(), temporary_);
  if (fd_ < 0) {
    error = "Cannot create a data file beside " + nativePath + ": " + platform::FileErrorText(GetLastError());
    return false;
  }
  // A failure to take over the other file's access is ignored; the data is still written.
  if (!accessOf.empty()) (void)platform::TakeAccessOf(fd_, accessOf);
  stamp_ = NewStamp();
  // The header is only buffered here, and reaches the file with the first flush. offset_ counts
  // buffered bytes too, so after Begin it is 32.
  pending_ = EncodeHeader(stamp_);
  offset_ = pending_.size();
  return true;
}

bool SimDataWriter::NotBegun(std::string& error) const {
  // True both before Begin and after Commit or a failed flush, since each of these leaves fd_ at
  // -1.
  if (fd_ >= 0) return false;
  error = "The data file " + target_ + " was not begun";
  return true;
}

bool SimDataWriter::Flush(std::string& error) {
  if (steps_.Write(fd_, pending_)) {
    pending_.clear();
    return true;
  }
  // Named by the file the user knows, not by its temporary.
  error = SystemError(target_);
  // A failed write discards the whole temporary, so every later Append or Commit reports that the
  // file was not begun.
  Abandon();
  return false;
}

bool SimDataWriter::Append(int run, const WaveformSet& waveforms, std::string& error) {
  if (NotBegun(error)) return false;
  const std::size_t start = pending_.size();
  EncodeRun(run, waveforms, pending_);
  const std::uint64_t size = pending_.size() - start;
  // The offset is where the block will sit in the file once the buffer is written. With a 32-byte
  // header, a first block of 100 bytes gets {run, 32, 100}, and offset_ becomes 132.
  index_.push_back({run, offset_, size});
  offset_ += size;
  // Runs collect in memory until the buffer reaches kWriteBlock; only then is it written.
  return pending_.size() < kWriteBlock || Flush(error);
}

std::string SimDataWriter::IndexAndTrailer() const {
  std::string bytes;
  for (const IndexEntry& entry : index_) EncodeIndexEntry(entry, bytes);
  // The index starts right where the last run block ends, which is offset_.
  return bytes + EncodeTrailer({offset_, index_.size()});
}

// The kernel copies the bytes where it can; where it cannot (another file
// system, an old kernel) they go through a buffer.
bool SimDataWriter::CopyRunsBefore(const std::string& olderFile, int before, std::string& error) {
  if (NotBegun(error)) return false;
  SimDataReader reader;
  if (!reader.Open(olderFile, error)) return false;
  std::vector<IndexEntry> head;
  // Takes leading entries only: it stops at the first run not below `before`, so a lower run that
  // comes later is not copied.
  for (const IndexEntry& entry : reader.Index()) {
    if (entry.run >= before) break;
    head.push_back(entry);
  }
  if (head.empty()) return true;
  // The runs follow this file's header, which may be longer than the older
  // file's (one written before files had a stamp).
  const std::uint64_t olderHeader = reader.HeaderSize();
  // A copy is allowed only while nothing but the header has been added. The header is flushed here
  // so the copied bytes land right after it. An error from the flush is kept rather than replaced.
  if (!index_.empty() || offset_ != kHeaderSize || !Flush(error)) {
    if (error.empty()) error = "The data file " + target_ + " has runs already";
    return false;
  }
  const int in = ::open(olderFile.c_str(), O_RDONLY | O_CLOEXEC);
  off_t from = static_cast<off_t>(olderHeader);
  const std::uint64_t end = head.back().offset + head.back().length;
  bool copied = in >= 0;
  bool kernel = true;
  std::string block;
  while (copied && static_cast<std::uint64_t>(from) < end) {
    const std::size_t left = static_cast<std::size_t>(end - static_cast<std::uint64_t>(from));
    if (kernel) {
      // copy_file_range advances `from` and writes at the temporary's current position. Any
      // failure other than EINTR switches to the buffered copy below. A zero return means the
      // older file ended early, and the check after the loop then fails the copy.
      const ssize_t got = ::copy_file_range(in, &from, fd_, nullptr, left, 0);
      if (got > 0) continue;
      if (got < 0 && errno == EINTR) continue;
      kernel = false;
      if (got == 0) break;
      continue;
    }
    block.resize(std::min<std::size_t>(left, kWriteBlock));
    const ssize_t got = ::pread(in, block.data(), block.size(), from);
    if (got < 0 && errno == EINTR) continue;
    copied = got > 0 && steps_.Write(fd_, std::string_view(block.data(), static_cast<std::size_t>(got)));
    if (copied) from += got;
  }
  // Even with no failed call, the copy counts only when it reached the end of the last copied
  // block.
  copied = copied && static_cast<std::uint64_t>(from) == end;
  if (in >= 0) ::close(in);
  if (!copied) {
    error = SystemError(olderFile);
    // What was copied goes: the next run is written right after the header.
    if (::ftruncate(fd_, static_cast<off_t>(kHeaderSize)) != 0 ||
        ::lseek(fd_, static_cast<off_t>(kHeaderSize), SEEK_SET) < 0) {
      Abandon();
    }
    return false;
  }
  // Offsets move by the difference between the two headers. With a 16-byte format-2 header, an
  // entry at 16 moves to 32, and an end at 216 makes offset_ 232.
  for (IndexEntry& entry : head) entry.offset = entry.offset - olderHeader + kHeaderSize;
  index_ = std::move(head);
  offset_ = end - olderHeader + kHeaderSize;
  return true;
}

// A kept file is on the disk before its name is, and its name before the
// analysis ends: after a power cut, results never name a data file that is
// empty or cut short.
bool SimDataWriter::Commit(std::string& error, Durability durability) {
  if (NotBegun(error)) return false;
  // The index and trailer go into the same final flush as any runs still buffered.
  pending_ += IndexAndTrailer();
  if (!Flush(error)) return false;
  const bool synced = durability == Durability::kShownOnly || steps_.Sync(fd_);
  // errno is saved so that a failed sync reports its own error even if the close changes errno.
  const int syncError = errno;
  bool closed = steps_.Close(fd_);
  // fd_ is cleared before the rename, so a later Abandon cannot remove the file once it stands
  // under its name.
  fd_ = -1;
  if (!synced) errno = syncError;
  if (!synced || !closed || !steps_.Rename(temporary_, target_)) {
    error = SystemError(target_);
    ::unlink(temporary_.c_str());
    return false;
  }
  // When syncing the folder fails, the file already stands under its final name, yet the call
  // still reports failure.
  if (durability == Durability::kKept && !steps_.SyncFolder(Folder())) {
    error = SystemError(Folder());
    return false;
  }
  return true;
}

std::string SimDataWriter::Stamp() const { return StampText(stamp_); }

SimDataReader::~SimDataReader() { Close(); }

void SimDataReader::Close() {
  // Resets everything, including in-memory bytes and the header, so a reader that failed to open
  // holds nothing from an earlier file.
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  memory_.reset();
  index_.clear();
  header_ = {};
}

bool SimDataReader::Open(const std::string& nativePath, std::string& error) {
  Close();
  name_ = nativePath;
  fd_ = ::open(nativePath.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat status {};
  // Only a regular file is accepted. The error names the system's reason only when the open itself
  // failed.
  if (fd_ < 0 || ::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) {
    error = "Cannot open the data file " + nativePath + (fd_ < 0 ? std::string(": ") + std::strerror(errno) : "");
    Close();
    return false;
  }
  if (ReadIndex(static_cast<std::uint64_t>(status.st_size), error)) return true;
  Close();
  return false;
}

bool SimDataReader::OpenBytes(std::string bytes, const std::string& name, std::string& error) {
  Close();
  name_ = name;
  const std::uint64_t size = bytes.size();
  memory_ = std::move(bytes);
  if (ReadIndex(size, error)) return true;
  Close();
  return false;
}

bool SimDataReader::Fetch(std::uint64_t offset, std::size_t size, std::string& bytes) const {
  bytes.resize(size);
  if (memory_) {
    // The bound is written as size > memory size - offset, so offset + size cannot overflow.
    if (offset > memory_->size() || size > memory_->size() - offset) return false;
    std::memcpy(bytes.data(), memory_->data() + offset, size);
    return true;
  }
  for (std::size_t done = 0; done < size;) {
    const ssize_t got = ::pread(fd_, bytes.data() + done, size - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    // A zero return means the file ended before `size` bytes, and the fetch fails.
    if (got <= 0) return false;
    done += static_cast<std::size_t>(got);
  }
  return true;
}

bool SimDataReader::ReadIndex(std::uint64_t size, std::string& error) {
  const std::string damaged = "The data file " + name_ + " is truncated or damaged: ";
  std::string bytes;
  std::string reason;
  // Fetches at most 32 bytes, so a 16-byte format-2 file can still be read. A file under 16 bytes
  // fails with "it is too short", because no decode reason was set.
  const auto headerBytes = static_cast<std::size_t>(std::min<std::uint64_t>(size, kHeaderSize));
  if (size < kStamplessHeaderSize || !Fetch(0, headerBytes, bytes) || !DecodeHeader(bytes, header_, reason)) {
    error = "The data file " + name_ + " cannot be read: " + (reason.empty() ? "it is too short" : reason) + ".";
    return false;
  }
  const std::uint64_t headerSize = header_.Size();
  Trailer trailer;
  if (size < headerSize + kTrailerSize || !Fetch(size - kTrailerSize, kTrailerSize, bytes) ||
      !DecodeTrailer(bytes, trailer)) {
    error = damaged + "it has no end mark.";
    return false;
  }
  // Bound the count by the bytes before touching it.
  const std::uint64_t room = size - headerSize - kTrailerSize;
  // The count is checked against room / 20 before it is multiplied, so runCount * kIndexEntrySize
  // cannot overflow.
  if (trailer.runCount > room / kIndexEntrySize || trailer.indexOffset < headerSize ||
      trailer.indexOffset != size - kTrailerSize - trailer.runCount * kIndexEntrySize) {
    error = damaged + "its run index does not fit it.";
    return false;
  }
  if (!Fetch(trailer.indexOffset, static_cast<std::size_t>(trailer.runCount * kIndexEntrySize), bytes)) {
    error = damaged + "its run index cannot be read.";
    return false;
  }
  std::vector<IndexEntry> index;
  index.reserve(static_cast<std::size_t>(trailer.runCount));
  std::uint64_t next = headerSize;
  for (std::uint64_t i = 0; i < trailer.runCount; ++i) {
    const IndexEntry entry =
        DecodeIndexEntry(std::string_view(bytes).substr(static_cast<std::size_t>(i * kIndexEntrySize), kIndexEntrySize));
    // Blocks follow one another from the header to the index, so none can overlap another or leave the file.
    if (entry.offset != next || entry.length > trailer.indexOffset - next) {
      error = damaged + "the index entry of section " + std::to_string(i + 1) + " points outside its runs.";
      return false;
    }
    next += entry.length;
    index.push_back(entry);
  }
  // Every byte between the header and the index must belong to some block.
  if (next != trailer.indexOffset) {
    error = damaged + "its runs and its index do not meet.";
    return false;
  }
  index_ = std::move(index);
  return true;
}

// A format-2 file has an empty stamp, which gives empty text.
std::string SimDataReader::Stamp() const { return StampText(header_.stamp); }

std::vector<int> SimDataReader::RunNumbers() const {
  std::vector<int> runs;
  runs.reserve(index_.size());
  for (const IndexEntry& entry : index_) runs.push_back(entry.run);
  return runs;
}

std::optional<std::size_t> SimDataReader::Find(int run) const {
  // A linear search. It returns the first position when a run number appears more than once.
  for (std::size_t i = 0; i < index_.size(); ++i)
    if (index_[i].run == run) return i;
  return std::nullopt;
}

bool SimDataReader::ReadRun(std::size_t position, SimDataRun& run, std::string& error) const {
  if (position >= index_.size()) {
    // Positions are zero-based, while the message counts sections from 1.
    error = "The data file " + name_ + " has no section " + std::to_string(position + 1) + ".";
    return false;
  }
  const IndexEntry& entry = index_[position];
  std::string block;
  std::string reason = "it cannot be read";
  std::int32_t number = 0;
  bool ok = Fetch(entry.offset, static_cast<std::size_t>(entry.length), block) &&
            DecodeRun(block, number, run.waveforms, reason);
  // The number stored in the block must match the index entry's run, which catches a block that is
  // intact but out of place.
  if (ok && number != entry.run) {
    ok = false;
    reason = "its number is not the one the index gives";
  }
  if (!ok) {
    error = "The data file " + name_ + " is damaged: run " + std::to_string(entry.run) + " (section " +
            std::to_string(position + 1) + "): " + reason + ".";
    return false;
  }
  run.run = number;
  return true;
}

bool ReadSimData(const std::string& nativePath, std::vector<SimDataRun>& runs, std::string& error) {
  SimDataReader reader;
  if (!reader.Open(nativePath, error)) return false;
  // All runs are read in file order. On any failure `runs` keeps its old contents.
  std::vector<SimDataRun> read(reader.RunCount());
  for (std::size_t i = 0; i < read.size(); ++i)
    if (!reader.ReadRun(i, read[i], error)) return false;
  runs = std::move(read);
  return true;
}

bool ReadDataFileStamp(const std::string& nativePath, std::string& stamp) {
  // Neither a link nor a FIFO is followed or waited on: what stands there is
  // no data file of the program's.
  const int fd = ::open(nativePath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat status {};
  std::string bytes(kHeaderSize, '\0');
  ssize_t got = -1;
  // A non-regular file leaves got at -1, so the function returns false.
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
    do {
      got = ::pread(fd, bytes.data(), bytes.size(), 0);
    } while (got < 0 && errno == EINTR);
  }
  ::close(fd);
  Header header;
  std::string reason;
  // A format-2 header decodes too, and yields true with empty stamp text.
  if (got < 0 || !DecodeHeader(std::string_view(bytes.data(), static_cast<std::size_t>(got)), header, reason))
    return false;
  stamp = StampText(header.stamp);
  return true;
}

// "dir/tran.sim" gives "dir/tran.live.sim", and "a.b.dat" gives "a.b.live.dat". A name without an
// extension just gains ".live".
std::string LiveDataFilePath(const std::string& dataFile) {
  const std::filesystem::path path(dataFile);
  return (path.parent_path() / (path.stem().string() + ".live" + path.extension().string())).string();
}

}  // namespace corvant::server
