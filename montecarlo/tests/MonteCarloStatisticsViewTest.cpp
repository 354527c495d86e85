// The statistics grid: its rows from the records and back, the yield and
// the statistics as the cursor limits and the restricted range change,
// edits that empty a row's results, evaluations under the wait dialog,
// pasted rows, the current measurement and the batch output.

#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <cfloat>
#include <fstream>
#include <functional>
#include <memory>

#include "app/evaluation/MCEvalThread.h"
#include "app/evaluation/MCWaitDialog.h"
#include "app/status/ManagerMessages.h"
#include "app/tests/GridCellClicks.h"
#include "core/grid/QXClipboardData.h"
#include "measure/dialogs/tests/MeasurementDialogAnswers.h"
#include "montecarlo/MonteCarloShared.h"
#include "montecarlo/tests/MonteCarloWindowTest.h"
#include "platform/mfc/DumpContext.h"
#include "platform/mfc/ModalRun.h"
#include "platform/testing/GuiApplication.h"

namespace corvant::montecarlo::testing {
namespace {

using View = CMonteCarloStatisticsView;
using corvant::testing::ProcessUntil;

// Ten runs 1 ... 10, and a run without a value; the cursors fill to 0.995
// and 10.05, so all ten valid runs lie between them, and the yield is ten
// of the eleven runs.
const std::vector<double> kTenUnsetLast{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, FLT_MIN};

class MonteCarloStatisticsViewTest : public MonteCarloWindowTest {
 protected:
  MonteCarloStatisticsViewTest() {
    SetMeasurements({{"ac", "max(db(v(out)))", kTenUnsetLast}, {"tran", "overshoot(v(out))", {}, false}});
  }
  double Number(ROWCOL row, int id) { return CZWDoubleEx(Cell(row, id).c_str(), 14).GetValue(); }
  // The values of the runs so far as the server holds them, one list per
  // measurement; the limits the server was handed stay as they are.
  void SetServerRuns(const std::vector<std::vector<double>>& runs) {
    auto lock = m_fake.Lock();
    auto& list = m_fake.Data().profile.monteCarlo.specifications;
    for (std::size_t i = 0; i < runs.size() && i < list.size(); ++i) list[i].setResults(runs[i]);
  }
};

TEST_F(MonteCarloStatisticsViewTest, ShowsEachRecordWithItsStatistics) {
  ASSERT_TRUE(OpenWindow());
  EXPECT_EQ(Statistics().GetDataRowCount(), 2);
  EXPECT_EQ(StatisticsColumn(View::kOnOffColumn), (std::vector<std::string>{"1", "0"}));
  EXPECT_EQ(StatisticsColumn(View::kProfileColumn), (std::vector<std::string>{"ac", "tran"}));
  EXPECT_EQ(StatisticsColumn(View::kMeasurementColumn),
            (std::vector<std::string>{"max(db(v(out)))", "overshoot(v(out))"}));
  EXPECT_EQ(Cell(1, View::kYieldColumn), "90.909091%");
  EXPECT_DOUBLE_EQ(Number(1, View::kMeanColumn), 5.5);
  EXPECT_DOUBLE_EQ(Number(1, View::kMedianColumn), 5.5);
  EXPECT_NEAR(Number(1, View::kStdDevColumn), 2.8722813232690143, 1e-12);
  EXPECT_DOUBLE_EQ(Number(1, View::kCursorMinColumn), 0.995);
  EXPECT_DOUBLE_EQ(Number(1, View::kCursorMaxColumn), 10.05);
  EXPECT_EQ(Statistics().GetValueRowCol(0, Statistics().Col(View::kYieldColumn)), "Yield");
  EXPECT_TRUE(Statistics().IsReadOnlyStyleRowCol(1, Statistics().Col(View::kMeanColumn)));
  EXPECT_FALSE(Statistics().IsReadOnlyStyleRowCol(1, Statistics().Col(View::kCursorMaxColumn)));
}

// A record without run values has nothing to bound: its limits are empty
// and locked.
TEST_F(MonteCarloStatisticsViewTest, ARecordWithoutRunsShowsLockedEmptyLimits) {
  ASSERT_TRUE(OpenWindow());
  EXPECT_EQ(Cell(2, View::kCursorMinColumn), "");
  EXPECT_EQ(Cell(2, View::kCursorMaxColumn), "");
  EXPECT_TRUE(Statistics().IsReadOnlyStyleRowCol(2, Statistics().Col(View::kCursorMinColumn)));
  EXPECT_TRUE(Statistics().IsReadOnlyStyleRowCol(2, Statistics().Col(View::kCursorMaxColumn)));
  // The grid recomputes the yield: no run at all is no yield.
  EXPECT_EQ(Cell(2, View::kYieldColumn), "");
}

// A figure without a value is an empty cell, never a number that looks
// measured: no valid run has no sigma shares, and a yield of none of its
// runs, while runs that do not spread all lie within every sigma band;
// saved and shown again, the figures stay as they were.
TEST_F(MonteCarloStatisticsViewTest, FiguresWithoutAValueShowAsEmptyCells) {
  SetMeasurements({{"tran", "failed(v(out))", {FLT_MIN, FLT_MIN, DBL_MAX}}, {"tran", "flat(v(out))", {2, 2, 2}}});
  ASSERT_TRUE(OpenWindow());
  const std::vector<int> figures{View::kMeanColumn, View::kStdDevColumn, View::kThreeSigmaColumn,
                                 View::kSixSigmaColumn, View::kMedianColumn};
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    for (int id : figures) EXPECT_EQ(Cell(1, id), "") << id;
    EXPECT_EQ(Cell(1, View::kYieldColumn), "0.000000%");
    EXPECT_EQ(Cell(2, View::kYieldColumn), "100.000000%");
    EXPECT_EQ(Cell(2, View::kMeanColumn), "2");
    EXPECT_EQ(Cell(2, View::kStdDevColumn), "0");
    EXPECT_EQ(Cell(2, View::kThreeSigmaColumn), "100%");
    EXPECT_EQ(Cell(2, View::kSixSigmaColumn), "100%");
    ASSERT_TRUE(Statistics().SaveGridData());
    m_pDocument->UpdateAllViewsHint(HintMonteCarloResults);
  }
}

TEST_F(MonteCarloStatisticsViewTest, EditingALimitRecomputesTheYieldAtOnce) {
  ASSERT_TRUE(OpenWindow());
  Type(1, View::kCursorMaxColumn, "5");
  EXPECT_EQ(Cell(1, View::kYieldColumn), "45.454545%");
  EXPECT_EQ(Manager()->GetMonteCarloData()[0].GetMaxText(), "5");
  EXPECT_DOUBLE_EQ(Graphs().GetCursorMax(), 5.0) << "the graph took the limit (hint 22)";
  // The other statistics stay over every run while the range is open.
  EXPECT_DOUBLE_EQ(Number(1, View::kMeanColumn), 5.5);
  // A minimum above the maximum is refused, naming both; the limits stay.
  m_interaction.QueueMessageBoxAnswer(IDOK);
  ASSERT_TRUE(Statistics().SetCurrentCell(1, Statistics().Col(View::kCursorMinColumn)));
  ASSERT_TRUE(Statistics().StartEditing());
  Statistics().GetCurrentCellControl()->SetCurrentText("20");
  EXPECT_FALSE(Statistics().TransferCurrentCell());
  ASSERT_EQ(m_interaction.MessageBoxes().size(), 1u);
  EXPECT_EQ(m_interaction.MessageBoxes()[0].text, "Cursor Min (20) must lie below Cursor Max (5).");
  Statistics().ResetCurrentCell(FALSE);
  EXPECT_DOUBLE_EQ(Number(1, View::kCursorMinColumn), 0.995);
  EXPECT_EQ(Cell(1, View::kYieldColumn), "45.454545%");
  Type(1, View::kCursorMaxColumn, "30");
  Type(1, View::kCursorMinColumn, "20");
  EXPECT_EQ(Cell(1, View::kYieldColumn), "0.000000%") << "no run in range";
}

TEST_F(MonteCarloStatisticsViewTest, WithTheRangeRestrictedEveryStatisticFollowsTheLimits) {
  ASSERT_TRUE(OpenWindow());
  Statistics().ToggleRestrictRange();
  ASSERT_TRUE(Manager()->IsRestrictedToCursors());
  Type(1, View::kCursorMaxColumn, "4");
  EXPECT_EQ(Cell(1, View::kYieldColumn), "36.363636%");
  EXPECT_DOUBLE_EQ(Number(1, View::kMeanColumn), 2.5);
  EXPECT_DOUBLE_EQ(Number(1, View::kMedianColumn), 2.5);
  // Open again, the statistics are those of every valid run; the yield
  // keeps the limits.
  Statistics().ToggleRestrictRange();
  EXPECT_FALSE(Manager()->IsRestrictedToCursors());
  EXPECT_DOUBLE_EQ(Number(1, View::kMeanColumn), 5.5);
  EXPECT_EQ(Cell(1, View::kYieldColumn), "36.363636%");
}

TEST_F(MonteCarloStatisticsViewTest, EditingTheExpressionEmptiesTheResultsAndLocksTheLimits) {
  ASSERT_TRUE(OpenWindow());
  Type(1, View::kMeasurementColumn, "min(db(v(out)))");
  for (int id = View::kCursorMinColumn; id <= View::kMedianColumn; ++id) EXPECT_EQ(Cell(1, id), "") << id;
  EXPECT_TRUE(Statistics().IsReadOnlyStyleRowCol(1, Statistics().Col(View::kCursorMinColumn)));
  EXPECT_TRUE(Statistics().IsReadOnlyStyleRowCol(1, Statistics().Col(View::kCursorMaxColumn)));
  ASSERT_TRUE(Statistics().SaveGridData());
  const CQXMonteCarloData& record = Manager()->GetMonteCarloData()[0];
  EXPECT_EQ(record.GetName(), "min(db(v(out)))");
  EXPECT_TRUE(record.GetResults().empty()) << "the old runs belong to the old expression";
}

TEST_F(MonteCarloStatisticsViewTest, RetypingTheSameTextChangesNothing) {
  ASSERT_TRUE(OpenWindow());
  Type(1, View::kMeasurementColumn, "max(db(v(out)))");
  EXPECT_EQ(Cell(1, View::kYieldColumn), "90.909091%");
}

// The rows go back by full name, so a record keeps its run values whatever
// order the rows are in, and the list goes to the server.
TEST_F(MonteCarloStatisticsViewTest, SavingMatchesRecordsByNameAndPushesThem) {
  ASSERT_TRUE(OpenWindow());
  Statistics().SortByColumn(static_cast<int>(Statistics().Col(View::kProfileColumn)), 1);
  ASSERT_EQ(Cell(1, View::kProfileColumn), "tran");
  m_fake.ClearCalls();
  ASSERT_TRUE(Statistics().SaveGridData());
  const auto& records = Manager()->GetMonteCarloData();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].GetProfileName(), "tran");
  EXPECT_EQ(records[1].GetResults().size(), kTenUnsetLast.size());
  EXPECT_TRUE(m_fake.WasCalled("MonteCarlo.SetSpecifications"));
}

