/*
 * Tests the binary simulation data file. SimDataWriter builds a file through Begin, Append or
 * CopyRunsBefore, and Commit. SimDataReader, ReadSimData and SimDataService read it back. A file
 * is a header ending in its own stamp, then each run's encoding, an index and a trailer; several
 * tests rebuild those bytes with the simdata encoders and compare them. Until Commit the old file
 * stays in place, and a reader keeps the file it opened even after it is replaced. Damaged bytes
 * go through OpenBytes to check that each refusal names both the fault and the file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <functional>

#include "platform/testing/Sandbox.h"
#include "server/fake/StamplessDataFile.h"
#include "server/services/SimDataFile.h"
#include "server/services/SimDataService.h"

namespace corvant::server {
namespace {

namespace fs = std::filesystem;

// An AC run whose last scale point grows with the argument, so runs built with different arguments
// differ. Its first vector holds NaN and infinity; the second is real only, with an empty
// imaginary part.
WaveformSet SampleRun(double scale) {
  WaveformSet set;
  set.kind = AnalysisKind::Ac;
  set.scale = {"frequency", {1, 10, 100 * scale}, {}};
  set.vectors.push_back({"v(out)", {1, 0.5, NAN}, {0, -0.5, INFINITY}});
  set.vectors.push_back({"i(v1)", {-1e-300, 0, 2}, {}});
  return set;
}

// Writes the runs in one Begin, Append, Commit pass and gives back the file's bytes. A failing
// step is recorded as a test failure but does not stop the helper, so bytes are returned either
// way.
std::string WriteRuns(const fs::path& path, const std::vector<std::pair<int, WaveformSet>>& runs) {
  SimDataWriter writer;
  std::string error;
  EXPECT_TRUE(writer.Begin(path.string(), error)) << error;
  for (const auto& [run, waveforms] : runs) EXPECT_TRUE(writer.Append(run, waveforms, error)) << error;
  EXPECT_TRUE(writer.Commit(error)) << error;
  return corvant::testing::ReadFile(path);
}

// The ASSERTs return only from this helper. A size mismatch therefore skips the bit comparison for
// that vector, and the calling test goes on.
void ExpectSame(const WaveformVector& read, const WaveformVector& written) {
  EXPECT_EQ(read.name, written.name);
  ASSERT_EQ(read.real.size(), written.real.size()) << written.name;
  ASSERT_EQ(read.imag.size(), written.imag.size()) << written.name;
  // Bit for bit, so that NaN, infinities and the sign of zero come back too.
  auto bits = [](const std::vector<double>& values) {
    std::vector<std::uint64_t> out;
    for (double value : values) out.push_back(std::bit_cast<std::uint64_t>(value));
    return out;
  };
  EXPECT_EQ(bits(read.real), bits(written.real)) << written.name;
  EXPECT_EQ(bits(read.imag), bits(written.imag)) << written.name;
}

// Covers the edge cases: run numbers that are zero, negative, the largest int and out of order; a
// DC scale ending in negative zero; and an operating point with no points at all, whose vector
// name holds a NUL and a newline.
TEST(SimDataFile, EveryKindOfRunComesBackAsWritten) {
  corvant::testing::TempDir folder;
  WaveformSet dc;
  dc.kind = AnalysisKind::Dc;
  dc.scale = {"v-sweep", {0, 0.5, -0.0}, {}};
  WaveformSet empty;
  empty.kind = AnalysisKind::OperatingPoint;
  // The length argument keeps the embedded NUL; a constructor from a plain C string would stop at
  // it.
  empty.vectors.push_back({std::string("odd\0name\n", 9), {}, {}});
  const std::vector<std::pair<int, WaveformSet>> written = {
      {0, SampleRun(1)}, {-3, dc}, {2147483647, empty}, {4, SampleRun(2)}};
  const fs::path path = folder / "opt.dat";
  WriteRuns(path, written);

  std::vector<SimDataRun> runs;
  std::string error;
  ASSERT_TRUE(ReadSimData(path.string(), runs, error)) << error;
  ASSERT_EQ(runs.size(), written.size());
  for (std::size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(runs[i].run, written[i].first);
    EXPECT_EQ(runs[i].waveforms.kind, written[i].second.kind);
    ExpectSame(runs[i].waveforms.scale, written[i].second.scale);
    ASSERT_EQ(runs[i].waveforms.vectors.size(), written[i].second.vectors.size());
    for (std::size_t v = 0; v < runs[i].waveforms.vectors.size(); ++v)
      ExpectSame(runs[i].waveforms.vectors[v], written[i].second.vectors[v]);
  }

  SimDataReader reader;
  ASSERT_TRUE(reader.Open(path.string(), error)) << error;
  // Run numbers come back in file order, not sorted.
  EXPECT_EQ(reader.RunNumbers(), (std::vector<int>{0, -3, 2147483647, 4}));
  // Find maps a run number to its position: run 4 was written fourth, so it is at position 3. Run
  // 1 was never written, so Find gives no position.
  EXPECT_EQ(reader.Find(4), 3u);
  EXPECT_FALSE(reader.Find(1).has_value());
  SimDataRun one;
  // ReadRun takes a position, not a run number. Position 4 is past the four runs, and the error
  // counts sections from one, so it names section 5.
  EXPECT_FALSE(reader.ReadRun(4, one, error));
  EXPECT_NE(error.find("no section 5"), std::string::npos) << error;
}

// Runs enough to fill several write blocks: the file is still the header,
// each run's encoding in the order given, the index and the trailer, one
// after another.
TEST(SimDataFile, RunsWrittenInBlocksMakeTheSameBytesAsTheirEncodingsInOrder) {
  corvant::testing::TempDir folder;
  WaveformSet large;
  large.kind = AnalysisKind::Ac;
  large.scale = {"frequency", std::vector<double>(4000, 1.5), {}};
  large.vectors.push_back({"v(out)", std::vector<double>(4000, -2.0), std::vector<double>(4000, 0.25)});
  std::vector<std::pair<int, WaveformSet>> written;
  // The stamp bytes of this header are overwritten below with those of the file actually written,
  // so only the rest of the header is compared as built here.
  std::string expected = simdata::EncodeHeader(std::string(simdata::kStampSize, '\0'));
  std::vector<simdata::IndexEntry> index;
  for (int run = 1; run <= 60; ++run) {
    // Every seventh run is a SampleRun scaled by its own number and the rest share the 4000-point
    // run. Run 42 is therefore SampleRun(42).
    const WaveformSet& waveforms = run % 7 == 0 ? SampleRun(run) : large;
    written.emplace_back(run, waveforms);
    const std::size_t offset = expected.size();
    simdata::EncodeRun(run, waveforms, expected);
    // Each index entry records the run number, the offset of its encoding and that encoding's
    // length, taken from the growth of expected.
    index.push_back({run, offset, expected.size() - offset});
  }
  const std::uint64_t indexAt = expected.size();
  for (const simdata::IndexEntry& entry : index) simdata::EncodeIndexEntry(entry, expected);
  // The trailer points at the index and holds its entry count, here 60.
  expected += simdata::EncodeTrailer({indexAt, index.size()});
  // Guarantees the runs span more than three write blocks, so the writer's block boundaries fall
  // inside runs.
  ASSERT_GT(expected.size(), 3 * SimDataWriter::kWriteBlock);

  const fs::path path = folder / "mc.dat";
  const std::string file = WriteRuns(path, written);
  // The header ends with the file's own stamp.
  expected.replace(simdata::kStamplessHeaderSize, simdata::kStampSize,
                   file.substr(simdata::kStamplessHeaderSize, simdata::kStampSize));
  // Comparing with == inside EXPECT_TRUE keeps a mismatch from printing both files' bytes.
  EXPECT_TRUE(file == expected) << "the file differs from the runs' encodings";
  SimDataReader reader;
  std::string error;
  ASSERT_TRUE(reader.Open(path.string(), error)) << error;
  SimDataRun run;
  // Position 41 holds the 42nd run written. That is run 42, a multiple of seven, so it must read
  // back as SampleRun(42).
  ASSERT_TRUE(reader.ReadRun(41, run, error)) << error;
  EXPECT_EQ(run.run, 42);
  ExpectSame(run.waveforms.vectors[0], SampleRun(42).vectors[0]);
}

TEST(SimDataFile, AFileWithoutRunsIsAFileAndTheServiceFindsSectionsByRunNumber) {
  corvant::testing::TempDir folder;
  const fs::path none = folder / "none.dat";
  WriteRuns(none, {});
  // The output starts with one element, so the check shows that ReadSimData clears it for a file
  // without runs instead of leaving what was given.
  std::vector<SimDataRun> runs(1);
  std::string error;
  ASSERT_TRUE(ReadSimData(none.string(), runs, error)) << error;
  EXPECT_TRUE(runs.empty());

  const fs::path path = folder / "opt.dat";
  WriteRuns(path, {{0, SampleRun(1)}, {4, SampleRun(2)}});
  SimDataService data;
  std::string backslashed = path.string();
  // The service also opens a path written with backslashes for slashes.
  std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
  ASSERT_EQ(data.Open(backslashed.c_str(), "r"), 0);
  int section = 0;
  // GetRunSection returns 0 on success and gives sections counted from one. Run 4 was written
  // second, so it is in section 2; run 3 is absent, so the call returns nonzero.
  ASSERT_EQ(data.GetRunSection(4, section), 0);
  EXPECT_EQ(section, 2);
  EXPECT_NE(data.GetRunSection(3, section), 0);
  // Only mode "r" opens. A write mode, a missing file and a folder each return nonzero.
  EXPECT_NE(data.Open(path.string().c_str(), "w"), 0);
  EXPECT_NE(data.Open((folder / "gone.dat").string().c_str(), "r"), 0);
  EXPECT_NE(data.Open(folder.Path().string().c_str(), "r"), 0) << "a folder is no data file";
}

TEST(SimDataFile, AnUncommittedWriterLeavesTheOldFileAndAReaderKeepsWhatItOpened) {
  corvant::testing::TempDir folder;
  const fs::path path = folder / "mc.dat";
  const std::string old = WriteRuns(path, {{7, SampleRun(1)}});
  {
    // The writer lives in this block, so it is destroyed without a Commit.
    SimDataWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Begin(path.string(), error));
    ASSERT_TRUE(writer.Append(0, SampleRun(1), error));
    EXPECT_EQ(corvant::testing::ReadFile(path), old) << "nothing is replaced before the commit";
  }
  EXPECT_EQ(corvant::testing::ReadFile(path), old);
  // Only mc.dat remains in the folder after the uncommitted writer is gone.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 1) << "no temporary file stays";

  SimDataReader reader;
  std::string error;
  ASSERT_TRUE(reader.Open(path.string(), error)) << error;
  // The file is replaced after the reader opened it. The reader still reads position 0 as run 7
  // and counts one run, not the two now on disk.
  WriteRuns(path, {{1, SampleRun(3)}, {2, SampleRun(3)}});
  SimDataRun run;
  ASSERT_TRUE(reader.ReadRun(0, run, error)) << error;
  EXPECT_EQ(run.run, 7);
  EXPECT_EQ(reader.RunCount(), 1u);
}

// What follows a file's header: its runs, index and trailer.
std::string AfterHeader(const std::string& bytes) { return bytes.substr(simdata::kHeaderSize); }

// Each file written has a stamp of its own, which is read from its header
// alone; a file of the former format, without a stamp, reads the same runs.
TEST(SimDataFile, EachFileWrittenHasAStampOfItsOwnAndTheFormerFormatStillReads) {
  corvant::testing::TempDir folder;
  const std::vector<std::pair<int, WaveformSet>> runs = {{0, SampleRun(1)}, {3, SampleRun(2)}};
  const fs::path first = folder / "first.dat";
  const fs::path second = folder / "second.dat";
  // Equal bytes after the header show that two files of the same runs differ only in their
  // headers.
  EXPECT_EQ(AfterHeader(WriteRuns(first, runs)), AfterHeader(WriteRuns(second, runs)));
  std::string stamps[2];
  std::string error;
  for (int i = 0; i < 2; ++i) {
    SimDataReader reader;
    ASSERT_TRUE(reader.Open((i == 0 ? first : second).string(), error)) << error;
    stamps[i] = reader.Stamp();
    // The stamp reads as lowercase hex, two characters for each stamp byte.
    EXPECT_EQ(stamps[i].size(), 2 * simdata::kStampSize);
    EXPECT_EQ(stamps[i].find_first_not_of("0123456789abcdef"), std::string::npos) << stamps[i];
    std::string read;
    EXPECT_TRUE(ReadDataFileStamp((i == 0 ? first : second).string(), read));
    EXPECT_EQ(read, stamps[i]);
  }
  EXPECT_NE(stamps[0], stamps[1]) << "the same runs written twice are two files";

  const fs::path former = folder / "former.dat";
  // Turns the first file's bytes into a file of the former format without a stamp.
  corvant::testing::WriteFile(former, fake::StamplessDataFile(corvant::testing::ReadFile(first)));
  std::vector<SimDataRun> read;
  ASSERT_TRUE(ReadSimData(former.string(), read, error)) << error;
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[1].run, 3);
  ExpectSame(read[1].waveforms.vectors[0], SampleRun(2).vectors[0]);
  // The preset value shows that ReadDataFileStamp sets the stamp to empty for a former-format
  // file, rather than leaving the argument as it was.
  std::string stamp = "unread";
  EXPECT_TRUE(ReadDataFileStamp(former.string(), stamp));
  EXPECT_EQ(stamp, "") << "a file of the former format has no stamp";

  // Only a data file has a stamp to read.
  fs::create_directory(folder / "folder.dat");
  // A symbolic link to a valid data file is refused, like a folder or a missing file.
  fs::create_symlink(first, folder / "link.dat");
  const std::pair<const char*, fs::path> none[] = {
      {"no file", folder / "missing.dat"},
      {"a folder", folder / "folder.dat"},
      {"a link to a data file", folder / "link.dat"},
      {"a file of another kind", folder.WriteFile("notes.dat", "CVSIMDAT is not enough")},
      {"a header cut short", folder.WriteFile("short.dat", corvant::testing::ReadFile(first).substr(0, 20))},
  };
  for (const auto& [what, path] : none) EXPECT_FALSE(ReadDataFileStamp(path.string(), stamp)) << what;
}

// A kept file is on the disk before its name takes it, and the name before
// the commit returns; a file only shown while a run goes on waits for
// neither. A sync that fails fails the commit and leaves the old file.
TEST(SimDataFile, AKeptFileIsSyncedBeforeItsRenameAndItsFolderAfter) {
  // Records each step of the replace before calling the base step. With failSync set, Sync sets
  // errno to EIO and fails without calling the base.
  class RecordingSteps : public platform::ReplaceSteps {
   public:
    bool Sync(int fd) override {
      calls.push_back("sync");
      if (failSync) {
        errno = EIO;
        return false;
      }
      return ReplaceSteps::Sync(fd);
    }
    bool Rename(const std::string& from, const std::string& to) override {
      calls.push_back("rename");
      return ReplaceSteps::Rename(from, to);
    }
    bool SyncFolder(const std::string& folder) override {
      calls.push_back("sync folder " + fs::path(folder).filename().string());
      return ReplaceSteps::SyncFolder(folder);
    }
    std::vector<std::string> calls;
    bool failSync = false;
  };
  struct Case {
    const char* what;
    SimDataWriter::Durability durability;
    bool failSync;
    std::vector<std::string> calls;
  };
  // A kept commit syncs the file, renames it, then syncs its folder, named tran here. A shown-only
  // commit just renames. A failing sync stops the commit before the rename.
  const Case cases[] = {
      {"kept", SimDataWriter::Durability::kKept, false, {"sync", "rename", "sync folder tran"}},
      {"shown only", SimDataWriter::Durability::kShownOnly, false, {"rename"}},
      {"kept, the sync failing", SimDataWriter::Durability::kKept, true, {"sync"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    corvant::testing::TempDir folder;
    const fs::path path = folder / "tran" / "mc.dat";
    fs::create_directories(path.parent_path());
    const std::string old = WriteRuns(path, {{7, SampleRun(1)}});
    RecordingSteps steps;
    steps.failSync = c.failSync;
    SimDataWriter writer(steps);
    std::string error;
    ASSERT_TRUE(writer.Begin(path.string(), error)) << error;
    ASSERT_TRUE(writer.Append(0, SampleRun(2), error)) << error;
    EXPECT_EQ(writer.Commit(error, c.durability), !c.failSync);
    EXPECT_EQ(steps.calls, c.calls);
    if (c.failSync) {
      EXPECT_NE(error.find(path.string()), std::string::npos) << error;
      EXPECT_EQ(corvant::testing::ReadFile(path), old);
      // After the failed sync only the old mc.dat is left in its folder.
      EXPECT_EQ(std::distance(fs::directory_iterator(path.parent_path()), {}), 1) << "no temporary file stays";
    } else {
      EXPECT_NE(corvant::testing::ReadFile(path), old);
    }
  }
}

// An analysis that goes on with its history starts its new file with the
// older file's runs numbered below its first: copied as they are, they read
// back as they were written, and the new runs follow, also after an older
// file of the former format. An older file that cannot be read copies
// nothing, and the writing goes on.
TEST(SimDataFile, ANewFileGoesOnFromTheRunsOfAnOlderOne) {
  corvant::testing::TempDir folder;
  const fs::path older = folder / "older.dat";
  const fs::path former = folder / "former.dat";
  const fs::path expected = folder / "expected.dat";
  std::vector<std::pair<int, WaveformSet>> runs;
  for (int run = 0; run < 4; ++run) runs.emplace_back(run, SampleRun(run + 1.0));
  // Writes older.dat and makes former.dat from its bytes, so both files hold the same runs 0 to 3.
  corvant::testing::WriteFile(former, fake::StamplessDataFile(WriteRuns(older, runs)));
  struct Case {
    const char* what;
    fs::path from;
    int before;
    std::size_t carried;  // of the older runs
    bool copied;
  };
  // The before value is a run number bound: 3 carries runs 0, 1 and 2; 10 carries all four; 0
  // carries none. For a missing older file CopyRunsBefore returns false, yet Append and Commit
  // still succeed.
  const Case cases[] = {
      {"the runs ahead", older, 3, 3, true},
      {"every run", older, 10, 4, true},
      {"none ahead", older, 0, 0, true},
      {"the runs ahead of a file of the former format", former, 3, 3, true},
      {"no older file", folder / "missing.dat", 3, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path path = folder / "opt.dat";
    SimDataWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Begin(path.string(), error)) << error;
    EXPECT_EQ(writer.CopyRunsBefore(c.from.string(), c.before, error), c.copied) << error;
    // The expected file is the carried older runs followed by the new run 7.
    std::vector<std::pair<int, WaveformSet>> all(runs.begin(), runs.begin() + static_cast<std::ptrdiff_t>(c.carried));
    all.emplace_back(7, SampleRun(9));
    ASSERT_TRUE(writer.Append(7, all.back().second, error)) << error;
    ASSERT_TRUE(writer.Commit(error)) << error;
    // Only the bytes after the header are compared, since each file written has its own stamp.
    EXPECT_EQ(AfterHeader(corvant::testing::ReadFile(path)), AfterHeader(WriteRuns(expected, all)));
    std::vector<SimDataRun> read;
    ASSERT_TRUE(ReadSimData(path.string(), read, error)) << error;
    EXPECT_EQ(read.size(), all.size());
  }
}

// Byte positions in a file of SampleRun blocks: the header, then the first
// block's run number, kind, and scale (name length, name, complex flag, points).
constexpr std::size_t kFirstBlock = simdata::kHeaderSize;
// The kind follows the 4-byte run number.
constexpr std::size_t kKindAt = kFirstBlock + 4;
// Skips the 4-byte run number and 4-byte kind, the scale name's 4-byte length, the 9 bytes of
// "frequency" and the 1-byte complex flag, landing on the point count.
constexpr std::size_t kScalePointsAt = kFirstBlock + 8 + 4 + 9 + 1;
// The vector count follows the 8-byte point count and the scale's three 8-byte real points; the
// scale has no imaginary part.
constexpr std::size_t kVectorCountAt = kScalePointsAt + 8 + 3 * 8;

// Writes the value little-endian, lowest byte first, over the eight bytes at the position.
void PutU64(std::string& bytes, std::size_t at, std::uint64_t value) {
  for (int i = 0; i < 8; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

TEST(SimDataFile, ADamagedOrTruncatedFileIsRefusedWithoutReadingPastIt) {
  corvant::testing::TempDir folder;
  const std::string good = WriteRuns(folder / "good.dat", {{5, SampleRun(1)}, {6, SampleRun(2)}});
  // The trailer is the file's last 24 bytes. The cases read the index offset at its start and the
  // run count 8 bytes in. The two 20-byte index entries sit just before it, so trailer minus 40
  // plus 4 is the first entry's offset field and trailer minus 20 plus 12 is the second entry's
  // length field.
  const std::size_t trailer = good.size() - 24;
  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
    const char* expected;  // in the text
    bool indexReads;       // the damage is inside a run: the index still opens
  };
  const Case cases[] = {
      {"an empty file", [](std::string& b) { b.clear(); }, "too short", false},
      {"the former text format", [](std::string& b) { b = "{\"format\": 1}\n{\"run\": 0}\n"; }, "not a simulation data file",
       false},
      {"another format", [](std::string& b) { b[8] = 9; }, "format 9", false},
      {"a header cut short", [](std::string& b) { b.resize(simdata::kHeaderSize - 1); }, "inside its header",
       false},
      {"a file cut short", [](std::string& b) { b.resize(b.size() - 1); }, "no end mark", false},
      {"a file cut in a run", [](std::string& b) { b.resize(kFirstBlock + 20); }, "no end mark", false},
      {"a run count beyond the file", [&](std::string& b) { PutU64(b, trailer + 8, ~std::uint64_t{0} / 20); },
       "run index does not fit", false},
      {"an index offset beyond the file", [&](std::string& b) { PutU64(b, trailer, b.size() * 4); },
       "run index does not fit", false},
      {"a run placed outside its runs", [&](std::string& b) { PutU64(b, trailer - 40 + 4, 3); }, "section 1",
       false},
      {"a run longer than the runs", [&](std::string& b) { PutU64(b, trailer - 20 + 12, 1u << 30); }, "section 2",
       false},
      {"an unknown kind", [](std::string& b) { b[kKindAt] = 7; }, "kind is unknown", true},
      {"more points than the run holds", [](std::string& b) { PutU64(b, kScalePointsAt, std::uint64_t{1} << 60); },
       "more points", true},
      {"more vectors than the run holds", [](std::string& b) { b[kVectorCountAt + 3] = 0x7f; }, "fewer vectors",
       true},
      {"a run number that is not the index's", [](std::string& b) { b[kFirstBlock] = 9; }, "not the one the index",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = good;
    c.damage(bytes);
    SimDataReader reader;
    std::string error;
    const bool opened = reader.OpenBytes(bytes, "x.dat", error);
    // Only damage inside a run still lets the index open. Damage to the header, index or trailer
    // fails the open itself.
    EXPECT_EQ(opened, c.indexReads) << error;
    SimDataRun run;
    if (opened) {
      // Damage in the first run fails its read, while position 1, run 6, still reads alone.
      // Reading position 0 again fails again, and that last error is the one checked below.
      EXPECT_FALSE(reader.ReadRun(0, run, error));
      ASSERT_TRUE(reader.ReadRun(1, run, error)) << "run 1 is read alone: " << error;
      EXPECT_EQ(run.run, 6);
      EXPECT_FALSE(reader.ReadRun(0, run, error));
    }
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    EXPECT_NE(error.find("x.dat"), std::string::npos) << error;

    const fs::path path = folder.WriteFile("bad.dat", bytes);
    std::vector<SimDataRun> runs;
    EXPECT_FALSE(ReadSimData(path.string(), runs, error));
    // The service opens only the index, so damage inside a run still opens there. ReadSimData
    // reads every run, so it refuses each case.
    EXPECT_EQ(SimDataService().Open(path.string().c_str(), "r") == 0, c.indexReads)
        << "the service reads the index alone";
  }
}

}  // namespace
}  // namespace corvant::server
