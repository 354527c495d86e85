// The parameter grid: its rows and counts, the sweep limit when rows are
// switched on, edited and imported, and the sweep levels after saving.

#include <gtest/gtest.h>

#include "app/tests/GridCellClicks.h"
#include "core/output/ZWStdOut.h"
#include "platform/grid/GXGridParam.h"
#include "platform/mfc/FrameworkIds.h"
#include "platform/mfc/ModalRun.h"
#include "pplot/PPlotParamSelectDlg.h"
#include "pplot/PPlotShared.h"
#include "pplot/SweepValuesDlg.h"
#include "pplot/tests/PPlotWindowTest.h"
#include "server/datamodel/PPlotData.h"

namespace corvant::pplot::testing {
namespace {

using ParameterView = CPPlotParameterView;

// Ten discrete values. Three rows of them switched on give 10 x 10 x 10 = 1000 runs, the count the
// limit tests start from.
const char* kTen = "1,2,3,4,5,6,7,8,9,10";
// The kinds of the output window's lines.
constexpr int kNoteLine = 1;
constexpr int kErrorLine = 3;

// Fixture adding two helpers: a checked click on a row's On/Off box, and a read-back of the levels
// the fake server stores.
class PPlotParameterViewTest : public PPlotWindowTest {
 protected:
  // A click on the row's On/Off box, off before.
  void SwitchOn(ROWCOL row) {
    ParameterView& view = Parameters();
    // ParameterColumn is indexed from 0 while grid rows start at 1, hence row - 1. The assertion
    // stops the test if the box is not off to begin with.
    ASSERT_EQ(ParameterColumn(ParameterView::kOnOffColumn)[row - 1], "0");
    ASSERT_TRUE(corvant::app::testing::ClickCell(view, row, view.Col(ParameterView::kOnOffColumn)));
  }
  std::vector<std::string> ServerLevels() {
    // Reads under the fake server's lock and gives each stored parameter as component:level, in
    // stored order, for example r3:inner2.
    auto lock = m_fake.Lock();
    std::vector<std::string> levels;
    const auto& list = m_fake.Data().profile.parametricPlot.parameters;
    for (std::size_t i = 0; i < list.size(); ++i) {
      std::string component;
      std::string level;
      list[i].refDes(component);
      list[i].sweepVariable(level);
      levels.push_back(component + ":" + level);
    }
    return levels;
  }
};

TEST_F(PPlotParameterViewTest, ShowsEachSweepWithItsNumberOfSteps) {
  // r1 lists 4 values. c1 runs linearly from 1e-9 to 5e-9 in steps of 1e-9, which is 5 steps. r2
  // spans 1 to 100 at 2 points a decade, so two decades give 2 x 2 + 1 = 5 points. With r2 off,
  // the count is 4 x 5 = 20.
  SetParameters({{"r1", "r", 0, "5000,10000,20000,40000"},
                 {"c1", "c", 1, "1e-9,5e-9,1e-9", "inner1"},
                 {"r2", "r", 2, "1,100,2", "inner2", false}});
  ASSERT_TRUE(OpenWindow());
  EXPECT_EQ(ParameterColumn(ParameterView::kKindColumn),
            (std::vector<std::string>{"Discrete", "Linear", "LogarithmicDec"}));
  EXPECT_EQ(ParameterColumn(ParameterView::kValuesColumn),
            (std::vector<std::string>{"Values:5000,10000,20000,40000", "Start:1e-09,End:5e-09,Step:1e-09",
                                      "Start:1,End:100,Points/decade:2"}));
  EXPECT_EQ(ParameterColumn(ParameterView::kStepsColumn), (std::vector<std::string>{"4", "5", "5"}));
  EXPECT_EQ(ParameterColumn(ParameterView::kOnOffColumn), (std::vector<std::string>{"1", "1", "0"}));
  EXPECT_EQ(Parameters().GetRunCount(), 20) << "the row that is off counts nothing";
  EXPECT_FALSE(HasLine("Number of parametric sweeps:20", kNoteLine)) << "opening changes no sweep";
}

// A list the run refuses (a gap, a word among the values) shows what the
// program could not read as "?" and counts no runs, as any sweep the run
// refuses; it goes back to the server as the profile holds it, for the run
// to say why.
TEST_F(PPlotParameterViewTest, AListTheRunRefusesCountsNoRunsWhenSwitchedOn) {
  // The three rows that are off hold a gap, a trailing comma and a word. Only c1 is on, with 2
  // values, so the count starts at 2.
  SetParameters({{"r1", "r", 0, "5k,,10k", "outer", false},
                 {"r2", "r", 0, "5k,10k,", "inner1", false},
                 {"r3", "r", 0, "5k,abc,10k", "inner2", false},
                 {"c1", "c", 0, "1n,2n", "inner3"}});
  ASSERT_TRUE(OpenWindow());
  EXPECT_EQ(ParameterColumn(ParameterView::kValuesColumn),
            (std::vector<std::string>{"Values:5000,?,10000", "Values:5000,10000,?", "Values:5000,?,10000",
                                      "Values:1e-09,2e-09"}));
  EXPECT_EQ(ParameterColumn(ParameterView::kStepsColumn), (std::vector<std::string>{"0", "0", "0", "2"}));
  EXPECT_EQ(Parameters().GetRunCount(), 2);
  ClearOutput();
  // Switching r1 on prints a count of 0, since one refused sweep empties the product. A count of 4
  // would mean the gap had been skipped and r1 counted as 2 values times c1's 2.
  ASSERT_NO_FATAL_FAILURE(SwitchOn(1));
  EXPECT_TRUE(Boxes().empty());
  EXPECT_TRUE(HasLine("Number of parametric sweeps:0", kNoteLine)) << ::testing::PrintToString(Output());
  EXPECT_FALSE(HasLine("Number of parametric sweeps:4", kNoteLine));
  auto lock = m_fake.Lock();
  const auto& held = m_fake.Data().profile.parametricPlot.parameters;
  std::string points;
  for (std::size_t i = 0; i < held.size(); ++i) {
    std::string component;
    held[i].refDes(component);
    if (component == "r1") held[i].points(points);
  }
  // The server keeps r1's text exactly as the profile gave it, gap included, and 5k is not
  // rewritten as 5000.
  EXPECT_EQ(points, "5k,,10k");
}

TEST_F(PPlotParameterViewTest, SwitchingOnPastTheLimitIsRefusedAndTheBoxGoesBackOff) {
  SetParameters({{"r1", "r", 0, kTen},
                 {"r2", "r", 0, kTen, "inner1"},
                 {"r3", "r", 0, kTen, "inner2"},
                 {"r4", "r", 0, "1,2", "inner3", false}});
  ASSERT_TRUE(OpenWindow());
  // r4 is off, so three rows of ten give 1000.
  EXPECT_EQ(Parameters().GetRunCount(), 1000);
  ClearOutput();
  m_interaction.QueueMessageBoxAnswer(IDOK);
  // Switching r4 on would make 1000 x 2 = 2000. A message with catalog text 2037 filled with 1000
  // appears and the box reads 0 again. The refused 2000 goes out as an error line and the kept
  // 1000 as a note.
  ASSERT_NO_FATAL_FAILURE(SwitchOn(4));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_TRUE(Says(Boxes()[0], CatalogText(2037, 1000).str()));
  EXPECT_EQ(ParameterColumn(ParameterView::kOnOffColumn)[3], "0");
  EXPECT_TRUE(HasLine("Number of parametric sweeps:2000", kErrorLine));
  EXPECT_TRUE(HasLine("Number of parametric sweeps:1000", kNoteLine));
}

TEST_F(PPlotParameterViewTest, AClickOnTheInstructionsAtTheLimitOpensNothing) {
  // The ini lowers the limit to 10, which r1's ten values already reach.
  SetIni("MAXIMUM PARAMETRIC SWEEPS=10\n");
  SetParameters({{"r1", "r", 0, kTen}});
  ASSERT_TRUE(OpenWindow());
  m_interaction.QueueMessageBoxAnswer(IDOK);
  // The click on the instructions row is handled: it shows catalog text 2038 with the limit of 10
  // and opens no dialog.
  EXPECT_TRUE(Parameters().OnInstructionsRowClick(0, 1));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_TRUE(Says(Boxes()[0], CatalogText(2038, 10).str()));
  EXPECT_TRUE(m_interaction.Dialogs().empty());
}

// The row below the parameters says what a click on it does: it opens the
// choice of parameters to import.
TEST_F(PPlotParameterViewTest, AClickOnTheInstructionsRowOpensTheImport) {
  SetResistors({{"R1", "1k"}, {"R2", "2k"}});
  SetParameters({{"r1", "r", 0, "1,2"}});
  ASSERT_TRUE(OpenWindow());
  bool importOpened = false;
  // The queued answer records whether the modal window is the parameter selection dialog, then
  // cancels it.
  m_interaction.QueueDialogAnswer(IDCANCEL, [&importOpened](platform::ModalDialog& run) {
    importOpened = dynamic_cast<CPPlotParamSelectDlg*>(mfc::ModalWindow(run)) != nullptr;
  });
  ClickInstructionsRow(Parameters(), Parameters().Col(ParameterView::kComponentColumn));
  EXPECT_TRUE(importOpened);
  EXPECT_EQ(m_interaction.Dialogs().size(), 1u);
  EXPECT_TRUE(Boxes().empty()) << ::testing::PrintToString(Boxes());
}

TEST_F(PPlotParameterViewTest, AnEditedSweepPastTheLimitChangesNothing) {
  // r1 has 10 values and r2 runs from 1 to 60 by 1, which is 60 steps: 10 x 60 = 600 runs.
  SetParameters({{"r1", "r", 0, kTen}, {"r2", "r", 1, "1,60,1", "inner1"}});
  ASSERT_TRUE(OpenWindow());
  EXPECT_EQ(Parameters().GetRunCount(), 600);
  // Makes row 1, r1, current so that EditSweepValues works on its values.
  Parameters().OnMovedCurrentCell(1, 1);
  // Ten more values: 20 x 600 / 10 = 1200 runs.
  m_interaction.QueueDialogAnswer(IDOK, [](platform::ModalDialog& run) {
    auto* dialog = dynamic_cast<CSweepValuesDlg*>(mfc::ModalWindow(run));
    ASSERT_NE(dialog, nullptr);
    for (int value = 11; value <= 20; ++value) dialog->GetValueList().AddString(std::to_string(value).c_str());
  });
  m_interaction.QueueMessageBoxAnswer(IDOK);
  // The edit is refused with catalog text 2082 filled with the limit of 1000. The row's values and
  // the count of 600 stay as they were.
  Parameters().EditSweepValues();
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_TRUE(Says(Boxes()[0], CatalogText(2082, 1000).str()));
  EXPECT_EQ(ParameterColumn(ParameterView::kValuesColumn)[0], std::string("Values:") + kTen);
  EXPECT_EQ(Parameters().GetRunCount(), 600);

  // Five values fit: the row, the count and the server take them.
  m_interaction.QueueDialogAnswer(IDOK, [](platform::ModalDialog& run) {
    auto* dialog = dynamic_cast<CSweepValuesDlg*>(mfc::ModalWindow(run));
    ASSERT_NE(dialog, nullptr);
    while (dialog->GetValueList().GetCount() > 5) dialog->GetValueList().DeleteString(5);
  });
  // Trimming to the first five values gives 5 x 60 = 300 runs, which the row, the count and the
  // server's stored points all show.
  Parameters().EditSweepValues();
  EXPECT_EQ(ParameterColumn(ParameterView::kValuesColumn)[0], "Values:1,2,3,4,5");
  EXPECT_EQ(ParameterColumn(ParameterView::kStepsColumn)[0], "5");
  EXPECT_EQ(Parameters().GetRunCount(), 300);
  auto lock = m_fake.Lock();
  std::string points;
  m_fake.Data().profile.parametricPlot.parameters[0].points(points);
  EXPECT_EQ(points, "1,2,3,4,5");
}

TEST_F(PPlotParameterViewTest, SavingChecksTheLevelsOfTheRowsThatAreOn) {
  // r1 takes the outer level and r2 names outer too, so that level is used twice; r3 sits at
  // inner3.
  SetParameters({{"r1", "r", 0, "1,2"}, {"r2", "r", 0, "1,2", "outer"}, {"r3", "r", 0, "1,2", "inner3"}});
  ASSERT_TRUE(OpenWindow());
  // Saving succeeds even though it writes a note on each row.
  ASSERT_TRUE(Parameters().SaveGridData());
  const std::string repeated = "The sweep variable outer has been applied more than once.";
  const std::string beyond = CatalogText(2174).str();
  CCorvantManager* manager = Manager();
  std::vector<std::string> notes;
  // Both outer rows get the repeated-level note, and r3 gets catalog text 2174.
  for (const auto& parameter : manager->GetPPlotData().GetParameters()) notes.push_back(parameter.GetNotes().str());
  EXPECT_EQ(notes, (std::vector<std::string>{repeated, repeated, beyond}));
}

TEST_F(PPlotParameterViewTest, DeletesEveryRowSelectedWhole) {
  SetParameters({{"r1", "r", 0, "1,2"}, {"r2", "r", 0, "1,2", "inner1"}, {"r3", "r", 0, "1,2", "inner2"}});
  ASSERT_TRUE(OpenWindow());
  ParameterView& view = Parameters();
  // Rows selected as a whole, as the framework deletes rows.
  view.EnableRowSelection(FALSE);
  view.GetParam()->GetRangeList()->RemoveAll();
  view.SelectRange(CGXRange().SetRows(1, 2));
  view.OnCmdMsg(ID_EDIT_CLEAR, CN_COMMAND, nullptr, nullptr);
  EXPECT_EQ(ParameterColumn(ParameterView::kComponentColumn), std::vector<std::string>{"r3"});
  // Saving orders the levels but renames none: a lone inner2 is reported.
  EXPECT_EQ(ServerLevels(), std::vector<std::string>{"r3:inner2"});
  // r3 keeps its level, inner2, and gets note 2174.
  EXPECT_EQ(Manager()->GetPPlotData().GetParameters()[0].GetNotes().str(), CatalogText(2174).str());
}

// A row switched off makes no runs, so the import does not count it
// against the limit: 2 runs here, with the switched-off 10 left out.
TEST_F(PPlotParameterViewTest, AnImportCountsOnlyTheRowsThatAreOn) {
  // The limit is 10 against r2's ten values, which are off. Were r2 counted, 2 x 10 = 20 would go
  // past the limit.
  SetIni("MAXIMUM PARAMETRIC SWEEPS=10\n");
  SetResistors({{"R1", "1k"}, {"R2", "2k"}, {"R3", "3k"}});
  SetParameters({{"r1", "r", 0, "1,2"}, {"r2", "r", 0, kTen, "inner1", false}});
  ASSERT_TRUE(OpenWindow());
  EXPECT_EQ(Parameters().GetRunCount(), 2);
  // The import dialog is accepted as it opens, without any change to its choices.
  m_interaction.QueueDialogAnswer(IDOK);
  Parameters().ImportFromPropertyMap();
  EXPECT_TRUE(Boxes().empty()) << ::testing::PrintToString(Boxes());
  EXPECT_EQ(ParameterColumn(ParameterView::kOnOffColumn), (std::vector<std::string>{"1", "0"}));
  EXPECT_EQ(Parameters().GetRunCount(), 2);
}

TEST_F(PPlotParameterViewTest, ImportMergesIntoTheRowOfTheSameParameter) {
  SetParameters({{"r1", "r", 0, "1,2"}});
  ASSERT_TRUE(OpenWindow());
  // r1 matches the grid's row and is replaced by a linear sweep from 1 to 5 by 1, which is 5
  // steps; r2 is new and brings 3 discrete values.
  CQXPPlotParameterData changed;
  changed.SetRefDes("r1");
  changed.SetParamName("r");
  changed.SetSweepType(1);
  changed.ParseSweepDescription("Start:1,End:5,Step:1");
  CQXPPlotParameterData added;
  added.SetRefDes("r2");
  added.SetParamName("r");
  added.SetSweepType(0);
  added.ParseSweepDescription("Values:1,2,3");
  bool anyChanged = false;
  // The merge reports a change, keeps r1 at outer and gives the added r2 the next level, inner1.
  ASSERT_TRUE(Parameters().MergeParameters({changed, added}, anyChanged));
  EXPECT_TRUE(anyChanged);
  EXPECT_EQ(ParameterColumn(ParameterView::kComponentColumn), (std::vector<std::string>{"r1", "r2"}));
  EXPECT_EQ(ParameterColumn(ParameterView::kLevelColumn), (std::vector<std::string>{"outer", "inner1"}));
  EXPECT_EQ(ParameterColumn(ParameterView::kValuesColumn),
            (std::vector<std::string>{"Start:1,End:5,Step:1", "Values:1,2,3"}));
  EXPECT_EQ(ParameterColumn(ParameterView::kStepsColumn), (std::vector<std::string>{"5", "3"}));
  // Counted from the grid, the runs are 5 x 3 = 15.
  EXPECT_EQ(Parameters().CountSweepsFromGrid(0), 15);
}

}  // namespace
}  // namespace corvant::pplot::testing