TEST_F(MonteCarloStatisticsViewTest, FindsRowsWithoutCaseOrBlanks) {
  ASSERT_TRUE(OpenWindow());
  EXPECT_TRUE(Statistics().FindRow("AC", "max( db(v(OUT)) )"));
  EXPECT_FALSE(Statistics().FindRow("tran", "max(db(v(out)))"));
  EXPECT_FALSE(Statistics().FindRow("", ""));
}

TEST_F(MonteCarloStatisticsViewTest, TheRunStartMakesTheGridReadOnlyAndTheResultsEditableAgain) {
  ASSERT_TRUE(OpenWindow());
  m_pDocument->UpdateAllViews(nullptr, HintMonteCarloStarted);
  EXPECT_TRUE(Statistics().IsReadOnly());
  m_pDocument->UpdateAllViews(nullptr, HintMonteCarloResults);
  EXPECT_FALSE(Statistics().IsReadOnly());
}

TEST_F(MonteCarloStatisticsViewTest, SelectingARowMakesItsMeasurementCurrent) {
  ASSERT_TRUE(OpenWindow());
  EXPECT_EQ(Manager()->GetCurrentMonteCarloName(), "ac::max(db(v(out)))") << "the first row at the start";
  ClickStatistics(2, Statistics().Col(View::kProfileColumn));
  EXPECT_EQ(Manager()->GetCurrentMonteCarloName(), "tran::overshoot(v(out))");
  EXPECT_EQ(Statistics().GetCurrentName(), "tran::overshoot(v(out))");
}

