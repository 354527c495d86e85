/*
 * Tests CZWStdOut on its own, with no main frame. Levels outside the output, status and debug
 * values show a task-modal message box, and the pressed button is the result. Output and status
 * levels are dropped and return 1. Debug texts are appended to a per-day file in the folder that
 * CORVANT_WINDOWS_DIR names. The fixture points that variable at a temporary folder and fixes the
 * scripted clock at local noon on a date, so the file name is known. ScriptedInteraction records
 * each box and supplies queued answers.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <thread>

#include "core/output/ZWStdOut.h"
#include "core/tests/FrameworkTestSupport.h"
#include "messages/CatalogPrefixes.h"
#include "platform/testing/Sandbox.h"
#include "platform/testing/ScriptedInteraction.h"
#include "platform/win32/Environment.h"
#include "platform/win32/WinUser.h"

namespace {

using corvant::core::testing::PreferredStrings;
using corvant::core::testing::SourceCatalogs;
using corvant::testing::ReadFile;
using corvant::testing::ScopedEnvironment;
using corvant::testing::ScriptedInteraction;
using corvant::testing::TempDir;

// Noon of a local date.
std::time_t LocalNoon(int year, int month, int day) {
  // tm_year counts from 1900 and tm_mon from zero, so (2026, 2, 3) becomes 126 and 1. tm_isdst =
  // -1 lets mktime work out daylight saving, and noon keeps any hour shift from moving the date.
  std::tm when{};
  when.tm_year = year - 1900;
  when.tm_mon = month - 1;
  when.tm_mday = day;
  when.tm_hour = 12;
  when.tm_isdst = -1;
  return std::mktime(&when);
}

class StdOutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    corvant::platform::SetEnv("CORVANT_WINDOWS_DIR", windows_.Path().string());
    interaction_.SetNow(LocalNoon(2026, 2, 3));
  }

  // The name carries the day of the year in three digits and then the year: 3 February is day 31 +
  // 3 = 34, giving "Debug-034-2026.txt".
  std::string DebugFile() const { return ReadFile(windows_ / "Debug-034-2026.txt"); }
  // This reads back(), so at least one box must have been recorded before it is called.
  const corvant::platform::MessageBoxRequest& LastBox() const { return interaction_.MessageBoxes().back(); }

  ScopedEnvironment environment_;
  TempDir windows_;
  ScriptedInteraction interaction_;
  SourceCatalogs catalogs_;
  CZWStdOut router_;
};

// level is what Print receives, answer is queued as the pressed button, and style is what the box
// must be shown with.
struct BoxCase {
  int level;
  int answer;
  UINT style;
};

class StdOutBoxes : public StdOutTest, public ::testing::WithParamInterface<BoxCase> {};

// Every level outside the output, status and debug values is a box style,
// shown task-modal; the pressed button is the call's result.
TEST_P(StdOutBoxes, ShowsATaskModalBoxWithTheLevelAsStyleAndReturnsThePressedButton) {
  interaction_.QueueMessageBoxAnswer(GetParam().answer);
  EXPECT_EQ(router_.Print(GetParam().level, "Question %d?", 7), GetParam().answer);
  ASSERT_EQ(interaction_.MessageBoxes().size(), 1u);
  EXPECT_EQ(LastBox().text, "Question 7?");
  EXPECT_EQ(LastBox().caption, "Corvant");
  EXPECT_EQ(LastBox().style, GetParam().style);
}

// Level 0 yields plain MB_TASKMODAL. 0x31 is MB_OKCANCEL | MB_ICONEXCLAMATION, and 0x14 is
// MB_YESNO | MB_ICONHAND. Unnamed high values pass through unchanged with MB_TASKMODAL added.
INSTANTIATE_TEST_SUITE_P(Table, StdOutBoxes,
                         ::testing::Values(BoxCase{0, IDOK, MB_TASKMODAL},
                                           BoxCase{0x31, IDCANCEL, MB_OKCANCEL | MB_ICONEXCLAMATION | MB_TASKMODAL},
                                           BoxCase{0x14, IDNO, MB_YESNO | MB_ICONHAND | MB_TASKMODAL},
                                           BoxCase{0x4001, IDOK, 0x4001 | MB_TASKMODAL},
                                           BoxCase{0x8001, IDCANCEL, 0x8001 | MB_TASKMODAL},
                                           BoxCase{0x300, IDOK, 0x300 | MB_TASKMODAL}));

TEST_F(StdOutTest, OutputAndStatusLevelsWithoutAMainFrameAreDroppedAndReturnOne) {
  const int levels[] = {OutputStatusPane, OutputInfo,   0x600,  OutputNote,    OutputWarning,
                        OutputError,      OutputSevere, 0x3FFF, OutputProgress};
  for (int level : levels) {
    // Dropped texts still update GetLastMessage. Since OutputProgress comes last, the check below
    // shows its decimal value is 32768.
    EXPECT_EQ(router_.Print(level, "line %d", level), 1) << level;
  }
  EXPECT_TRUE(interaction_.MessageBoxes().empty());
  EXPECT_EQ(router_.GetLastMessage(), "line 32768");
}

TEST_F(StdOutTest, DebugTextsGoToTheDayFileOfTheWindowsFolderWithoutLineEnds) {
  EXPECT_EQ(router_.Print(OutputDebugFile, "first %s", "line"), 1);
  EXPECT_EQ(router_.Print(OutputDebugFile, "second"), 1);
  // Texts are appended with nothing between them, not even a line end.
  EXPECT_EQ(DebugFile(), "first linesecond");

  // A new date selects a new file: 31 December 2025 is day 365.
  interaction_.SetNow(LocalNoon(2025, 12, 31));
  router_.Print(OutputDebugFile, "last day");
  EXPECT_EQ(ReadFile(windows_ / "Debug-365-2025.txt"), "last day");
}

TEST_F(StdOutTest, ADebugFileThatCannotBeOpenedDropsTheText) {
  // A Windows folder below a plain file can never be made.
  const auto blocker = windows_.WriteFile("blocker", "");
  corvant::platform::SetEnv("CORVANT_WINDOWS_DIR", (blocker / "windows").string());
  // The folder cannot be created, yet Print returns 1, shows no box and still records the text as
  // the last message.
  EXPECT_EQ(router_.Print(OutputDebugFile, "lost"), 1);
  EXPECT_TRUE(interaction_.MessageBoxes().empty());
  EXPECT_EQ(router_.GetLastMessage(), "lost");
}

// A formatted text is routed as it is: percent signs in arguments, strings or
// catalog texts are never read as conversions a second time.
TEST_F(StdOutTest, PercentSignsInTheFormattedTextReachTheDestinationUnchanged) {
  // For as long as strings lives, it supplies the text of string 31900; its "%%" turns into a
  // single "%".
  PreferredStrings strings("31900 \"Loaded %s at 100%%\"\n");
  // The debug file has no separators, so explicit "|" prints mark where each routed text ends.
  router_.Print(OutputDebugFile, "%s|", "50% of %d%s");
  router_.PrintResource(OutputDebugFile, 31900, "%n%s");
  router_.Print(OutputDebugFile, "|");
  router_.PrintCatalogMessage(OutputDebugFile, kCorvantCatalog, 2039, "%x.raw");
  EXPECT_EQ(DebugFile(),
            "50% of %d%s|Loaded %n%s at 100%|"
            "ERROR(ZKTVRQX-2039):  The simulation data file %x.raw does not exist. "
            "Run the parametric sweep before displaying the plot.");

  interaction_.QueueMessageBoxAnswer(IDOK);
  // A CString argument is handled like a plain string, and a box style routes the same text to a
  // message box.
  router_.PrintResource(MB_ICONINFORMATION, 31900, CString("%s%s"));
  EXPECT_EQ(LastBox().text, "Loaded %s%s at 100%");
}

TEST_F(StdOutTest, ConversionsAreCheckedAgainstTheArgumentsPassed) {
  PreferredStrings strings(
      "31901 \"%s and %d\"\n"
      "31902 \"%s then %s\"\n"
      "31903 \"%5.2f|%-4d|%x\"\n");
  // Conversions adapt to the arguments' types: "%s" given 42 prints "42", and "%d" given "seven"
  // prints "seven".
  router_.PrintResource(OutputDebugFile, 31901, 42, "seven");
  router_.Print(OutputDebugFile, "|");
  // With only one argument, the second "%s" stays in the text as it is.
  router_.PrintResource(OutputDebugFile, 31902, "one");
  router_.Print(OutputDebugFile, "|");
  // "%5.2f" given the int 2 yields " 2.00", "%-4d" given 3.9 yields "3   ", and "%x" given 255u
  // yields "ff".
  router_.PrintResource(OutputDebugFile, 31903, 2, 3.9, 255u);
  router_.Print(OutputDebugFile, "|");
  // A catalog message called with no arguments keeps its "%d".
  router_.PrintCatalogMessage(OutputDebugFile, kCorvantCatalog, 2064);
  EXPECT_EQ(DebugFile(),
            "42 and seven|one then %s| 2.00|3   |ff|"
            "WARNING(ZKTVRQX-2064):  The simulator's ini file was not found. "
            "The maximum number of parametric sweeps is %d.");
}

TEST_F(StdOutTest, MissingStringsAndCatalogMessagesRouteAnEmptyText) {
  interaction_.QueueMessageBoxAnswer(IDOK);
  interaction_.QueueMessageBoxAnswer(IDOK);
  // An unknown string or catalog ID still shows a box, with empty text, and returns the pressed
  // button.
  EXPECT_EQ(router_.PrintResource(MB_ICONHAND, 31999, 1), IDOK);
  EXPECT_EQ(LastBox().text, "");
  EXPECT_EQ(router_.PrintCatalogMessage(MB_ICONHAND, kCorvantCatalog, 9999), IDOK);
  EXPECT_EQ(LastBox().text, "");
}

TEST_F(StdOutTest, TheCaptionIsReadOnceAndKept) {
  interaction_.QueueMessageBoxAnswer(IDOK);
  interaction_.QueueMessageBoxAnswer(IDOK);
  // Even a debug-file print reads the caption. Only boxes show it, and the later box proves the
  // first reading is the one kept.
  router_.Print(OutputDebugFile, "reads the caption");
  PreferredStrings renamed("128 \"Renamed\"\n");
  router_.Print(0, "later");
  EXPECT_EQ(LastBox().caption, "Corvant");

  // A router created while renamed is alive reads string 128 anew and gets the changed caption.
  CZWStdOut fresh;
  fresh.Print(0, "new router");
  EXPECT_EQ(LastBox().caption, "Renamed");
}

// Unlike the frame-bound tests, a worker thread here still gets a 1 for output levels, writes the
// debug file and gets the box's answer.
TEST_F(StdOutTest, AnotherThreadStillGetsBoxesAndTheDebugFile) {
  int boxResult = 0;
  int outputResult = 0;
  interaction_.QueueMessageBoxAnswer(IDYES);
  std::thread worker([&] {
    outputResult = router_.Print(OutputWarning, "from the worker");
    router_.Print(OutputDebugFile, "worker line");
    boxResult = router_.Print(MB_YESNO | MB_ICONQUESTION, "Go on?");
  });
  worker.join();
  EXPECT_EQ(outputResult, 1);
  EXPECT_EQ(boxResult, IDYES);
  EXPECT_EQ(DebugFile(), "worker line");
}

}  // namespace
