#pragma once
// A simulation data file: the waveforms of the runs of one analysis of one
// simulation profile ("opt.dat", "mc.dat", "pp.dat" in the profile's data
// folder), which the engines write when the analysis keeps its run data and
// read again to evaluate a new measurement without simulating, and which the
// waveform viewer shows. A binary file of ours with an index of its runs
// (the layout is in SimDataCodec.h), so that one run is read without reading
// the others.
// A file is written whole by a writer and replaces the old one only when the
// writer commits, by a rename; a
// link, a folder or a special file in its place is refused (OwnFile.h). A
// writer's failure leaves its Win32 code as the calling thread's last error.
// A reader holds the file it opened: a writer
// committing meanwhile replaces the name, not what the reader reads.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/FileContents.h"
#include "server/services/SimDataCodec.h"
#include "server/waveform/WaveformSet.h"

namespace corvant::server {

struct SimDataRun {
  int run = 0;
  WaveformSet waveforms;
};

class SimDataWriter {
 public:
  // Writes through the plain file-system steps.
  SimDataWriter();
  // Writes through the caller's steps, which outlive the writer.
  explicit SimDataWriter(platform::ReplaceSteps& steps) : steps_(steps) {}
  // A writer that was not committed leaves the old file as it was.
  ~SimDataWriter();
  SimDataWriter(const SimDataWriter&) = delete;
  SimDataWriter& operator=(const SimDataWriter&) = delete;

  // The file is private to its owner; with `accessOf` (the profile the data
  // is kept for) it takes that file's access instead, as the profile's other
  // files do (TakeAccessOf), as far as this user may give it.
  bool Begin(const std::string& nativePath, std::string& error, const std::string& accessOf = {});
  // Runs are gathered and go to the file some at a time: a failure to write
  // shows at a later Append or at Commit.
  bool Append(int run, const WaveformSet& waveforms, std::string& error);
  // Right after Begin: starts the file with the runs of an older data file
  // that come first in it and are numbered below `before` (an analysis that
  // goes on with its history), their bytes copied as they are, so that a
  // long history is carried in the time a copy of the file takes, not in
  // the time its runs take to decode and encode again. False, with nothing
  // copied, when the older file cannot be read or copied.
  bool CopyRunsBefore(const std::string& olderFile, int before, std::string& error);
  // kKept: the file and then its folder are synced, so that a power cut
  // leaves the old file or the whole new one. kShownOnly, for a file that
  // only shows a run while the analysis goes on, which nothing names once
  // it has ended: the runs are not held up waiting for the disk.
  enum class Durability { kKept, kShownOnly };
  bool Commit(std::string& error, Durability durability = Durability::kKept);
  // The stamp of the file begun (SimDataCodec.h), as a profile records it:
  // what results that name the file committed carry.
  std::string Stamp() const;

  // How many bytes wait before they are written.
  static constexpr std::size_t kWriteBlock = std::size_t{1} << 20;

 private:
  bool Flush(std::string& error);
  bool NotBegun(std::string& error) const;
  // What follows the runs: the index and the trailer.
  std::string IndexAndTrailer() const;
  // The folder and the prefix of the file's temporaries.
  std::string Folder() const;
  std::string TemporaryPrefix() const;
  void Abandon();

  platform::ReplaceSteps& steps_;
  int fd_ = -1;
  std::string target_;
  std::string temporary_;
  std::uint64_t offset_ = 0;  // where the next run goes
  std::vector<simdata::IndexEntry> index_;
  std::string pending_;  // encoded, not yet written
  std::string stamp_;
};

class SimDataReader {
 public:
  SimDataReader() = default;
  ~SimDataReader();
  SimDataReader(const SimDataReader&) = delete;
  SimDataReader& operator=(const SimDataReader&) = delete;

  // Reads the header and the index only. False with a text naming the file
  // for one that is missing, of another kind or format, truncated or whose
  // index does not fit it.
  bool Open(const std::string& nativePath, std::string& error);
  // The same over bytes in memory, named `name` in the texts.
  bool OpenBytes(std::string bytes, const std::string& name, std::string& error);

  std::size_t RunCount() const { return index_.size(); }
  // The stamp of the file (SimDataCodec.h) as a profile records it; empty
  // for a file written before files had one.
  std::string Stamp() const;
  std::uint64_t HeaderSize() const { return header_.Size(); }
  // Where each run lies in the file, in file order.
  const std::vector<simdata::IndexEntry>& Index() const { return index_; }
  // The run numbers, in file order (section n is entry n - 1).
  std::vector<int> RunNumbers() const;
  // The file-order position of the first run with that number.
  std::optional<std::size_t> Find(int run) const;
  // Reads and decodes the run at that position alone.
  bool ReadRun(std::size_t position, SimDataRun& run, std::string& error) const;

 private:
  bool ReadIndex(std::uint64_t size, std::string& error);
  bool Fetch(std::uint64_t offset, std::size_t size, std::string& bytes) const;
  void Close();

  std::string name_;
  int fd_ = -1;
  std::optional<std::string> memory_;
  simdata::Header header_;
  std::vector<simdata::IndexEntry> index_;
};

// Every run of the file, in file order; false with a text naming the file
// and the run at fault.
bool ReadSimData(const std::string& nativePath, std::vector<SimDataRun>& runs, std::string& error);

// The stamp of the data file at the path, from its header alone, however
// large the file: false when no data file stands there (nothing, a link, a
// folder or a special file, a file of another kind); else its text, empty
// for a file written before files had a stamp.
bool ReadDataFileStamp(const std::string& nativePath, std::string& stamp);

// The file beside a data file that holds its newest run alone while the
// analysis writing the data file goes on ("opt.dat" gives "opt.live.dat"):
// a display that follows the runs reads one run however many the analysis
// has made, and the data file is written once, when the analysis ends.
std::string LiveDataFilePath(const std::string& dataFile);

}  // namespace corvant::server
