#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/start/CorvantCommandLine.h"
#include "foundation/ReleaseVersion.h"
#include "foundation/ini/InstallRoot.h"
#include "foundation/ini/SimulatorIni.h"
#include "platform/testing/Examples.h"
#include "platform/testing/Sandbox.h"
#include "platform/win32/Profile.h"

namespace {

namespace fs = std::filesystem;
using corvant::app::CheckCommandLine;
using corvant::app::CommandLineProblem;

// "$p" stands for a readable profile, "$d" for a folder (also within a
// word: "$d/name"), "$m" for a path that does not exist.
struct LineCase {
  const char* name;
  std::vector<std::string> words;
  CommandLineProblem problem;
  std::string subject;  // "$p" etc. as above
};

class CommandLineCheckTest : public ::testing::TestWithParam<LineCase> {
 protected:
  // The usage text is a catalog message of the installation.
  CommandLineCheckTest() { QueryInstallRoot(); }

  std::string Expand(const std::string& word) const {
    if (word == "$p") return m_profile;
    if (word == "$d") return m_dir.Path().string();
    if (word == "$m") return (m_dir / "missing.qxp").string();
    if (word.size() > 2 && word.compare(word.size() - 2, 2, "$p") == 0)
      return word.substr(0, word.size() - 2) + m_profile;
    if (const std::size_t at = word.find("$d/"); at != std::string::npos)
      return word.substr(0, at) + m_dir.Path().string() + word.substr(at + 2);
    return word;
  }

