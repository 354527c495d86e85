/*
 * Checks OpenStdioFile, which opens a C stream from a program-style path and returns an owning
 * StdioFile that closes the stream when dropped. The tests write through the stream and read the
 * file back. They show that FIFOs and devices are refused for reading, with ERROR_BAD_FILE_TYPE as
 * the last error, and that a missing file or folder gives no stream.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>

#include "platform/testing/Sandbox.h"
#include "platform/win32/FileContents.h"
#include "platform/win32/LastError.h"
#include "platform/win32/StdioFile.h"

namespace corvant::platform {
namespace {

using testing::ReadFile;
using testing::TempDir;

TEST(StdioFile, OpensProgramPathsWithEitherSeparatorAndClosesWhenDropped) {
  TempDir dir;
  std::string path = dir.WriteFile("notes.txt", "first\n").string();
  // Backslashes, as a Windows program passes them; the open must still find the file.
  std::replace(path.begin(), path.end(), '/', '\\');
  {
    // Append mode, so "second" lands after the existing first line.
    StdioFile file = OpenStdioFile(path, "a");
    ASSERT_NE(file, nullptr);
    std::fputs("second\n", file.get());
  }
  // Dropping the stream flushed and closed it.
  EXPECT_EQ(ReadFile(dir / "notes.txt"), "first\nsecond\n");

  StdioFile read = OpenStdioFile(path, "r");
  ASSERT_NE(read, nullptr);
  char line[16] = {};
  ASSERT_NE(std::fgets(line, sizeof line, read.get()), nullptr);
  EXPECT_STREQ(line, "first\n");
}

TEST(StdioFile, ReadingAFifoOrADeviceGivesNoStreamAtOnce) {
  TempDir dir;
  const std::string fifo = (dir.Path() / "defs.vtl").string();
  // A FIFO opened for reading without a writer would block in a plain open; the test expects
  // OpenStdioFile to return at once instead.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& special : {fifo, std::string("/dev/zero")}) {
    SCOPED_TRACE(special);
    EXPECT_FALSE(OpenStdioFile(special, "r"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_FILE_TYPE));
  }
  // A regular file in the same folder still opens for writing and reading, so only the special
  // files are refused.
  StdioFile written = OpenStdioFile((dir.Path() / "plain.txt").string(), "w");
  ASSERT_TRUE(written);
  std::fputs("text", written.get());
  // reset closes the stream and flushes "text" before the file is opened again for reading.
  written.reset();
  StdioFile read = OpenStdioFile((dir.Path() / "plain.txt").string(), "r");
  ASSERT_TRUE(read);
  char text[8] = {};
  EXPECT_NE(std::fgets(text, sizeof text, read.get()), nullptr);
  EXPECT_STREQ(text, "text");
}

TEST(StdioFile, AFileThatCannotBeOpenedGivesNoStream) {
  TempDir dir;
  EXPECT_EQ(OpenStdioFile((dir / "missing.txt").string(), "r"), nullptr);
  // Write mode does not create a missing parent folder.
  EXPECT_EQ(OpenStdioFile((dir / "no" / "folder.txt").string(), "w"), nullptr);
}

}  // namespace
}  // namespace corvant::platform
