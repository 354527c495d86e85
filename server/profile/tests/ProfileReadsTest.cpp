#include "server/profile/ProfileReads.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/testing/Sandbox.h"
#include "server/profile/QxpFormat.h"

namespace corvant::server {
namespace {

std::string Profile(const std::string& design, const std::string& simulationProfile) {
  return "{\"format\": 1, \"design\": \"" + design + "\", \"simulationProfiles\": [\"" + simulationProfile + "\"]}\n";
}

// What was read before stands in for a read only where it is the same text
// read the same way: anything else is read from the file as it is now.
TEST(ProfileReads, AReadTakesWhatACheckReadOnlyForTheSameTextInTheSameFolder) {
  struct Case {
    const char* what;
    // The second file, written after the check of the first.
    const char* file;
    std::string text;
    bool reads;
    const char* design;
    const char* simulationProfile;
  };
  const Case cases[] = {
      {"the working copy, the same text beside the profile", "a/filter.$xp", Profile("filter.cir", "tran"), true,
       "a/filter.cir", "tran"},
      {"a copy of the same text elsewhere, its design beside it", "b/filter.qxp", Profile("filter.cir", "tran"),
       true, "b/filter.cir", "tran"},
      {"the profile changed since its check", "a/filter.qxp", Profile("filter.cir", "ac"), true, "a/filter.cir",
       "ac"},
      {"the profile spoilt since its check", "a/filter.qxp", "{\"format\": 1, \"design\": ", false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    corvant::testing::TempDir dir;
    const std::string checked = dir.WriteFile("a/filter.qxp", Profile("filter.cir", "tran")).string();
    ProfileReads reads;
    ProfileOutline outline;
    std::string error;
    ASSERT_TRUE(reads.Check(checked, outline, error)) << error;
    EXPECT_EQ(outline.designPath, (dir / "a/filter.cir").string());
    const std::string second = dir.WriteFile(c.file, c.text).string();
    ProfileContents contents;
    ASSERT_EQ(reads.Read(second, contents, error), c.reads) << error;
    if (!c.reads) {
      EXPECT_NE(error.find(second), std::string::npos) << "the fault names the file read: " << error;
      continue;
    }
    EXPECT_EQ(contents.designPath, (dir / c.design).string());
    EXPECT_EQ(contents.simulationProfiles, std::vector<std::string>{c.simulationProfile});
  }
}

// A check of a file that still holds a text read or written before knows its
// outline without reading it again; a file spoilt since is read, and refused.
TEST(ProfileReads, ACheckKnowsATextReadOrWrittenBeforeAndStillReadsAChangedFile) {
  corvant::testing::TempDir dir;
  ProfileReads reads;
  ProfileContents contents;
  contents.designPath = (dir / "filter.cir").string();
  contents.simulationProfiles = {"tran"};
  const std::string text = FormatProfile(contents, dir.Path().string());
  const std::string saved = dir.WriteFile("filter.qxp", text).string();
  reads.Wrote(saved, text, ProfileOutline::Of(contents));
  ProfileOutline outline;
  std::string error;
  ASSERT_TRUE(reads.Check(saved, outline, error)) << error;
  EXPECT_EQ(outline.designPath, contents.designPath);
  EXPECT_EQ(outline.simulationProfiles, contents.simulationProfiles);

  corvant::testing::WriteFile(saved, text.substr(0, text.size() / 2));
  EXPECT_FALSE(reads.Check(saved, outline, error));
  EXPECT_NE(error.find(saved), std::string::npos) << error;
}

// A file whose times are old enough to tell a later change by, as a saved
// profile's are by the time it is opened again: its change time is not set
// by hand, so this waits for it to age.
void AgeFile(const std::string& path) {
  const struct timespec past[2] = {{::time(nullptr) - 10, 0}, {::time(nullptr) - 10, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), past, 0), 0);
  struct stat info {};
  while (::stat(path.c_str(), &info) == 0 && info.st_ctim.tv_sec + 1 >= ::time(nullptr))
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

// Writes the text over the file's own bytes, its inode, size and modification
// time kept: only the change time tells the new text.
void OverwriteInPlace(const std::string& path, const std::string& text) {
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  const int fd = ::open(path.c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::pwrite(fd, text.data(), text.size(), 0), static_cast<ssize_t>(text.size()));
  const struct timespec times[2] = {info.st_atim, info.st_mtim};
  ASSERT_EQ(::futimens(fd, times), 0);
  ::close(fd);
}

// A file that stands as it was checked is not read again for the open, its
// text given as checked; one changed since in any way is read as it is now.
TEST(ProfileReads, AFileAsItWasCheckedIsTakenAndOneChangedInPlaceIsReadAgain) {
  corvant::testing::TempDir dir;
  const std::string checked = Profile("filter.cir", "tran");
  const std::string path = dir.WriteFile("filter.qxp", checked).string();
  AgeFile(path);
  for (const bool changed : {false, true}) {
    SCOPED_TRACE(changed ? "overwritten in place after the check" : "as it was checked");
    ProfileReads reads;
    ProfileOutline outline;
    std::string error;
    ASSERT_TRUE(reads.Check(path, outline, error)) << error;
    const std::string now = changed ? Profile("filter.cir", "test") : checked;
    if (changed) OverwriteInPlace(path, now);
    ProfileContents contents;
    std::string text;
    ASSERT_TRUE(reads.Read(path, contents, error, &text)) << error;
    EXPECT_EQ(text, now);
    EXPECT_EQ(contents.simulationProfiles, std::vector<std::string>{changed ? "test" : "tran"});
  }
}

// The working copy the server wrote is opened as it was written; a copy
// changed since is read as it is now.
TEST(ProfileReads, ACopyAsItWasWrittenIsTakenAndOneChangedSinceIsReadAgain) {
  corvant::testing::TempDir dir;
  ProfileContents written;
  written.designPath = (dir / "filter.cir").string();
  written.simulationProfiles = {"tran"};
  const std::string text = FormatProfile(written, dir.Path().string());
  for (const bool changed : {false, true}) {
    SCOPED_TRACE(changed ? "changed after it was written" : "as it was written");
    const std::string copy = dir.WriteFile("filter.$xp", text).string();
    ProfileReads reads;
    reads.Copied(copy, text, written);
    if (changed) corvant::testing::WriteFile(copy, Profile("filter.cir", "ac"));
    ProfileContents contents;
    std::string error;
    ASSERT_TRUE(reads.Read(copy, contents, error)) << error;
    EXPECT_EQ(contents.simulationProfiles, std::vector<std::string>{changed ? "ac" : "tran"});
  }
}

}  // namespace
}  // namespace corvant::server