TEST_F(MonteCarloStatisticsViewTest, WithoutRowsNoMeasurementIsCurrent) {
  SetMeasurements({});
  ASSERT_TRUE(OpenWindow());
  EXPECT_EQ(Statistics().GetDataRowCount(), 0);
  EXPECT_EQ(Manager()->GetCurrentMonteCarloName(), "");
  EXPECT_EQ(Statistics().GetCurrentName(), "");
}

TEST_F(MonteCarloStatisticsViewTest, DeletingARowLetsItsRecordGoAndSelectsAnother) {
  ASSERT_TRUE(OpenWindow());
  // The first row selected as a whole, as the framework deletes rows.
  Statistics().EnableRowSelection(FALSE);
  Statistics().GetParam()->GetRangeList()->RemoveAll();
  Statistics().SelectRange(CGXRange().SetRows(1));
  Statistics().OnCmdMsg(ID_EDIT_CLEAR, CN_COMMAND, nullptr, nullptr);
  ASSERT_EQ(Statistics().GetDataRowCount(), 1);
  EXPECT_EQ(Manager()->GetMonteCarloData().size(), 1u);
  EXPECT_EQ(Manager()->GetCurrentMonteCarloName(), "tran::overshoot(v(out))");
}

TEST_F(MonteCarloStatisticsViewTest, TheBatchOutputGetsTheGridsText) {
  ASSERT_TRUE(OpenWindow());
  const std::string path = PathOf("out.txt");
  ASSERT_TRUE(Manager()->OpenBatchOutputFile(path.c_str()));
  m_pDocument->UpdateAllViews(nullptr, HintMonteCarloDump);
  Manager()->GetBatchOutput()->Flush();
  std::ifstream in(path);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find("Measurement"), std::string::npos) << text;
  EXPECT_NE(text.find("max(db(v(out)))"), std::string::npos) << text;
  EXPECT_NE(text.find("Yield"), std::string::npos) << text;
  EXPECT_NE(text.find("Median"), std::string::npos) << "every figure: " << text;
}

