#include "platform/win32/Environment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace {

using corvant::platform::EnvironmentEntries;
using corvant::platform::EnvironmentSnapshot;
using corvant::platform::GetEnv;
using corvant::platform::SetEnv;
using corvant::platform::UnsetEnv;

bool Holds(const std::vector<std::string>& entries, const std::string& entry) {
  return std::find(entries.begin(), entries.end(), entry) != entries.end();
}

TEST(Environment, EntriesForAStartedProgramPutTheGivenVariablesOverOurs) {
  EnvironmentSnapshot snapshot;
  SetEnv("CORVANT_TEST_KEPT", "ours");
  SetEnv("CORVANT_TEST_REPLACED", "ours");
  const auto entries =
      EnvironmentEntries({{"CORVANT_TEST_REPLACED", "theirs"}, {"CORVANT_TEST_ADDED", ""}, {"A=B", "refused"}});
  EXPECT_TRUE(Holds(entries, "CORVANT_TEST_KEPT=ours"));
  EXPECT_TRUE(Holds(entries, "CORVANT_TEST_REPLACED=theirs"));
  EXPECT_FALSE(Holds(entries, "CORVANT_TEST_REPLACED=ours"));
  EXPECT_TRUE(Holds(entries, "CORVANT_TEST_ADDED="));
  EXPECT_FALSE(Holds(entries, "A=B=refused"));
  EXPECT_EQ(GetEnv("CORVANT_TEST_REPLACED"), "ours") << "ours is not changed";
  EXPECT_FALSE(GetEnv("CORVANT_TEST_ADDED"));
}

// Threads that read variables (registry and ini paths, expansions, a started
// program's environment) while another one sets and removes variables: every
// read sees a whole value, never a torn one or freed memory. Run under
// ThreadSanitizer, this also proves every access holds the lock.
TEST(Environment, ReadsAndWritesFromManyThreadsAreSerialised) {
  EnvironmentSnapshot snapshot;
  const std::string shortValue = "short";
  const std::string longValue(512, 'x');
  SetEnv("CORVANT_TEST_SHARED", shortValue);
  constexpr int kRounds = 2000;
  std::vector<std::string> torn;
  std::thread writer([&] {
    for (int i = 0; i < kRounds; ++i) {
      SetEnv("CORVANT_TEST_SHARED", i % 2 ? longValue : shortValue);
      // New names make the table itself grow and move.
      SetEnv("CORVANT_TEST_GROWN_" + std::to_string(i % 64), std::to_string(i));
      if (i % 3 == 0) UnsetEnv("CORVANT_TEST_GROWN_" + std::to_string((i + 32) % 64));
    }
  });
  std::vector<std::thread> readers;
  std::vector<std::vector<std::string>> seen(3);
  for (std::size_t r = 0; r < seen.size(); ++r) {
    readers.emplace_back([&, r] {
      for (int i = 0; i < kRounds; ++i) {
        std::string value;
        switch ((i + static_cast<int>(r)) % 3) {
          case 0:
            value = GetEnv("corvant_test_shared").value_or("");  // the search without regard to case
            break;
          case 1:
            value = ExpandEnvironmentString("%CORVANT_TEST_SHARED%");
            break;
          default:
            for (const auto& entry : EnvironmentEntries({}))
              if (entry.rfind("CORVANT_TEST_SHARED=", 0) == 0) value = entry.substr(20);
        }
        if (value != shortValue && value != longValue) seen[r].push_back(value);
      }
    });
  }
  writer.join();
  for (auto& reader : readers) reader.join();
  for (const auto& values : seen) EXPECT_TRUE(values.empty()) << values.front();
}

}  // namespace