  corvant::testing::TempDir m_dir;
  std::string m_profile = m_dir.WriteFile("filter.qxp", "{\"format\": 1}").string();
};

TEST_P(CommandLineCheckTest, RefusesWhatCannotRunAndNamesTheCulprit) {
  const LineCase& line = GetParam();
  std::vector<std::string> words;
  for (const std::string& word : line.words) words.push_back(Expand(word));
  CCorvantCommandLineInfo info;
  AfxParseCommandLine(info, words);
  const auto check = CheckCommandLine(info);
  EXPECT_EQ(check.problem, line.problem);
  EXPECT_EQ(check.subject, Expand(line.subject));
  EXPECT_EQ(corvant::app::ProblemText(check).empty(), line.problem == CommandLineProblem::kNone);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineCheckTest,
    ::testing::Values(
        LineCase{"Nothing", {}, CommandLineProblem::kNone, ""},
        LineCase{"ProfileOnly", {"$p"}, CommandLineProblem::kNone, ""},
        LineCase{"FullBatch", {"$p", "-Run:Sensitivity", "/Run=pplot", "-Output:/tmp/out.txt", "-Exit:NoSave"},
                 CommandLineProblem::kNone, ""},
        LineCase{"SwitchesBeforeTheProfile", {"-Run", "-Exit:prompt", "$p"}, CommandLineProblem::kNone, ""},
        LineCase{"Automation", {"-Automation"}, CommandLineProblem::kNone, ""},
        LineCase{"UnknownSwitch", {"$p", "-Bogus"}, CommandLineProblem::kUnknownSwitch, "Bogus"},
        LineCase{"UnknownAnalysis", {"$p", "-Run:Foo"}, CommandLineProblem::kUnknownAnalysis, "Foo"},
        // "-Run:" would run all five, as "-Run" does.
        LineCase{"RunWithoutName", {"$p", "-Run:"}, CommandLineProblem::kRunWithoutName, "Run:"},
        LineCase{"RunWithoutNameBesideANamedOne", {"$p", "-Run:Smoke", "/Run:", "-Exit"},
                 CommandLineProblem::kRunWithoutName, "Run:"},
        // The temporary files of saves of the profile, its working copy,
        // backup and sweep table, which the next open deletes; a name that
        // only looks like one is any file.
        LineCase{"OutputIsASaveOfTheProfilesTemporary", {"$p", "-Run", "-Output:$d/.filter.qxp.AbCdEfGhIjKl.tmp"},
                 CommandLineProblem::kOutputIsProfiles, "$d/.filter.qxp.AbCdEfGhIjKl.tmp"},
        LineCase{"OutputIsASaveOfTheWorkingCopysTemporary",
                 {"$p", "-Run", "-Output:$d/.filter.$xp.0123456789ab.tmp"}, CommandLineProblem::kOutputIsProfiles,
                 "$d/.filter.$xp.0123456789ab.tmp"},
        LineCase{"OutputIsASaveOfTheBackupsTemporary", {"$p", "-Run", "-Output:$d/.filter.qxp.bak.AbCdEfGhIjKl.tmp"},
                 CommandLineProblem::kOutputIsProfiles, "$d/.filter.qxp.bak.AbCdEfGhIjKl.tmp"},
        LineCase{"OutputIsASaveOfTheSweepTablesTemporary", {"$p", "-Run", "-Output:$d/.filter.tbl.AbCdEfGhIjKl.tmp"},
                 CommandLineProblem::kOutputIsProfiles, "$d/.filter.tbl.AbCdEfGhIjKl.tmp"},
        LineCase{"OutputLooksLikeATemporaryButIsNone", {"$p", "-Run", "-Output:$d/.filter.qxp.bak.AbCdEfGhIjK.tmp"},
                 CommandLineProblem::kNone, ""},
        LineCase{"UnknownExitOption", {"$p", "-Exit:Later"}, CommandLineProblem::kUnknownExitOption, "Later"},
        LineCase{"OutputWithoutFile", {"$p", "-Output"}, CommandLineProblem::kOutputWithoutFile, "Output"},
        LineCase{"OutputWithoutFileAfterItsColon", {"$p", "-Output:"}, CommandLineProblem::kOutputWithoutFile,
                 "Output"},
        LineCase{"SecondPath", {"$p", "other.qxp"}, CommandLineProblem::kSecondPath, "other.qxp"},
        LineCase{"ExitThenExitNoSave", {"$p", "-Exit", "-Exit:NoSave"}, CommandLineProblem::kContradiction, "Exit"},
        LineCase{"ExitNoSaveThenExit", {"$p", "-Exit:NoSave", "-Run", "-Exit"}, CommandLineProblem::kContradiction,
                 "Exit:NoSave"},
        LineCase{"ExitPromptThenExitNoSave", {"$p", "-Exit:Prompt", "-Exit:NoSave"}, CommandLineProblem::kContradiction,
                 "Exit:Prompt"},
        LineCase{"OneExitTwice", {"$p", "-Run", "-Exit:NoSave", "-exit:nosave"}, CommandLineProblem::kNone, ""},
        LineCase{"TwoOutputs", {"$p", "-Run", "-Output:/tmp/a.txt", "-Output:/tmp/b.txt"},
                 CommandLineProblem::kContradiction, "Output:/tmp/a.txt"},
        LineCase{"OneOutputSpeltTwoWays", {"$p", "-Run", "-Output:/tmp/a.txt", "-Output:/tmp/./a.txt"},
                 CommandLineProblem::kNone, ""},
        LineCase{"RunWithoutProfile", {"-Run:Smoke"}, CommandLineProblem::kNoProfile, "Run"},
        LineCase{"ExitAloneEndsAtOnce", {"-Exit:NoSave"}, CommandLineProblem::kNone, ""},
        LineCase{"OutputWithoutProfile", {"-Output:/tmp/out.txt"}, CommandLineProblem::kNoProfile, "Output"},
        LineCase{"ExitWithOutputWithoutProfile", {"-Exit", "-Output:/tmp/out.txt"}, CommandLineProblem::kNoProfile,
                 "Output"},
        LineCase{"MissingProfile", {"$m", "-Run"}, CommandLineProblem::kProfileMissing, "$m"},
        LineCase{"Folder", {"$d"}, CommandLineProblem::kProfileIsFolder, "$d"},
        LineCase{"NotAFile", {"/dev/null"}, CommandLineProblem::kProfileUnreadable, "/dev/null"}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// -Exit:Prompt asks a person: a batch that nobody can answer refuses it,
// and one with a display, a start that opens the window, or an exit with
// nothing to save keeps it.
TEST(CommandLineExitPrompt, ABatchWithNobodyToAnswerRefusesIt) {
  struct Case {
    std::vector<std::string> words;
    bool someoneCanAnswer;
    CommandLineProblem problem;
  };
  const Case cases[] = {
      {{"p.qxp", "-Run", "-Exit:Prompt"}, false, CommandLineProblem::kPromptWithoutAnyone},
      {{"p.qxp", "-Exit:prompt"}, false, CommandLineProblem::kPromptWithoutAnyone},
      {{"p.qxp", "-Run", "-Exit:Prompt"}, true, CommandLineProblem::kNone},
      {{"p.qxp", "-Run", "-Exit"}, false, CommandLineProblem::kNone},
      {{"p.qxp"}, false, CommandLineProblem::kNone},
      {{"-Exit:Prompt"}, false, CommandLineProblem::kNone},
  };
  for (const Case& c : cases) {
    CCorvantCommandLineInfo info;
    AfxParseCommandLine(info, c.words);
    const auto check = corvant::app::CheckExitPrompt(info, c.someoneCanAnswer);
    EXPECT_EQ(check.problem, c.problem) << ::testing::PrintToString(c.words) << c.someoneCanAnswer;
    EXPECT_EQ(corvant::app::ProblemText(check).empty(), c.problem == CommandLineProblem::kNone);
  }
}

// The output may be any file but one the program reads or writes for the
// profile, reached however: through links to folders, links to files not
// made yet, hard links, or into the runs' data folders, the saved one, the
// one the runs write before a save and those kept aside with a working copy.
class OutputFileTest : public ::testing::Test {
 protected:
  OutputFileTest() {
    QueryInstallRoot();
    corvant::testing::CopyExample("ce_amplifier", m_dir.Path());
    m_dir.WriteFile("ce_amplifier-data/gain/mc.dat", "runs");
    fs::create_directory_symlink(".", m_dir / "ld");
    fs::create_symlink("ce_amplifier.$xp", m_dir / "later");
    fs::create_hard_link(m_dir / "ce_amplifier.qxp", m_dir / "hard.qxp");
  }
  // The problem and the role the message names for an output of that name.
  std::pair<CommandLineProblem, std::string> Check(const std::string& output,
                                                   const std::string& profile = "ce_amplifier.qxp") const {
    CCorvantCommandLineInfo info;
    AfxParseCommandLine(info, {(m_dir / profile).string(), "-Run", "-Output:" + (m_dir / output).string()});
    const auto check = CheckCommandLine(info);
    return {check.problem, check.detail};
  }

  corvant::testing::TempDir m_dir;
};

TEST_F(OutputFileTest, AFileTheRunsReadOrWriteIsRefusedHoweverItIsReached) {
  constexpr const char* kRuns = "a file the program reads or writes for the profile";
  const std::pair<const char*, const char*> refused[] = {
      {"gain.vtl", kRuns},
      {"models.inc", kRuns},
      {"ce_amplifier.monte.log", kRuns},
      {"ce_amplifier_MC_dump.txt", kRuns},
      {"ce_amplifier.tbl", kRuns},
      {"sine.sim", "a file the profile names"},
      {"ld/ld/ce_amplifier.cir", "the profile's design"},
      {"ce_amplifier-data/gain/mc.dat", "a file of the profile's data folder"},
      {"ld/ce_amplifier-data/gain/.mc.dat.1a2b.tmp", "a file of the profile's data folder"},
      {"ce_amplifier.$xp-data/gain/mc.dat", "a file of the data of the profile's runs not yet saved"},
      {"ld/ce_amplifier.$xp-data/CurrentPlot1.csd", "a file of the data of the profile's runs not yet saved"},
      {"ce_amplifier.recovered-data/gain/mc.dat", "a working copy of the profile kept aside or its data"},
      {"ld/ce_amplifier.unsaved-2-data/gain/opt.dat", "a working copy of the profile kept aside or its data"},
      {"ce_amplifier.unreadable-data", "a working copy of the profile kept aside or its data"},
      {"ld/ce_amplifier.$xp", "the profile's working copy"},
      {"later", "the profile's working copy"},
      {"hard.qxp", "the profile"},
  };
  for (const auto& [output, role] : refused) {
    EXPECT_EQ(Check(output), std::make_pair(CommandLineProblem::kOutputIsProfiles, std::string(role))) << output;
  }
  for (const char* output : {"run.txt", "ld/run.txt", "ce_amplifier-data2/run.txt", "gain.txt",
                             "ce_amplifier.unsaved-0-data/run.txt", "ce_amplifier.kept-data/run.txt"}) {
    EXPECT_EQ(Check(output).first, CommandLineProblem::kNone) << output;
  }
}

// Nor may it be a file that any start reads or writes besides the profile's:
// the installation's, the user's settings, the registry stand-in's, the
// simulator's settings and its library files (a new file in a library
// folder would be found before the one it names), however it is reached.
class SettingsOutputTest : public ::testing::Test {
 protected:
  SettingsOutputTest() {
    m_root = QueryInstallRoot().value_or("");
    // A home of the test's own, with the user's copy of the simulator's ini
    // file naming a library folder and a discrete table in it.
    corvant::platform::SetEnv("HOME", m_home.Path().string());
    corvant::platform::UnsetEnv("XDG_STATE_HOME");
    m_ini = GetSimulatorIniPath();
    const std::string library = (m_dir / "library").string();
    m_dir.WriteFile("library/parts.tbl", "R\n1k\n2k\n");
    WritePrivateProfileString("TEVRA", "LIBPATH", ("\"" + library + "\"").c_str(), m_ini.c_str());
    WritePrivateProfileString("TEVRA CORVANT", "DISCRETE_TABLE_COUNT", "1", m_ini.c_str());
    WritePrivateProfileString("TEVRA CORVANT", "DISCRETE_TABLE_FILE1", "parts.tbl", m_ini.c_str());
    m_home.WriteFile(".config/corvant/Corvant.ini", "[Settings]\n");
  }
  std::pair<CommandLineProblem, std::string> Check(const std::string& output) const {
    CCorvantCommandLineInfo info;
    AfxParseCommandLine(info, {m_profile, "-Run", "-Output:" + output});
    const auto check = CheckCommandLine(info);
    return {check.problem, check.detail};
  }
  // The file as the output names it: directly, through a link to its
  // folder, or through its folder's parent and "..".
  std::vector<std::string> Reaches(const fs::path& file) {
    const fs::path link = m_dir / ("link" + std::to_string(++m_links));
    fs::create_directory_symlink(file.parent_path(), link);
    const fs::path folder = file.parent_path();
    return {file.string(), (link / file.filename()).string(),
            (folder / ".." / folder.filename() / file.filename()).string()};
  }

  corvant::testing::ScopedEnvironment m_environment;
  corvant::testing::TempDir m_home;
  corvant::testing::TempDir m_dir;
  std::string m_root;
  std::string m_ini;
  std::string m_profile = m_dir.WriteFile("filter.qxp", "{\"format\": 1}").string();
  int m_links = 0;
};

TEST_F(SettingsOutputTest, AFileOfTheInstallationOrTheSettingsIsRefusedHoweverItIsReached) {
  ASSERT_FALSE(m_root.empty());
  ASSERT_EQ(fs::path(m_ini).parent_path(), m_home / "nvssetup" / "Kelvo_Tevra" / CORVANT_RELEASE);
  const fs::path registry = corvant::platform::GetEnv("CORVANT_REGISTRY_DIR").value_or("");
  const fs::path windows = corvant::platform::GetEnv("CORVANT_WINDOWS_DIR").value_or("");
  constexpr const char* kInstallation = "a file of Corvant's installation";
  constexpr const char* kSimulator = "a file of the simulator's settings";
  constexpr const char* kLibrary = "a library file of the simulator";
  const std::pair<fs::path, const char*> refused[] = {
      {fs::path(m_root) / "tools/tevra/lib/standard.drt", kInstallation},
      {fs::path(m_root) / "tools/tevra/Global.vtl", kInstallation},
      {fs::path(m_root) / "tools/tevra/Tevra.ini", kInstallation},
      {fs::path(m_root) / "bin/corvant", kInstallation},
      {m_ini, kSimulator},
      {fs::path(m_ini).parent_path() / "corvant.wsp", kSimulator},
      {m_home / "nvssetup/Kelvo_Tevra/backup/Tevra.ini", kSimulator},
      {m_home / ".config/corvant/Corvant.ini", "a file of Corvant's settings"},
      {windows / "debug.txt", "a file of Corvant's settings"},
      {registry / "machine.reg", "a file of Corvant's registry"},
      {registry / "user.reg", "a file of Corvant's registry"},
      {m_dir / "library/parts.tbl", kLibrary},
      {m_dir / "library/standard.drt", kLibrary},
  };
  for (const auto& [file, role] : refused) {
    fs::create_directories(file.parent_path());
    for (const std::string& output : Reaches(file)) {
      EXPECT_EQ(Check(output), std::make_pair(CommandLineProblem::kOutputIsProfiles, std::string(role))) << output;
    }
  }
  // Beside them, what is nobody's.
  for (const fs::path& output : {fs::path(m_root) / "run.txt", m_home / "run.txt", m_home / "nvssetup/run.txt",
                                 m_dir / "library/tables/run.txt", m_dir / "run.txt"}) {
    EXPECT_EQ(Check(output.string()).first, CommandLineProblem::kNone) << output;
  }
}

// A curve fit shown live has its reference converted for the viewer in the
// data of the session's runs, never beside the profile: an output of the
// converted name beside it is the user's, one in the working data is not.
TEST_F(OutputFileTest, TheConvertedReferenceOfACurveFitIsInTheWorkingData) {
  m_dir.WriteFile("fit.qxp", R"json({"format": 1, "design": "ce_amplifier.cir", "optimizer": {"runs": [
    {"specifications": [{"isCurveFit": true, "dynamic": true, "mdpFileName": "measured/bench.txt",
                         "columnName": "gain, flat"}]}]}})json");
  EXPECT_EQ(Check("bench_txt.csd", "fit.qxp").first, CommandLineProblem::kNone);
  EXPECT_EQ(Check("ld/bench_txt.csd", "fit.qxp").first, CommandLineProblem::kNone);
  EXPECT_EQ(Check("fit.$xp-data/.bench_txt.csd", "fit.qxp"),
            std::make_pair(CommandLineProblem::kOutputIsProfiles,
                           std::string("a file of the data of the profile's runs not yet saved")));
}

