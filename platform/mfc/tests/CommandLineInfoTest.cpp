/*
 * Checks which words count as command-line switches and how AfxParseCommandLine fills
 * CCommandLineInfo for print-to, embedding, a file name and an empty command line.
 */
#include <gtest/gtest.h>

#include "platform/mfc/CommandLineInfo.h"

namespace {

TEST(CommandLineSwitchRule, SlashWordsWithAFurtherSlashArePaths) {
  EXPECT_TRUE(AfxIsCommandLineSwitch("/Run:Optimizer"));
  // A leading '-' stays a switch even with a slash in its value, and a backslash does not make a
  // path.
  EXPECT_TRUE(AfxIsCommandLineSwitch("-Output:/tmp/out.txt"));
  EXPECT_TRUE(AfxIsCommandLineSwitch("/Output:D:\\out.txt"));
  EXPECT_FALSE(AfxIsCommandLineSwitch("/home/u/p.qxp"));
  EXPECT_FALSE(AfxIsCommandLineSwitch("/p.qxp")) << "a profile in the root folder";
  EXPECT_TRUE(AfxIsCommandLineSwitch("/Output:out.txt"));
  EXPECT_FALSE(AfxIsCommandLineSwitch("p.qxp"));
  EXPECT_FALSE(AfxIsCommandLineSwitch(""));
}

TEST(CCommandLineInfo, PrintToTakesPrinterDriverAndPort) {
  CCommandLineInfo info;
  // /pt takes the four words after it in order: file, printer, driver, port.
  AfxParseCommandLine(info, {"/pt", "/home/u/p.qxp", "Printer", "Driver", "Port"});
  EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::FilePrintTo);
  EXPECT_EQ(info.m_strFileName, "/home/u/p.qxp");
  EXPECT_EQ(info.m_strPrinterName, "Printer");
  EXPECT_EQ(info.m_strDriverName, "Driver");
  EXPECT_EQ(info.m_strPortName, "Port");
}

TEST(CCommandLineInfo, LastFileNameTurnsNewIntoOpen) {
  CCommandLineInfo info;
  // -Embedding runs embedded without the splash, and the file name after it makes the command
  // FileOpen.
  AfxParseCommandLine(info, {"-Embedding", "/home/u/p.qxp"});
  EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::FileOpen);
  EXPECT_TRUE(info.m_bRunEmbedded);
  EXPECT_FALSE(info.m_bShowSplash);
  CCommandLineInfo none;
  AfxParseCommandLine(none, {});
  EXPECT_EQ(none.m_nShellCommand, CCommandLineInfo::FileNew);
}

}  // namespace