// Switching a measurement on evaluates it on the evaluation thread, under
// the wait dialog.
TEST_F(MonteCarloStatisticsViewTest, SwitchingOnEvaluatesUnderTheWaitDialog) {
  ASSERT_TRUE(OpenWindow());
  m_interaction.QueueDialogAnswer(0, [](platform::ModalDialog& modal) {
    EXPECT_TRUE(ProcessUntil([&] { return modal.IsEnded(); }));
  });
  ASSERT_EQ(Cell(2, View::kOnOffColumn), "0");
  ASSERT_TRUE(corvant::app::testing::ClickCell(Statistics(), 2, Statistics().Col(View::kOnOffColumn)));
  EXPECT_EQ(m_fake.CallsOf("MonteCarlo.Evaluate").size(), 1u);
  EXPECT_EQ(m_fake.CallsOf("MonteCarlo.Evaluate")[0].arguments,
            (std::vector<std::string>{"tran", "overshoot(v(out))"}));
  ASSERT_EQ(m_interaction.Dialogs().size(), 1u);
  EXPECT_EQ(m_interaction.Dialogs()[0].caption, "Evaluating Measurement");
  EXPECT_TRUE(ProcessUntil([] { return CMCEvalThread::LiveCount() == 0; }));
  EXPECT_EQ(Cell(2, View::kOnOffColumn), "1");
}