// The run names reach the manager in their order, each once, whatever the
// separator after "Run"; the exit options and the output file are read.
TEST(CommandLineParse, RunNamesKeepTheirOrderAndTheOptionsAreRead) {
  CCorvantCommandLineInfo info;
  AfxParseCommandLine(info, {"/home/u/filter.qxp", "-Run:Smoke", "/Run=Optimizer", "-run", "-Exit:noSave",
                             "-Output:/tmp/grids.txt"});
  ASSERT_EQ(info.GetRunNameCount(), 2);
  EXPECT_STREQ(info.GetRunName(0), "Smoke");
  EXPECT_STREQ(info.GetRunName(1), "Optimizer");
  EXPECT_TRUE(info.IsRun());
  EXPECT_TRUE(info.IsExit());
  EXPECT_TRUE(info.IsExitNoSave());
  EXPECT_FALSE(info.IsExitPrompt());
  EXPECT_EQ(info.m_strOutputFile.str(), "/tmp/grids.txt");
  EXPECT_EQ(info.m_strFileName.str(), "/home/u/filter.qxp");
  EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::FileOpen);
  EXPECT_TRUE(info.GetUnknownSwitches().empty());
}

TEST(CommandLineParse, AnySwitchBeginningWithHAsksForHelp) {
  for (const char* word : {"-h", "-Help", "/H", "-hello"}) {
    CCorvantCommandLineInfo info;
    AfxParseCommandLine(info, {word});
    EXPECT_TRUE(info.IsHelp()) << word;
    EXPECT_EQ(CheckCommandLine(info).problem, CommandLineProblem::kNone) << word;
  }
}

}  // namespace
