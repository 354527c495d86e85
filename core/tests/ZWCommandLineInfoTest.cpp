/*
 * Table-driven tests for CZWCommandLineInfo. Each case passes its words through
 * AfxParseCommandLine and compares every flag, run name, output file, file name and shell command
 * with an Expected that starts from the defaults. The helpers set only the fields their case
 * changes. Switches start with "/" or "-" and are matched without regard to case. Run names build
 * up in order, and Exit takes a ":NoSave" or ":Prompt" option. Words that are not its own
 * switches, such as file paths or framework switches, still reach the framework parsing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/frame/ZWCommandLineInfo.h"

namespace {

struct Expected {
  bool regServer = false;
  bool unregServer = false;
  bool run = false;
  bool exit = false;
  bool exitPrompt = false;
  bool exitNoSave = false;
  bool help = false;
  std::vector<std::string> runNames;
  std::string outputFile;
  std::string fileName;
  CCommandLineInfo::ShellCommand shellCommand = CCommandLineInfo::FileNew;
  bool embedded = false;
};

struct CommandLineCase {
  std::vector<std::string> words;
  Expected expected;
};

std::vector<std::string> RunNames(const CZWCommandLineInfo& info) {
  std::vector<std::string> names;
  // GetRunName returns null past the last name, which ends the loop. That is why RunNames needs no
  // count.
  for (int i = 0; info.GetRunName(i); ++i) names.emplace_back(info.GetRunName(i));
  return names;
}

class CommandLineCases : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineCases, SetsTheFlagsOfTheWords) {
  const CommandLineCase& c = GetParam();
  CZWCommandLineInfo info;
  AfxParseCommandLine(info, c.words);
  const Expected& e = c.expected;
  std::string line;
  // The joined words are attached to every failure message, so a failing row of the table can be
  // told apart.
  for (const auto& w : c.words) line += w + " ";
  SCOPED_TRACE(line);
  EXPECT_EQ(info.IsRegServer(), e.regServer);
  EXPECT_EQ(info.IsUnregServer(), e.unregServer);
  EXPECT_EQ(info.IsRun(), e.run);
  EXPECT_EQ(info.IsExit(), e.exit);
  EXPECT_EQ(info.IsExitPrompt(), e.exitPrompt);
  EXPECT_EQ(info.IsExitNoSave(), e.exitNoSave);
  EXPECT_EQ(info.IsHelp(), e.help);
  EXPECT_EQ(RunNames(info), e.runNames);
  EXPECT_EQ(info.m_strOutputFile.str(), e.outputFile);
  EXPECT_EQ(info.m_strFileName.str(), e.fileName);
  EXPECT_EQ(info.m_nShellCommand, e.shellCommand);
  // m_bRunEmbedded is a BOOL, so it is compared with FALSE rather than with a bool.
  EXPECT_EQ(info.m_bRunEmbedded != FALSE, e.embedded);
}

Expected Run(std::vector<std::string> names) {
  Expected e;
  e.run = true;
  e.runNames = std::move(names);
  return e;
}

Expected Exit(bool prompt, bool noSave) {
  Expected e;
  e.exit = true;
  e.exitPrompt = prompt;
  e.exitNoSave = noSave;
  return e;
}

Expected Help() {
  Expected e;
  e.help = true;
  return e;
}

Expected Output(std::string file) {
  Expected e;
  e.outputFile = std::move(file);
  return e;
}

Expected Open(std::string file) {
  Expected e;
  e.fileName = std::move(file);
  e.shellCommand = CCommandLineInfo::FileOpen;
  return e;
}

Expected RegServer() {
  Expected e;
  e.regServer = true;
  return e;
}

Expected UnregServer() {
  Expected e;
  e.unregServer = true;
  return e;
}

Expected OpenEmbedded(std::string file) {
  Expected e = Open(std::move(file));
  e.embedded = true;
  return e;
}

Expected BatchRun() {
  Expected e = Open("/home/u/p.qxp");
  e.run = true;
  e.runNames = {"Optimizer", "Smoke"};
  e.exit = true;
  e.exitNoSave = true;
  e.outputFile = "/tmp/out.txt";
  return e;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineCases,
    ::testing::Values(
        CommandLineCase{{"/Run:Optimizer"}, Run({"Optimizer"})},
        CommandLineCase{{"/Run"}, Run({})},
        CommandLineCase{{"/Run:"}, Run({})},
        // The name is whatever follows the fourth character, whatever that character is.
        CommandLineCase{{"/Running"}, Run({"ing"})},
        CommandLineCase{{"-run=MonteCarlo", "/RUN:Smoke"}, Run({"MonteCarlo", "Smoke"})},
        CommandLineCase{{"/exit:noSAVE"}, Exit(false, true)},
        CommandLineCase{{"/Exit:Prompt"}, Exit(true, false)},
        CommandLineCase{{"/ExitPrompt"}, Exit(false, false)},
        CommandLineCase{{"/Exit"}, Exit(false, false)},
        CommandLineCase{{"/Output:D:\\out.txt"}, Output("D:\\out.txt")},
        CommandLineCase{{"-Output:/tmp/out.txt"}, Output("/tmp/out.txt")},
        CommandLineCase{{"/Output"}, Output("")},
        CommandLineCase{{"/h"}, Help()},
        CommandLineCase{{"/HELP"}, Help()},
        CommandLineCase{{"-hello"}, Help()},
        CommandLineCase{{"/regserver"}, RegServer()},
        CommandLineCase{{"-UNREGSERVER"}, UnregServer()},
        CommandLineCase{{"/home/u/p.qxp"}, Open("/home/u/p.qxp")},
        CommandLineCase{{"p.qxp"}, Open("p.qxp")},
        CommandLineCase{{"D:\\work\\p.qxp"}, Open("D:\\work\\p.qxp")},
        CommandLineCase{{"/home/u/p.qxp", "/Embedding"}, OpenEmbedded("/home/u/p.qxp")},
        CommandLineCase{{"/home/u/p.qxp", "/Run:Optimizer", "-Run:Smoke", "/Exit:NoSave", "-Output:/tmp/out.txt"},
                        BatchRun()}));

TEST(CZWCommandLineInfo, OwnSwitchesNeverReachTheFrameworkParsing) {
  CZWCommandLineInfo info;
  AfxParseCommandLine(info, {"/regserver", "/unregserver"});
  // The control case below shows a plain CCommandLineInfo turning /regserver into AppRegister.
  // Ours keeps FileNew because it takes the switch first.
  EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::FileNew);
  CCommandLineInfo plain;
  AfxParseCommandLine(plain, {"/regserver"});
  EXPECT_EQ(plain.m_nShellCommand, CCommandLineInfo::AppRegister);
}

// /Unregister is a framework switch and is not taken for the class's own /unregserver.
TEST(CZWCommandLineInfo, FrameworkSwitchesStillWork) {
  CZWCommandLineInfo info;
  AfxParseCommandLine(info, {"-Automation"});
  EXPECT_TRUE(info.m_bRunAutomated);
  EXPECT_FALSE(info.m_bShowSplash);
  CZWCommandLineInfo unregister;
  AfxParseCommandLine(unregister, {"/Unregister"});
  EXPECT_EQ(unregister.m_nShellCommand, CCommandLineInfo::AppUnregister);
}

TEST(CZWCommandLineInfo, RunNameOutsideTheListIsNull) {
  CZWCommandLineInfo info;
  AfxParseCommandLine(info, {"/Run:Optimizer"});
  EXPECT_STREQ(info.GetRunName(0), "Optimizer");
  // Indexes below zero and past the end both give null rather than failing.
  EXPECT_EQ(info.GetRunName(1), nullptr);
  EXPECT_EQ(info.GetRunName(-1), nullptr);
}

}  // namespace
