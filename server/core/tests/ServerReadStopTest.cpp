// The reads of an open give up at their stop: each call that reads a
// profile answers 10104 at whichever question the stop first says yes to
// (after the first block of the file, within the parse, or at the last
// question, before a copy is written), writes nothing and keeps the profile
// open before open; without the stop the same call reads the file whole. A
// save never asks.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/testing/Sandbox.h"
#include "server/core/tests/ServerFixture.h"
#include "server/interface/QXStatus.h"

namespace corvant::server {
namespace {

namespace fs = std::filesystem;
using ServerReadStopTest = testing::ServerFixture;
using testing::LastError;

// A profile of many stored Monte Carlo values: a file of several blocks,
// whose parse asks its stop more than once.
std::string ProfileOfManyValues() {
  constexpr int kRuns = 50'000;
  std::string values;
  for (int run = 0; run < kRuns; ++run) values += (run ? ", " : "") + std::to_string(1000 + run);
  return "{\"format\": 2, \"design\": \"filter.cir\", \"simulationProfiles\": [\"tran.sim\"],\n"
         " \"monteCarlo\": {\"settings\": {\"numOfRuns\": \"" +
         std::to_string(kRuns) + "\"}, \"specifications\": [{\"profileName\": \"tran.sim\", " +
         "\"name\": \"max(v(out))\", \"results\": [" + values + "]}]}}\n";
}

// A stop that counts its questions and says yes from the one given on.
struct CountedStop {
  int asked = 0;
  int yesFrom = 0;  // 0: never
  std::function<bool()> Question() {
    return [this] { return ++asked >= yesFrom && yesFrom > 0; };
  }
};

TEST_F(ServerReadStopTest, EachReadOfAProfileGivesUpAtItsStopAndChangesNothing) {
  const std::string big = folder.WriteFile("filter/big.qxp", ProfileOfManyValues()).string();
  const std::string copy = (designFolder / "copy.qxp").string();
  struct Call {
    const char* name;
    std::function<int(IQXServer&)> call;
  };
  const Call calls[] = {
      {"CheckProfileFile", [&](IQXServer& server) { return server.CheckProfileFile(big); }},
      {"CopyProfileFile", [&](IQXServer& server) { return server.CopyProfileFile(big, copy); }},
      {"OpenProfileFile", [&](IQXServer& server) { return server.OpenProfileFile(big); }},
      {"OpenProfileWithList", [&](IQXServer& server) { return server.OpenProfileWithList(big, {"tran.sim"}); }},
  };
  for (const Call& c : calls) {
    SCOPED_TRACE(c.name);
    // The questions a whole read asks, on a server of its own (one that
    // read the text before would not parse it again).
    CountedStop counting;
    {
      auto server = MakeServer();
      server->SetReadStop(counting.Question());
      ASSERT_EQ(c.call(*server), 0) << LastError(*server);
    }
    fs::remove(copy);
    ASSERT_GE(counting.asked, 3) << "the read and the parse ask";
    // The first question comes after the file's first block; the last, in
    // the parse, or before a copy is written.
    for (const int yesFrom : {1, counting.asked / 2, counting.asked}) {
      SCOPED_TRACE(yesFrom);
      auto server = MakeServer();
      ASSERT_EQ(server->OpenProfileWithList(profilePath, {"ac.sim"}), 0);
      ASSERT_EQ(server->SetCurrentEngine(4), 0);
      CountedStop stop{0, yesFrom};
      server->SetReadStop(stop.Question());
      EXPECT_EQ(c.call(*server), status::kStopped);
      EXPECT_NE(LastError(*server).find("the read was stopped"), std::string::npos) << LastError(*server);
      EXPECT_FALSE(fs::exists(copy));
      int engine = -1;
      EXPECT_EQ(server->GetCurrentEngine(engine), 0);
      EXPECT_EQ(engine, 4) << "the profile open before stays open";

      server->SetReadStop({});
      EXPECT_EQ(c.call(*server), 0) << LastError(*server);
      fs::remove(copy);
    }
  }
}

TEST_F(ServerReadStopTest, ASaveNeverAsksTheStop) {
  auto server = MakeServer();
  ASSERT_EQ(server->OpenProfileWithList(profilePath, {"ac.sim"}), 0);
  CountedStop stop{0, 1};
  server->SetReadStop(stop.Question());
  EXPECT_EQ(server->WriteProfile(nullptr), 0) << LastError(*server);
  EXPECT_EQ(stop.asked, 0);
  EXPECT_TRUE(fs::exists(profilePath));
}

}  // namespace
}  // namespace corvant::server
