// The lock of an open profile: its file names who holds it, only one taker
// gets it however many try at once, a lock of a process that has ended on
// this host is taken over, and release leaves another's lock alone.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/document/ProfileLock.h"
#include "app/tests/LockTexts.h"
#include "platform/testing/Sandbox.h"

namespace corvant::app {
namespace {

namespace fs = std::filesystem;
using corvant::testing::ReadFile;
using corvant::testing::TempDir;
using corvant::app::testing::LockText;
using corvant::app::testing::NoSuchProcess;

TEST(ProfileLock, TheLockNamesThisProgramAndASecondTakerIsToldWhoHoldsIt) {
  TempDir dir;
  const std::string profile = (dir / "d.qxp").string();
  ProfileLock first;
  LockHolder holder;
  std::string error;
  ASSERT_EQ(first.Take(profile, holder, error), ProfileLock::Result::kTaken) << error;
  EXPECT_EQ(ProfileLock::LockPathOf(profile), profile + ".lock");
  const LockHolder self = ProfileLock::ThisProcess();
  const std::string text = ReadFile(profile + ".lock");
  EXPECT_NE(text.find("user=" + self.user + "\n"), std::string::npos) << text;
  EXPECT_NE(text.find("host=" + self.host + "\n"), std::string::npos) << text;
  EXPECT_NE(text.find("process=" + std::to_string(::getpid()) + "\n"), std::string::npos) << text;
  // Nothing but the lock is left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), {}), 1);

  ProfileLock second;
  EXPECT_EQ(second.Take(profile, holder, error), ProfileLock::Result::kHeld);
  EXPECT_FALSE(second.IsTaken());
  EXPECT_EQ(holder.Describe(), self.user + " on host " + self.host + ", process " + std::to_string(::getpid()));

  first.Release();
  EXPECT_FALSE(fs::exists(profile + ".lock"));
  EXPECT_EQ(second.Take(profile, holder, error), ProfileLock::Result::kTaken);
}

TEST(ProfileLock, OfManyTakersAtOnceExactlyOneGetsTheLock) {
  TempDir dir;
  const std::string profile = (dir / "d.qxp").string();
  constexpr int kTakers = 8;
  std::vector<ProfileLock> locks(kTakers);
  std::atomic<int> taken{0};
  std::atomic<int> held{0};
  std::vector<std::thread> takers;
  for (ProfileLock& lock : locks) {
    takers.emplace_back([&] {
      LockHolder holder;
      std::string error;
      const ProfileLock::Result result = lock.Take(profile, holder, error);
      if (result == ProfileLock::Result::kTaken) ++taken;
      if (result == ProfileLock::Result::kHeld) ++held;
    });
  }
  for (std::thread& taker : takers) taker.join();
  EXPECT_EQ(taken, 1);
  EXPECT_EQ(held, kTakers - 1);
}

TEST(ProfileLock, ALockLeftBehindIsTakenOverOnlyWhenItsProcessHasEndedOnThisHost) {
  const LockHolder self = ProfileLock::ThisProcess();
  struct Case {
    const char* what;
    std::string text;
    ProfileLock::Result result;
    const char* holder;  // what the second program is told
  };
  const Case cases[] = {
      {"a process of this host that is gone", LockText(self.host, NoSuchProcess(), 0), ProfileLock::Result::kTaken,
       ""},
      {"a number a later process got", LockText(self.host, self.process, self.started + 1),
       ProfileLock::Result::kTaken, ""},
      {"a live process of this host", LockText(self.host, 1, 0), ProfileLock::Result::kHeld,
       "someone on host "},
      {"a process of another host", LockText("elsewhere.example", NoSuchProcess(), 0), ProfileLock::Result::kHeld,
       "someone on host elsewhere.example, process "},
      {"a file that names nobody", "half a lo", ProfileLock::Result::kHeld,
       "d.qxp.lock names no program; if no program has the profile open, that file is left over and can be removed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string profile = (dir / "d.qxp").string();
    EXPECT_FALSE(ProfileLock::IsHeld(profile)) << "no lock file";
    dir.WriteFile("d.qxp.lock", c.text);
    // Asked without taking it, the lock is held as a taker would find it.
    EXPECT_EQ(ProfileLock::IsHeld(profile), c.result == ProfileLock::Result::kHeld);
    ProfileLock lock;
    LockHolder holder;
    std::string error;
    EXPECT_EQ(lock.Take(profile, holder, error), c.result);
    if (c.result == ProfileLock::Result::kTaken) {
      EXPECT_NE(ReadFile(profile + ".lock").find("process=" + std::to_string(::getpid())), std::string::npos);
      // Nothing of the stale lock is left beside the new one.
      EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), {}), 1);
    } else {
      EXPECT_NE(holder.Describe().find(c.holder), std::string::npos) << holder.Describe();
      EXPECT_EQ(ReadFile(profile + ".lock"), c.text);
    }
  }
}

