// The analysis log beside the profile, which the output pane writes while a
// run goes on: every message is appended to it, and a log that cannot be
// written (a folder, a FIFO, a planted link, a file that fills up) is said
// once, as an error, and then left alone.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "app/frame/QXOutputWnd.h"
#include "app/tests/AppTestSupport.h"

namespace corvant::app::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kLogErrorKind = 3;

class RunLogTest : public AppTest {
 protected:
  RunLogTest() { m_notes = m_dir.WriteFile("elsewhere/notes.txt", "notes\n"); }

  void Say(const char* text) { m_pFrame->GetOutputWnd()->AddMessage(0, text); }
  int Errors() const { return m_pFrame->GetOutput()->GetErrorCount(); }
  // How many rows hold the text.
  int CountOf(const std::string& text) const {
    int count = 0;
    for (const OutputLine& line : Output()) count += line.text == text ? 1 : 0;
    return count;
  }
  static std::string Refusal(const fs::path& log, const std::string& why) {
    return "The log file " + log.string() + " cannot be written: " + why +
           ". The messages of this run are not kept in it.";
  }

  fs::path m_notes;
};

TEST_F(RunLogTest, EveryMessageOfTheRunIsAppendedToTheLog) {
  const fs::path log = WriteFile("d.sens.log", "an earlier run\n");
  m_pFrame->LogOutputTo(log.c_str());
  Say("Starting");
  m_pFrame->GetOutputWnd()->AddMessage(kLogErrorKind, "a failure");
  m_pFrame->LogOutputTo(nullptr);
  Say("after the run");
  EXPECT_EQ(corvant::testing::ReadFile(log), "an earlier run\nStarting\nError: a failure\n");
}

TEST_F(RunLogTest, ALogThatCannotBeOpenedIsSaidOnceARunAndNothingGoesThroughIt) {
  struct Case {
    const char* what;
    fs::path log;
    const char* why;
  };
  const fs::path folder = m_dir / "folder.sens.log";
  fs::create_directory(folder);
  const fs::path fifo = m_dir / "fifo.sens.log";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path link = m_dir / "link.sens.log";
  fs::create_symlink(m_notes, link);
  const fs::path device = m_dir / "device.sens.log";
  fs::create_symlink("/dev/full", device);
  const Case cases[] = {
      {"a folder", folder, "it is a folder"},
      {"a FIFO", fifo, "it is no regular file (a FIFO, a device or a socket)"},
      {"a link to the user's notes", link, "it is a symbolic link, which Corvant does not write through"},
      {"a link to a full device", device, "it is a symbolic link, which Corvant does not write through"},
      {"in a folder that is gone", m_dir / "gone" / "d.sens.log", "the file does not exist"},
  };
  // A reader at the FIFO's other end: an open that waited would not hang
  // the test, and the refusal must come all the same.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearOutput();
    const int errors = Errors();
    for (int run = 1; run <= 2; ++run) {
      m_pFrame->LogOutputTo(c.log.c_str());
      Say("Starting");
      Say("Analysis complete");
      m_pFrame->LogOutputTo(nullptr);
      EXPECT_EQ(CountOf(Refusal(c.log, c.why)), run) << ::testing::PrintToString(Output());
    }
    EXPECT_TRUE(HasLine(Refusal(c.log, c.why), kLogErrorKind));
    EXPECT_EQ(Errors(), errors + 2);
  }
  char byte = 0;
  EXPECT_LE(::read(reader, &byte, 1), 0) << "nothing reached the FIFO";
  ::close(reader);
  EXPECT_EQ(corvant::testing::ReadFile(m_notes), "notes\n");
  EXPECT_TRUE(fs::is_directory(folder));
}

// Another user's log, or one marked read-only: the system refuses the open.
TEST_F(RunLogTest, ALogTheUserMayNotWriteIsSaid) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser may write any file";
  const fs::path log = WriteFile("d.sens.log", "an earlier run\n");
  ASSERT_EQ(::chmod(log.c_str(), 0444), 0);
  m_pFrame->LogOutputTo(log.c_str());
  Say("Starting");
  m_pFrame->LogOutputTo(nullptr);
  EXPECT_TRUE(HasLine(Refusal(log, "access is denied"), kLogErrorKind));
  EXPECT_EQ(corvant::testing::ReadFile(log), "an earlier run\n");
}

// Lets files of this process grow to the limit only, as a full disk does,
// and makes a write past it fail rather than end the process.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) : m_signal(std::signal(SIGXFSZ, SIG_IGN)) {
    ::getrlimit(RLIMIT_FSIZE, &m_before);
    rlimit limit = m_before;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &m_before);
    std::signal(SIGXFSZ, m_signal);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit m_before{};
  void (*m_signal)(int);
};

// A log that opened but stops taking lines (its disk filled up) is said at
// the first line it refuses, once, and the run's later lines leave it alone.
TEST_F(RunLogTest, ALogThatStopsTakingLinesIsSaidOnceAndLeft) {
  const fs::path log = WriteFile("d.sens.log", "");
  m_pFrame->LogOutputTo(log.c_str());
  {
    FileSizeLimit limit(16);
    Say("Starting");
    Say("a line too long for what is left of the disk");
    Say("Analysis complete");
  }
  m_pFrame->LogOutputTo(nullptr);
  EXPECT_EQ(CountOf(Refusal(log, "the file would grow beyond the size allowed")), 1)
      << ::testing::PrintToString(Output());
  EXPECT_TRUE(HasLine("Analysis complete", 0));
  EXPECT_EQ(corvant::testing::ReadFile(log).rfind("Starting\n", 0), 0u);
}

}  // namespace
}  // namespace corvant::app::testing
