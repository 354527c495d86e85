// The batch run a newcomer starts from the command line: the program, run
// as a person runs it, with the filter example's Monte Carlo analysis. With
// its simulator worker beside it the run ends with status 0 and the saved
// profile holds every run's values; without it the run ends with status 1
// and says why on standard error. An output file the amplifier example's
// runs would read is refused. A setting the run refuses fails the batch,
// naming it.

#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/testing/Examples.h"
#include "platform/testing/Sandbox.h"
#include "platform/win32/FileSystem.h"
#include "server/engines/common/ValueText.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

struct ProgramRun {
  int exitCode = -1;
  std::string errors;
};

// Runs the program offscreen with a home folder of its own; a program that
// does not end within minutes is killed and the test fails.
ProgramRun RunProgram(const fs::path& program, const std::vector<std::string>& arguments, const fs::path& home) {
  std::vector<std::string> words = {program.string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::vector<std::string> settings = {"QT_QPA_PLATFORM=offscreen", "HOME=" + home.string(),
                                       "XDG_CONFIG_HOME=" + (home / ".config").string(),
                                       "CORVANT_INSTALL_ROOT=" + (corvant::testing::SourceDir() / "install").string()};
  std::vector<char*> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    std::string_view text(*entry);
    if (text.rfind("QT_QPA_PLATFORM=", 0) == 0 || text.rfind("HOME=", 0) == 0 ||
        text.rfind("XDG_CONFIG_HOME=", 0) == 0 || text.rfind("CORVANT_INSTALL_ROOT=", 0) == 0)
      continue;
    environment.push_back(*entry);
  }
  for (std::string& setting : settings) environment.push_back(setting.data());
  environment.push_back(nullptr);

  int errors[2];
  EXPECT_EQ(::pipe(errors), 0);
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_adddup2(&actions, errors[1], 2);
  ::posix_spawn_file_actions_addclose(&actions, errors[0]);
  ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", 0, 0);
  pid_t pid = -1;
  int failure = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environment.data());
  ::posix_spawn_file_actions_destroy(&actions);
  ::close(errors[1]);
  ProgramRun run;
  if (failure != 0) {
    ADD_FAILURE() << "cannot start " << program;
    ::close(errors[0]);
    return run;
  }
  // Standard error until the program closes it, for five minutes at most.
  auto until = std::chrono::steady_clock::now() + 5min;
  char block[4096];
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    pollfd watched{errors[0], POLLIN, 0};
    if (left.count() <= 0 || ::poll(&watched, 1, static_cast<int>(left.count())) <= 0) {
      ::kill(pid, SIGKILL);
      ADD_FAILURE() << "the program did not end";
      break;
    }
    ssize_t got = ::read(errors[0], block, sizeof block);
    if (got <= 0) break;
    run.errors.append(block, static_cast<std::size_t>(got));
  }
  ::close(errors[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

class BatchRun : public ::testing::Test {
 protected:
  BatchRun() {
    corvant::testing::CopyExample("sallen_key", folder_ / "filter");
    std::string text = corvant::testing::ReadFile(Profile());
    std::size_t runs = text.find("\"numOfRuns\": \"100\"");
    EXPECT_NE(runs, std::string::npos);
    if (runs != std::string::npos) text.replace(runs, 18, "\"numOfRuns\": \"8\"");
    folder_.WriteFile("filter/sallen_key.qxp", text);
  }
  fs::path Profile() const { return folder_ / "filter" / "sallen_key.qxp"; }
  static fs::path Bin() { return fs::path(corvant::platform::ModuleFileName()).parent_path(); }

  corvant::testing::TempDir folder_;
};

TEST_F(BatchRun, MonteCarloExitsWithZeroAndSavesItsValues) {
  ProgramRun run = RunProgram(Bin() / "corvant", {Profile().string(), "-Run:MonteCarlo", "-Exit"}, folder_ / "home");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.errors.find("parametric sweeps"), std::string::npos) << "the plotter has nothing to say\n"
                                                                      << run.errors;
  nlohmann::json saved = nlohmann::json::parse(corvant::testing::ReadFile(Profile()), nullptr, false);
  ASSERT_FALSE(saved.is_discarded());
  const nlohmann::json& measurements = saved["monteCarlo"]["specifications"];
  ASSERT_EQ(measurements.size(), 2u);
  for (const nlohmann::json& measurement : measurements) {
    EXPECT_EQ(measurement["results"].size(), 8u) << measurement.dump();
  }
}

// The plotter's batch says its run count once, as its run starts, and the
// saved profile's swept parameter says its sweep went well.
TEST_F(BatchRun, TheParametricPlotSaysItsRunCountOnceAndItsParameterIsOkay) {
  ProgramRun run =
      RunProgram(Bin() / "corvant", {Profile().string(), "-Run:PPlot", "-Exit"}, folder_ / "home");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(Occurrences(run.errors, "parametric sweeps"), 1u) << run.errors;
  EXPECT_NE(run.errors.find("Number of parametric sweeps: 4"), std::string::npos) << run.errors;
  nlohmann::json saved = nlohmann::json::parse(corvant::testing::ReadFile(Profile()), nullptr, false);
  ASSERT_FALSE(saved.is_discarded());
  const nlohmann::json& parameters = saved["parametricPlot"]["parameters"];
  ASSERT_EQ(parameters.size(), 1u);
  EXPECT_EQ(parameters[0].value("notes", ""), "Okay") << parameters.dump();
}

// The program without its worker: a copy of it (a hard link, in a folder on
// the build's own file system) in a folder of its own.
TEST_F(BatchRun, WithoutItsWorkerMonteCarloExitsWithOneAndSaysWhy) {
  std::string pattern = (Bin().parent_path() / "batch-run-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path alone = pattern;
  fs::create_hard_link(Bin() / "corvant", alone / "corvant");
  ProgramRun run = RunProgram(alone / "corvant", {Profile().string(), "-Run:MonteCarlo", "-Exit"}, folder_ / "home");
  fs::remove_all(alone);
  EXPECT_EQ(run.exitCode, 1) << run.errors;
  EXPECT_NE(run.errors.find((alone / "corvant_simworker").string() + " is not installed"), std::string::npos)
      << run.errors;
}

// A setting the run refuses fails the batch with the run's words, in both
// examples: the window, which read it as the run does, counts and chooses
// nothing the run then refuses.
TEST(BatchRunSettings, ASettingTheRunRefusesFailsTheBatchAndIsNamed) {
  struct Case {
    const char* example;
    const char* run;
    const char* held;
    const char* edited;
    const char* says;
    std::size_t times;    // a setting the window reads is warned of as the profile opens, too
    const char* saysNot;  // null: nothing
  };
  const Case cases[] = {
      {"ce_amplifier", "-Run:Smoke", "\"DerateType\": \"1\"", "\"DerateType\": \"abc\"",
       "The smoke setting DerateType is \"abc\", not one of 0 (No Derating), 1 (Standard Derating) and 2 (Derating "
       "File).",
       2, nullptr},
      {"sallen_key", "-Run:PPlot", "\"points\": \"5k,10k,20k,40k\"", "\"points\": \"5k,,10k\"",
       "the list '5k,,10k' has no value in place 2", 1, "parametric sweeps"},
      {"ce_amplifier", "-Run:PPlot", "\"points\": \"680,1k,1.5k,2.2k\"", "\"points\": \"680,1k,\"",
       "the list '680,1k,' has no value in place 3", 1, "parametric sweeps"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.example) + " " + c.edited);
    corvant::testing::TempDir folder;
    const fs::path copy = corvant::testing::CopyExample(c.example, folder / "example");
    const fs::path profile = copy / (std::string(c.example) + ".qxp");
    std::string text = corvant::testing::ReadFile(profile);
    const std::size_t held = text.find(c.held);
    ASSERT_NE(held, std::string::npos);
    text.replace(held, std::string(c.held).size(), c.edited);
    folder.WriteFile("example/" + std::string(c.example) + ".qxp", text);
    const fs::path bin = fs::path(corvant::platform::ModuleFileName()).parent_path();
    ProgramRun run = RunProgram(bin / "corvant", {profile.string(), c.run, "-Exit:NoSave"}, folder / "home");
    EXPECT_EQ(run.exitCode, 1) << run.errors;
    // No more: the plotter's grids hand their rows over as the run starts,
    // and each met the refused list again.
    EXPECT_EQ(Occurrences(run.errors, c.says), c.times) << run.errors;
    if (c.saysNot) EXPECT_EQ(run.errors.find(c.saysNot), std::string::npos) << run.errors;
    EXPECT_EQ(corvant::testing::ReadFile(profile), text);
  }
}

// The amplifier keeps its transistor model in a file its netlist includes;
// a batch never writes its output over it, nor over any other file its runs
// read, and the refusal comes before anything opens.
TEST(BatchRunOutput, NoFileTheRunsReadIsReplacedByTheOutput) {
  corvant::testing::TempDir folder;
  const fs::path amplifier = corvant::testing::CopyExample("ce_amplifier", folder / "amp");
  const fs::path bin = fs::path(corvant::platform::ModuleFileName()).parent_path();
  for (const char* file : {"models.inc", "gain.vtl", "ce_amplifier.cir"}) {
    SCOPED_TRACE(file);
    const std::string before = corvant::testing::ReadFile(amplifier / file);
    ProgramRun run = RunProgram(bin / "corvant",
                                {(amplifier / "ce_amplifier.qxp").string(), "-Run:Sensitivity",
                                 "-Output:" + (amplifier / file).string(), "-Exit"},
                                folder / "home");
    EXPECT_EQ(run.exitCode, 2) << run.errors;
    EXPECT_NE(run.errors.find("a batch run does not write its output over it"), std::string::npos) << run.errors;
    EXPECT_EQ(corvant::testing::ReadFile(amplifier / file), before);
    EXPECT_FALSE(fs::exists(amplifier / "ce_amplifier.$xp"));
  }
}

// The amplifier's bandwidth measured on its sine profile, a transient one,
// where most runs give no value: below the statistics, the batch's output
// says how many, and the saved yield counts them as runs outside the limits.
TEST(BatchRunYield, TheRunsWithoutAValueAreSaidBesideTheYieldAndCountAsOutside) {
  corvant::testing::TempDir folder;
  const fs::path amplifier = corvant::testing::CopyExample("ce_amplifier", folder / "amp");
  const fs::path profile = amplifier / "ce_amplifier.qxp";
  nlohmann::json text = nlohmann::json::parse(corvant::testing::ReadFile(profile));
  text["monteCarlo"]["specifications"] =
      nlohmann::json::array({{{"state", true}, {"profileName", "sine.sim"}, {"name", "Bandwidth(V(out),3)"}}});
  folder.WriteFile("amp/ce_amplifier.qxp", text.dump(2));
  const fs::path output = folder / "out.txt";
  const fs::path bin = fs::path(corvant::platform::ModuleFileName()).parent_path();
  ProgramRun run = RunProgram(
      bin / "corvant", {profile.string(), "-Run:MonteCarlo", "-Output:" + output.string(), "-Exit"}, folder / "home");
  EXPECT_EQ(run.exitCode, 0) << run.errors;

  const nlohmann::json saved = nlohmann::json::parse(corvant::testing::ReadFile(profile))["monteCarlo"];
  ASSERT_EQ(saved["specifications"].size(), 1u);
  const nlohmann::json& bandwidth = saved["specifications"][0];
  const nlohmann::json& runs = bandwidth["results"];
  ASSERT_EQ(runs.size(), 100u);
  // The texts as the program writes them ("12.3456789k", "32%").
  auto number = [&](const char* key) { return corvant::server::ReadValueText(bandwidth.value(key, "")).value_or(NAN); };
  const double lo = number("min");
  const double hi = number("max");
  std::size_t without = 0;
  std::size_t passed = 0;
  // A run without a value is saved as a word ("no value", "failed").
  for (const nlohmann::json& run : runs) {
    if (!run.is_number()) ++without;
    else if (lo <= run.get<double>() && run.get<double>() <= hi) ++passed;
  }
  EXPECT_GT(without, 0u) << "runs without a bandwidth";
  EXPECT_EQ(number("yield"), static_cast<double>(passed)) << bandwidth.value("yield", "");
  EXPECT_NE(corvant::testing::ReadFile(output).find("sine.sim::Bandwidth(V(out),3): " + std::to_string(without) +
                                                    " of 100 runs gave no value; the yield counts them as outside "
                                                    "the limits."),
            std::string::npos)
      << corvant::testing::ReadFile(output);
}

}  // namespace