// The file a taker writes before it links it as the lock, left by a taker
// killed in between, goes with the next lock taken there; one of a live
// taker, which may be about to link it, stays.
TEST(ProfileLock, TheFileATakerKilledBeforeLinkingItLeftGoesWithTheNextLockTaken) {
  const LockHolder self = ProfileLock::ThisProcess();
  TempDir dir;
  const fs::path dead = dir.WriteFile(".d.qxp.lock.AbCdEfGhIjKl.tmp", LockText(self.host, NoSuchProcess(), 0));
  const fs::path live = dir.WriteFile(".d.qxp.lock.MnOpQrStUvWx.tmp", LockText(self.host, 1, 0));
  const fs::path other = dir.WriteFile(".e.qxp.lock.AbCdEfGhIjKl.tmp", LockText(self.host, NoSuchProcess(), 0));
  ProfileLock lock;
  LockHolder holder;
  std::string error;
  ASSERT_EQ(lock.Take((dir / "d.qxp").string(), holder, error), ProfileLock::Result::kTaken) << error;
  EXPECT_FALSE(fs::exists(dead));
  EXPECT_TRUE(fs::exists(live));
  EXPECT_TRUE(fs::exists(other)) << "another profile's";
}

TEST(ProfileLock, ALockThatIsAFifoIsHeldAtOnceAndNamedWithHowToClearIt) {
  TempDir dir;
  const std::string profile = (dir / "d.qxp").string();
  ASSERT_EQ(::mkfifo((profile + ".lock").c_str(), 0600), 0);
  ProfileLock lock;
  LockHolder holder;
  std::string error;
  EXPECT_EQ(lock.Take(profile, holder, error), ProfileLock::Result::kHeld);
  EXPECT_EQ(holder.Describe(), "the lock file " + profile +
                                   ".lock names no program; if no program has the profile open, that file is left "
                                   "over and can be removed");
  EXPECT_FALSE(lock.IsTaken());
}

TEST(ProfileLock, ReleaseLeavesALockThatIsNoLongerThisOnesAndAFolderWithoutLocksFails) {
  TempDir dir;
  const std::string profile = (dir / "d.qxp").string();
  ProfileLock lock;
  LockHolder holder;
  std::string error;
  ASSERT_EQ(lock.Take(profile, holder, error), ProfileLock::Result::kTaken);
  // Someone took it for stale and holds it now.
  const std::string theirs = LockText("elsewhere.example", 7, 0);
  dir.WriteFile("d.qxp.lock", theirs);
  lock.Release();
  EXPECT_EQ(ReadFile(profile + ".lock"), theirs);

  EXPECT_EQ(lock.Take((dir / "no-such-folder" / "d.qxp").string(), holder, error), ProfileLock::Result::kFailed);
  EXPECT_NE(error.find("no-such-folder"), std::string::npos) << error;
  EXPECT_FALSE(lock.IsTaken());
}

}  // namespace
}  // namespace corvant::app