TEST_F(MonteCarloStatisticsViewTest, ACancelledEvaluationSwitchesTheMeasurementOffAgain) {
  ASSERT_TRUE(OpenWindow());
  m_interaction.QueueDialogAnswer(IDCANCEL);
  m_interaction.QueueDialogAnswer(0, [](platform::ModalDialog& modal) {
    EXPECT_TRUE(ProcessUntil([&] { return modal.IsEnded(); }));
  });
  ASSERT_EQ(Cell(2, View::kOnOffColumn), "0");
  ASSERT_TRUE(corvant::app::testing::ClickCell(Statistics(), 2, Statistics().Col(View::kOnOffColumn)));
  EXPECT_TRUE(ProcessUntil([] { return CMCEvalThread::LiveCount() == 0; }));
  EXPECT_EQ(Cell(2, View::kOnOffColumn), "0");
  EXPECT_EQ(Manager()->GetMonteCarloData()[1].GetState(), 0);
}

TEST_F(MonteCarloStatisticsViewTest, AnEvaluationRefusedWhileARunGoesOnShowsNoDialog) {
  ASSERT_TRUE(OpenWindow());
  m_fake.SetDelivery(server::fake::Delivery::Worker);
  m_fake.Script(server::fake::FakeController::MonteCarlo, {server::fake::Step::Code(10103)});
  Manager()->SetCurrentType(AnalysisMonteCarlo);
  ASSERT_TRUE(Manager()->StartRun());
  EXPECT_FALSE(Statistics().Evaluate(2, true));
  EXPECT_TRUE(m_interaction.Dialogs().empty());
  EXPECT_FALSE(m_fake.WasCalled("MonteCarlo.Evaluate"));
  Manager()->Stop();
  m_fake.FireAll();
  Pump();
}

// The measurement dialogs bring rows in: an import adds the chosen
// measurements not listed yet, and a new measurement, each evaluated at once.
TEST_F(MonteCarloStatisticsViewTest, ImportedAndNewMeasurementsComeInOnceAndAreEvaluated) {
  WriteFile("tran.vtl", "[MEASUREMENTS]\nTR 1 overshoot(v(out))\nTR 1 risetime(v(out))\n");
  ASSERT_TRUE(OpenWindow());
  // The profiles' files lie in the test's folder.
  for (CQXProfile& profile : Manager()->GetSimulationProfiles())
    profile.SetProfilePath(PathOf(profile.GetProfileName().str()).c_str());

  corvant::measure::testing::QueueImport(m_interaction, {"overshoot(v(out))", "risetime(v(out))"});
  Frame()->SendMessage(WM_COMMAND, kImportMeasurementsCommand);
  ASSERT_EQ(m_interaction.Dialogs().size(), 1u);
  EXPECT_EQ(m_interaction.Dialogs()[0].templateId, CImportMeasurementDlg::IDD);
  EXPECT_EQ(StatisticsColumn(View::kMeasurementColumn),
            (std::vector<std::string>{"max(db(v(out)))", "overshoot(v(out))", "risetime(v(out))"}));
  EXPECT_EQ(StatisticsColumn(View::kOnOffColumn), (std::vector<std::string>{"1", "0", "1"}));
  ASSERT_EQ(m_fake.CallsOf("MonteCarlo.Evaluate").size(), 1u) << "the listed overshoot is not imported again";
  EXPECT_EQ(m_fake.CallsOf("MonteCarlo.Evaluate")[0].arguments,
            (std::vector<std::string>{"tran", "risetime(v(out))"}));

  corvant::measure::testing::QueueNewMeasurement(m_interaction, "ac", "min(db(v(out)))");
  Frame()->SendMessage(WM_COMMAND, kNewMeasurementCommand);
  EXPECT_EQ(m_interaction.Dialogs().back().templateId, CNewMeasurementDlg::IDD);
  EXPECT_EQ(StatisticsColumn(View::kProfileColumn).back(), "ac");
  EXPECT_EQ(StatisticsColumn(View::kMeasurementColumn).back(), "min(db(v(out)))");
  EXPECT_EQ(m_fake.CallsOf("MonteCarlo.Evaluate").size(), 2u);

  // A cancelled dialog adds nothing.
  m_interaction.QueueDialogAnswer(IDCANCEL);
  Frame()->SendMessage(WM_COMMAND, kNewMeasurementCommand);
  EXPECT_EQ(Statistics().GetDataRowCount(), 4);
}

