// The worker as it runs for a user whose id has no account entry, as under
// a container's user id or one given by setpriv: each worker the pool starts
// enters a user namespace of its own under such an id (which needs no
// privilege), with the HOME and temporary folder a case gives it. Where no
// user namespace can be made the tests skip.

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/types.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/testing/Examples.h"
#include "platform/testing/Sandbox.h"
#include "server/design/DeckBuilder.h"
#include "server/sim/SimulatorPool.h"

namespace corvant::server {
namespace {

namespace fs = std::filesystem;

uid_t IdWithoutAccount() {
  uid_t id = 4343;
  while (::getpwuid(id) != nullptr) ++id;
  return id;
}

class AccountlessUserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string probe = "unshare --user " + MapTo() + " true >/dev/null 2>&1";
    if (std::system(probe.c_str()) != 0)
      GTEST_SKIP() << "no user namespace can be made here, so no worker can run under an id without an account";
    std::string error;
    ASSERT_TRUE(design_.Read(testing::ExampleFolder("sallen_key") / "sallen_key.cir", error)) << error;
    ASSERT_TRUE(ReadSimulationProfile(testing::ExampleFolder("sallen_key") / "response.sim", profile_, error))
        << error;
  }

  std::string MapTo() const {
    std::string id = std::to_string(id_);
    return "--map-user=" + id + " --map-group=" + id;
  }

  // The filter's response, run four times on two workers that start as the
  // user without an account, with that HOME and temporary folder.
  std::vector<SimOutcome> RunAsThatUser(const fs::path& home, const fs::path& temporary) {
    std::string worker = SimulatorPool().WorkerProgram();
    SimulatorPoolOptions options;
    options.workers = 2;
    options.workerProgram = scripts_
                                .WriteFile("worker.sh", "#!/bin/sh\nHOME='" + home.string() + "' TMPDIR='" +
                                                            temporary.string() + "' exec unshare --user " + MapTo() +
                                                            " '" + worker + "' \"$@\"\n")
                                .string();
    fs::permissions(options.workerProgram, fs::perms::owner_all);
    std::vector<SimJob> jobs(4);
    std::string error;
    for (SimJob& job : jobs) EXPECT_TRUE(BuildDeck(design_, profile_, {}, {"v(out)"}, job, error)) << error;
    SimulatorPool pool(options);
    return RunAll(pool, jobs);
  }

  const uid_t id_ = IdWithoutAccount();
  Design design_;
  SimulationProfile profile_;
  testing::TempDir scripts_, home_, temporary_;
};

TEST_F(AccountlessUserTest, TheFilterRunsAndLeavesNothingBehind) {
  std::vector<SimOutcome> outcomes = RunAsThatUser(home_.Path(), temporary_.Path());
  ASSERT_EQ(outcomes.size(), 4u);
  for (const SimOutcome& outcome : outcomes) {
    EXPECT_TRUE(outcome.Ok()) << outcome.error;
    EXPECT_NE(outcome.waveforms.Find("v(out)"), nullptr);
  }
  EXPECT_TRUE(fs::is_empty(temporary_.Path()));
  EXPECT_TRUE(fs::is_empty(home_.Path()));
}

// The user's own start-up file in HOME is the one the simulator starts
// with: it needs no folder of its own then.
TEST_F(AccountlessUserTest, AStartupFileInHomeNeedsNoWritableFolder) {
  home_.WriteFile(".spiceinit", "* the user's own\n");
  fs::permissions(temporary_.Path(), fs::perms::owner_read | fs::perms::owner_exec);
  std::vector<SimOutcome> outcomes = RunAsThatUser(home_.Path(), temporary_.Path());
  ASSERT_EQ(outcomes.size(), 4u);
  for (const SimOutcome& outcome : outcomes) EXPECT_TRUE(outcome.Ok()) << outcome.error;
}

TEST_F(AccountlessUserTest, AnUnwritableTemporaryFolderIsNamedInsteadOfACrash) {
  fs::permissions(temporary_.Path(), fs::perms::owner_read | fs::perms::owner_exec);
  std::vector<SimOutcome> outcomes = RunAsThatUser(home_.Path(), temporary_.Path());
  ASSERT_EQ(outcomes.size(), 4u);
  const std::string says = "user id " + std::to_string(id_) +
                           " has no account entry, so the simulator must start in a folder holding its start-up "
                           "file, and it cannot make one in " +
                           temporary_.Path().string() + ": Permission denied";
  for (const SimOutcome& outcome : outcomes) {
    EXPECT_EQ(outcome.status, SimStatus::WorkerUnavailable);
    EXPECT_NE(outcome.error.find(says), std::string::npos) << outcome.error;
  }
}

}  // namespace
}  // namespace corvant::server
