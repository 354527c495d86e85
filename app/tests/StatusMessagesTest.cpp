// The engines' reports as the manager turns them into output lines and
// record updates, and the status reports of server calls.

#include "app/document/AnalysisWindows.h"
#include "app/status/EngineCallbacks.h"
#include "app/status/InvalidSpecificationsView.h"
#include "app/status/ManagerMessages.h"
#include "app/status/RunCountPosts.h"
#include "app/tests/AppTestSupport.h"
#include "platform/win32/tests/TestWindow.h"
#include "server/datamodel/SensitivityData.h"

namespace corvant::app::testing {

// A sensitivity view that marks the specifications a run could not use.
class InvalidSpecificationsTestView : public TestAnalysisView, public CQXInvalidSpecificationsView {
  DECLARE_DYNCREATE(InvalidSpecificationsTestView)

 public:
  // Records the list the manager passes, so a test can check which specifications reached the view
  // and with what fields.
  void MarkInvalidSpecifications(const std::vector<CQXSensitivitySpecs>& specifications) override {
    marked = specifications;
  }
  // Each call replaces this list rather than appending, so it holds only the specifications from
  // the most recent call.
  std::vector<CQXSensitivitySpecs> marked;
};
// Names TestAnalysisView as the base, so FindViewOfClass can return this view as the sensitivity
// frame's view.
IMPLEMENT_DYNCREATE(InvalidSpecificationsTestView, TestAnalysisView)

namespace {

class StatusMessagesTest : public AppTest {
 protected:
  // Each test starts with a saved document open and the manager window created. The output is
  // cleared so that lines from opening the document are not counted.
  StatusMessagesTest() {
    Open(WriteFile("d.qxp", "saved"));
    Manager()->CreateManagerWindow();
    ClearOutput();
  }
  // The window that the engine callbacks and PostMessage target; their effects show only after
  // Pump processes the posted messages.
  HWND Window() const { return Manager()->GetSafeHwnd(); }
};

struct SeverityCase {
  int severity;
  int kind;
};

TEST_F(StatusMessagesTest, AnEngineTextIsPrintedVerbatimAtTheKindOfItsSeverity) {
  // Maps severity to line kind. Severity 1 and 6 give 0, 2 gives 2, and 3 to 5 give 3. Severities
  // 0 and 7, outside 1 to 6, give 4. The text carries "%" and "%s" to show it is printed as given,
  // not formatted.
  const SeverityCase cases[] = {{1, 0}, {2, 2}, {3, 3}, {4, 3}, {5, 3}, {6, 0}, {0, 4}, {7, 4}};
  for (const SeverityCase& c : cases) OnEngineText(c.severity, "100% of %s done", Window());
  // A null text prints nothing, so the expected list below holds only the eight lines from the
  // cases.
  OnEngineText(1, nullptr, Window());
  Pump();
  std::vector<OutputLine> expected;
  for (const SeverityCase& c : cases) expected.push_back({"100% of %s done", c.kind});
  EXPECT_EQ(Output(), expected);
}

struct ReportCase {
  int code;
  bool goOn;
  const char* text;  // null: nothing printed
  int kind;
};

TEST_F(StatusMessagesTest, ReportStatusPrintsAndDecidesWhetherTheCallerGoesOn) {
  // The first four codes let the caller go on, and only 10104 prints a line. Code 10362 prints its
  // text with the "%s" left unfilled and stops the caller.
  const ReportCase cases[] = {
      {10099, true, nullptr, 0},
      {10501, true, nullptr, 0},
      {10611, true, nullptr, 0},
      {10104, true, "Analysis stopped", 0},
      {10362, false,
       "Ignoring the parameter \"%s\" as its value is defined as a parameter and that parameter is not defined.", 3},
      // An error whose text is all in what no controller gave says nothing.
      {10333, false, nullptr, 0},
  };
  for (const ReportCase& c : cases) {
    SCOPED_TRACE(c.code);
    // Cleared for each case, so every code is checked against only the lines it printed itself.
    ClearOutput();
    EXPECT_EQ(Manager()->ReportStatus(c.code), c.goOn);
    if (c.text) {
      EXPECT_EQ(Output(), (std::vector<OutputLine>{{c.text, c.kind}}));
    } else {
      EXPECT_TRUE(Output().empty());
    }
  }
}

// While the settings go to the server, only a missing profile or design is
// worth a line; a failing push is otherwise silent and does not stop the save.
TEST_F(StatusMessagesTest, WhileSettingsAreWrittenOnlyAMissingProfileOrDesignIsReported) {
  OpenDocument()->ShowSensitivityFrame(SW_SHOW);
  std::vector<bool> goOn;
  // The views store their grids on hint 41, while the settings are written.
  HintAction() = [&](int hint) {
    if (hint != HintStoreGrids) return;
    EXPECT_TRUE(Manager()->IsStatusFilterActive());
    // Of these three codes, the first lets the caller go on and the other two stop it. The filter
    // still lets the two lines below through.
    for (int code : {10302, 10301, 10315}) goOn.push_back(Manager()->ReportStatus(code));
  };
  // Returns true although two reported codes stopped their callers, so a failing push does not
  // fail the save.
  EXPECT_TRUE(Manager()->WriteSettings(nullptr));
  EXPECT_EQ(goOn, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(Output(), (std::vector<OutputLine>{
                          {"Initialization error. Missing profile interface.", 3},
                          {"Syntax error reading design property file. Please recreate the netlist from your design "
                           "entry tool",
                           3},
                      }));
  // The filter is on only while the settings are written, so codes reported later print as usual.
  EXPECT_FALSE(Manager()->IsStatusFilterActive());
}

TEST_F(StatusMessagesTest, TheCurrentAnalysisFillsInTheDetailsOfAnErrorText) {
  // These arguments come from the fake controller. The current type decides that the sensitivity
  // controller completes the text for code 10318.
  m_fake.Data().messageArguments = {"tran.sim", "max(v(out))"};
  Manager()->SetCurrentType(AnalysisSensitivity);
  EXPECT_FALSE(Manager()->ReportStatus(10318));
  EXPECT_EQ(Output(), (std::vector<OutputLine>{{"Failed to find specification with simulation profile tran.sim and "
                                                "measurement expression max(v(out))",
                                                3}}));
  EXPECT_TRUE(m_fake.WasCalled("Sensitivity.CompleteMessageText"));
}

TEST_F(StatusMessagesTest, TheOptimizerCallbackDropsCodesItsHandlerDoesNotActOnAndThePlotCallbackPassesThem) {
  OpenDocument()->ShowOptimizerFrame(SW_SHOW);
  RecordedHints().clear();
  // With 0 runs, both codes are dropped by the optimizer callback before any hint is sent.
  OnOptimizerProgress(10106, 0, Window());
  OnOptimizerProgress(10120, 0, Window());
  Pump();
  EXPECT_TRUE(RecordedHints().empty());
  OnPPlotProgress(10106, 0, Window());
  // The plot callback passes both codes, and 10120 also carries its count of 4 to the run count.
  OnPPlotProgress(10120, 4, Window());
  Pump();
  // The pause shows the sweep's runs so far, and so does the run count.
  EXPECT_EQ(RecordedHints(), (std::vector<int>{HintPPlotProgress, HintPPlotProgress}));
  EXPECT_EQ(Manager()->GetMonteCarloRunCount(), 4);
}

TEST_F(StatusMessagesTest, RunCountsComeAtMostOnceAnIntervalAndTheLastGoesAheadOfTheNextCode) {
  OnMonteCarloProgress(10609, 1, Window());
  // The first count is posted at once. Counts 2 to 5 arrive within the same interval and are held,
  // each replacing the last.
  for (long count = 2; count <= 5; ++count) OnMonteCarloProgress(10609, count, Window());
  Pump();
  EXPECT_EQ(Manager()->GetMonteCarloRunCount(), 1);
  // A pause, a stop or the end: the window learns the last count first.
  OnMonteCarloProgress(10106, 0, Window());
  Pump();
  EXPECT_EQ(Manager()->GetMonteCarloRunCount(), 5);
  OnMonteCarloProgress(10609, 6, Window());
  // Count 6 is held and then replaced by 7, which goes out once the interval has passed.
  m_interaction.Advance(kRunCountInterval);
  OnMonteCarloProgress(10609, 7, Window());
  Pump();
  EXPECT_EQ(Manager()->GetMonteCarloRunCount(), 7);
  // The plot callback shares the same throttle: 8 is held, 9 replaces it, and 10106 flushes 9.
  OnPPlotProgress(10609, 8, Window());
  OnPPlotProgress(10609, 9, Window());
  OnPPlotProgress(10106, 0, Window());
  Pump();
  EXPECT_EQ(Manager()->GetMonteCarloRunCount(), 9);
}

// A burst and then one long run: the count held back goes out by itself once
// the interval has passed, while nothing else is reported.
TEST_F(StatusMessagesTest, AHeldRunCountIsPostedByItselfOnceTheIntervalHasPassed) {
  OnMonteCarloProgress(10609, 1, Window());
  OnMonteCarloProgress(10609, 2, Window());
  Pump();
  EXPECT_EQ(Manager()->GetMonteCarloRunCount(), 1);
  m_interaction.Advance(kRunCountInterval);
  // No further callback arrives, yet the held 2 is posted once the interval has passed, so the
  // test pumps until it shows.
  EXPECT_TRUE(corvant::testing::PumpUntil([&] { return Manager()->GetMonteCarloRunCount() == 2; }));
  // It counts as a post: a count right after it waits its turn again.
  OnMonteCarloProgress(10609, 3, Window());
  Pump();
  EXPECT_EQ(Manager()->GetMonteCarloRunCount(), 2);
  OnMonteCarloProgress(10106, 0, Window());
  Pump();
  EXPECT_EQ(Manager()->GetMonteCarloRunCount(), 3);
}

TEST_F(StatusMessagesTest, AViewOnThePreviousRunFollowsTheNewRunsAndOneOnAnOlderRunStays) {
  // Code 10601 with 4 moves the selection to run 4.
  OnOptimizerProgress(10601, 4, Window());
  Pump();
  ASSERT_EQ(Manager()->GetSelectedRun(), 4);
  OnOptimizerProgress(10601, 5, Window());
  Pump();
  // Run 5 becomes the previous run, and the latest run is one past it, 6. The selection was on the
  // previous run, so it follows to 5.
  EXPECT_EQ(Manager()->GetPreviousRun(), 5);
  EXPECT_EQ(Manager()->GetSelectedRun(), 5);
  EXPECT_EQ(Manager()->GetLatestRun(), 6);
  Manager()->SetSelectedRun(2);
  // Run 2 is older than the previous run, so the selection stays at 2 while previous and latest
  // move to 6 and 7.
  OnOptimizerProgress(10602, 6, Window());
  Pump();
  EXPECT_EQ(Manager()->GetPreviousRun(), 6);
  EXPECT_EQ(Manager()->GetLatestRun(), 7);
  EXPECT_EQ(Manager()->GetSelectedRun(), 2);
  // Run -1 counts as historical, while the latest run, 7, does not.
  EXPECT_TRUE(Manager()->IsHistoricalRun(-1));
  EXPECT_FALSE(Manager()->IsHistoricalRun(7));
}

TEST_F(StatusMessagesTest, InvalidSpecificationsOfASensitivityRunAreReadFromTheController) {
  // The fake returns 10301 for the read, so code 10329 ends in the error line instead of a
  // marking.
  m_fake.SetResult("Sensitivity.GetInvalidSpecifications", 10301);
  PostMessage(Window(), WM_TEVRA_QX_SENSITIVITY_MSG, 10329, 0);
  Pump();
  EXPECT_EQ(Output(), (std::vector<OutputLine>{{"ERROR(ZKTVRQX-2147):  The invalid specifications could not be "
                                                "read from the sensitivity controller.",
                                                3}}));
}

TEST_F(StatusMessagesTest, InvalidSpecificationsOfASensitivityRunAreMarkedInTheViewThatShowsThem) {
  RegisterAnalysisWindow(AnalysisSensitivity, RUNTIME_CLASS(InvalidSpecificationsTestView),
                         RUNTIME_CLASS(TestAnalysisFrame));
  ASSERT_TRUE(OpenDocument()->ShowSensitivityFrame(SW_SHOW));
  auto* view = dynamic_cast<InvalidSpecificationsTestView*>(
      OpenDocument()->FindViewOfClass(RUNTIME_CLASS(InvalidSpecificationsTestView)));
  ASSERT_NE(view, nullptr);
  auto invalid = std::make_unique<CSensSpecification>();
  invalid->setProfileName("tran.sim");
  invalid->setName("max(v(out))");
  invalid->setNotes("no such vector");
  invalid->setSeverity(3);
  // One invalid specification is stored in the fake profile, with every field set so the copy can
  // be checked field by field.
  m_fake.Data().profile.sensitivity.invalidSpecifications.Add(std::move(invalid));
  PostMessage(Window(), WM_TEVRA_QX_SENSITIVITY_MSG, 10329, 0);
  Pump();
  ASSERT_EQ(view->marked.size(), 1u);
  EXPECT_EQ(view->marked[0].GetProfileName(), "tran.sim");
  EXPECT_EQ(view->marked[0].GetName(), "max(v(out))");
  EXPECT_EQ(view->marked[0].GetNotes(), "no such vector");
  EXPECT_EQ(view->marked[0].GetSeverity(false), 3);
}

TEST_F(StatusMessagesTest, ASmokeFinishWithAnEmptyErrorTextPrintsOnlyThatItFinished) {
  // A smoke finish with an lParam of 0 prints only the finished line. The filter-output message
  // reports the status code 10104 carried in its lParam.
  PostMessage(Window(), WM_TEVRA_QX_SMOKE_MSG, SmokeFinished, 0);
  PostMessage(Window(), WM_TEVRA_QX_FILTER_OUTPUT_MSG, 0, 10104);
  Pump();
  EXPECT_EQ(Output(), (std::vector<OutputLine>{{"Smoke Analysis finished", 0}, {"Analysis stopped", 0}}));
  // Any other smoke code with 0 returns 0.
  EXPECT_EQ(Manager()->OnSmokeMessage(7, 0), 0);
}

TEST_F(StatusMessagesTest, TheLogFilesAreTheProfileObjectsByAnalysis) {
  const std::pair<int, int> kinds[] = {{AnalysisOptimizer, 6}, {AnalysisSensitivity, 8}, {AnalysisMonteCarlo, 7},
                                       {AnalysisSmoke, 9},     {AnalysisPPlot, 10},      {AnalysisNone, 6}};
  for (const auto& [type, kind] : kinds) m_fake.Data().filePaths[kind] = "/log/" + std::to_string(kind);
  for (const auto& [type, kind] : kinds) {
    CString path;
    Manager()->GetLogFilePath(type, path);
    EXPECT_EQ(path.str(), "/log/" + std::to_string(kind)) << type;
  }
}

}  // namespace
}  // namespace corvant::app::testing