// Rows sent from another analysis are switched on; those already listed
// are dropped.
TEST_F(MonteCarloStatisticsViewTest, PastedRowsAreSwitchedOnAndDuplicatesDropped) {
  ASSERT_TRUE(OpenWindow());
  // As another analysis's grid copies its rows.
  CQXClipboardData& clipboard = CQXClipboardData::Instance();
  clipboard.Clear();
  const char* copied[][3] = {{"0", "ac", "MAX(db(v(out)))"}, {"0", "ac", "gainat(v(out),100)"}};
  for (UINT row = 0; row < 2; ++row) {
    clipboard.Add(row, "On/Off", copied[row][0]);
    clipboard.Add(row, "Profile", copied[row][1]);
    clipboard.Add(row, "Measurement", copied[row][2]);
  }
  clipboard.SetCopiedRowCount(2);
  CDWordArray rows;
  // As Send To hands them over.
  Statistics().GetPasteTargetRows(rows);
  Statistics().RemoveDuplicateClipboardRows(rows);
  ASSERT_EQ(rows.GetSize(), 1);
  ASSERT_TRUE(Statistics().PasteRowsAtEnd(rows));
  EXPECT_EQ(StatisticsColumn(View::kMeasurementColumn),
            (std::vector<std::string>{"max(db(v(out)))", "overshoot(v(out))", "gainat(v(out),100)"}));
  EXPECT_EQ(Cell(3, View::kOnOffColumn), "1");
}

// During a run the window shows the runs made so far, fetched now and then
// as runs are reported, and stays read-only until the results are in.
TEST_F(MonteCarloStatisticsViewTest, TheGridFillsAsRunsArrive) {
  ASSERT_TRUE(OpenWindow());
  using server::fake::Step;
  m_fake.SetDelivery(server::fake::Delivery::Worker);
  m_fake.Script(server::fake::FakeController::MonteCarlo,
                {Step::Code(10103), Step::Code(10609, 1), Step::Code(10609, 2), Step::Code(10609, 3),
                 Step::Code(10120, 3), Step::Code(10119)});
  SetMeasurements({{"ac", "max(db(v(out)))", {}}});
  Manager()->SetCurrentType(AnalysisMonteCarlo);
  ASSERT_TRUE(Manager()->StartRun());
  ASSERT_TRUE(m_fake.FireNext());
  Pump();
  EXPECT_TRUE(Statistics().IsReadOnly());
  SetMeasurements({{"ac", "max(db(v(out)))", {2}}});
  ASSERT_TRUE(m_fake.FireNext());
  Pump();
  EXPECT_DOUBLE_EQ(Number(1, View::kMeanColumn), 2) << "the first run";
  EXPECT_EQ(Graphs().GetHistogram().GetSampleCount(), 1);
  SetMeasurements({{"ac", "max(db(v(out)))", {2, 4}}});
  ASSERT_TRUE(m_fake.FireNext());
  Pump();
  EXPECT_DOUBLE_EQ(Number(1, View::kMeanColumn), 2) << "not fetched again so soon";
  m_interaction.Advance(500);
  SetMeasurements({{"ac", "max(db(v(out)))", {2, 4, 6}}});
  ASSERT_TRUE(m_fake.FireNext());
  Pump();
  EXPECT_DOUBLE_EQ(Number(1, View::kMeanColumn), 4) << "the three runs so far";
  EXPECT_TRUE(Statistics().IsReadOnly());
  m_fake.FireAll();
  Pump();
  EXPECT_FALSE(Statistics().IsReadOnly());
  EXPECT_DOUBLE_EQ(Number(1, View::kMeanColumn), 4);
}

// While a run goes on, the limits the program fills come from the runs so
// far. Whatever the user does with the window meanwhile (its grid hands its
// rows to the server whenever it loses the keyboard, and when it closes),
// the run ends with the limits and yield of all its runs, as a batch run
// gives them.
TEST_F(MonteCarloStatisticsViewTest, ARunEndsWithTheLimitsAndYieldOfAllItsRunsWhateverBecameOfTheWindow) {
  using server::fake::Step;
  struct WindowChange {
    const char* name;
    std::function<void()> make;
  };
  const auto activate = [&] {
    QWidget* window = Statistics().GetWidget()->window();
    window->show();
    window->activateWindow();
    return ProcessUntil([&] { return QApplication::activeWindow() == window; });
  };
  const WindowChange changes[] = {
      {"the window left alone", [] {}},
      {"the graph clicked: the grid loses the keyboard",
       [&] {
         ASSERT_TRUE(activate());
         Statistics().SetFocus();
         ASSERT_TRUE(ProcessUntil([&] { return QApplication::focusWidget() == Statistics().GetWidget(); }));
         QTest::mouseClick(Graphs().GetWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
         ASSERT_TRUE(ProcessUntil([&] { return QApplication::focusWidget() == Graphs().GetWidget(); }));
       }},
      // The item's command, as the program's Window menu sends it to the
      // main window (the tests' frame has no Window menu).
      {"Window > Close",
       [&] {
         ASSERT_TRUE(activate());
         m_pFrame->MDIActivate(Frame());
         m_pFrame->SendMessage(WM_COMMAND, kCloseWindowCommand);
         ASSERT_TRUE(ProcessUntil([&] { return Frame() == nullptr; }));
       }},
  };
  const std::vector<double> soFar{4, 5, 6};
  const std::vector<double> all{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  for (const WindowChange& change : changes) {
    SCOPED_TRACE(change.name);
    // The second measurement's maximum is the user's: it stays.
    Measurement userMaximum{"tran", "overshoot(v(out))", {}};
    userMaximum.max = "9";
    SetMeasurements({{"ac", "max(db(v(out)))", {}}, userMaximum});
    ASSERT_TRUE(OpenWindow());
    m_fake.SetDelivery(server::fake::Delivery::Worker);
    m_fake.Script(server::fake::FakeController::MonteCarlo,
                  {Step::Code(10103), Step::Code(10609, 3), Step::Code(10120, 10), Step::Code(10119)});
    Manager()->SetCurrentType(AnalysisMonteCarlo);
    ASSERT_TRUE(Manager()->StartRun());
    ASSERT_TRUE(m_fake.FireNext());
    Pump();
    SetServerRuns({soFar, soFar});
    ASSERT_TRUE(m_fake.FireNext());
    Pump();
    ASSERT_DOUBLE_EQ(Manager()->GetMonteCarloData()[0].GetMax().GetValue(), 6.03) << "filled from the runs so far";
    change.make();
    SetServerRuns({all, all});
    m_fake.FireAll();
    Pump();
    ASSERT_TRUE(ProcessUntil([&] { return Manager()->IsIdle(); }));
    // The window shown again (made anew where it was closed) shows what the run ended with.
    ASSERT_TRUE(m_pDocument->ShowAnalysisWindow(AnalysisMonteCarlo, SW_SHOW));
    Pump();
    const struct {
      double min;
      double max;
      double yield;
    } batch[] = {{0.995, 10.05, 100.0}, {0.995, 9.0, 90.0}};
    const std::vector<CQXMonteCarloData>& records = Manager()->GetMonteCarloData();
    ASSERT_EQ(records.size(), 2u);
    for (std::size_t i = 0; i < records.size(); ++i) {
      SCOPED_TRACE(records[i].GetFullName().str());
      EXPECT_DOUBLE_EQ(records[i].GetMin().GetValue(), batch[i].min);
      EXPECT_DOUBLE_EQ(records[i].GetMax().GetValue(), batch[i].max);
      EXPECT_DOUBLE_EQ(records[i].GetYield().GetValue(), batch[i].yield);
    }
    EXPECT_EQ(StatisticsColumn(View::kYieldColumn), (std::vector<std::string>{"100.000000%", "90.000000%"}));
    m_pTemplate->CloseAllDocuments(FALSE);
    Pump();
  }
}

}  // namespace
}  // namespace corvant::montecarlo::testing
