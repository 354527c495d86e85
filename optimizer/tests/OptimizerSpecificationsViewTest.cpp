// The specifications grid: the engine's columns, the weight rule, rows
// added without duplicates, rows saved back by their names, and the run
// shown.

#include "app/status/ManagerMessages.h"
#include "core/grid/QXClipboardData.h"
#include "foundation/types/ZWString.h"
#include "optimizer/OptimizerShared.h"
#include "optimizer/tests/OptimizerWindowFixture.h"

namespace corvant::optimizer::testing {
namespace {

using SpecsView = COptimizerSpecificationsView;

class OptimizerSpecificationsViewTest : public OptimizerWindowTest {
 protected:
  // Only the profile and measurement name are set, so every other field keeps the record's
  // default.
  static CQXOptimizerStdSpecs Record(const char* profile, const char* name) {
    CQXOptimizerStdSpecs record;
    record.SetProfileName(profile);
    record.SetName(name);
    return record;
  }
};

TEST(OptimizerWeightRule, AWeightIsANumberOfZeroOrMore) {
  struct Case {
    const char* typed;
    std::optional<std::string> shown;
  };
  // Every case expects a value, and input that is refused expects an empty string rather than
  // none. Suffixes scale the number and the result has six decimals: "2k" gives 2000.000000 and
  // "1.5m" gives 0.001500. A negative number, a unit, letters or an empty entry give "".
  const Case cases[] = {
      {"2k", "2000.000000"}, {"1", "1.000000"},   {"0", "0.000000"}, {"-1", ""},
      {"3 ohm", ""},         {"3ohm", ""},        {"abc", ""},       {"", ""},
      {"1.5m", "0.001500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::optional<CString> shown = NormalizeNonNegative(c.typed);
    ASSERT_EQ(shown.has_value(), c.shown.has_value());
    if (shown) {
      EXPECT_EQ(shown->str(), *c.shown);
    }
  }
}

TEST_F(OptimizerSpecificationsViewTest, TheEngineDecidesTheTypeAndWeightColumns) {
  struct Case {
    int engine;
    bool typeShown;
    bool weightShown;
  };
  // Only the modified least-squares engine shows both columns. Plain least squares shows only the
  // weight column, and Random and Discrete hide both.
  const Case cases[] = {{QX_ENGINE_LSQ, false, true},
                        {QX_ENGINE_MODIFIED_LSQ, true, true},
                        {QX_ENGINE_RANDOM, false, false},
                        {QX_ENGINE_DISCRETE, false, false}};
  ASSERT_TRUE(OpenWindow());
  const ROWCOL type = Specs().Col(SpecsView::kTypeColumn);
  const ROWCOL weight = Specs().Col(SpecsView::kWeightColumn);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.engine);
    Manager()->GetOptimizerSettings().SetEngine(c.engine);
    // The hint makes the views read the engine again. The OnTrackColWidth checks show that a
    // hidden column also refuses to be resized by dragging.
    m_pDocument->UpdateAllViews(nullptr, HintEngineChanged);
    EXPECT_EQ(!Specs().IsColHidden(type), c.typeShown);
    EXPECT_EQ(!Specs().IsColHidden(weight), c.weightShown);
    EXPECT_EQ(Specs().OnTrackColWidth(type) != FALSE, c.typeShown);
    EXPECT_EQ(Specs().OnTrackColWidth(weight) != FALSE, c.weightShown);
  }
}

TEST_F(OptimizerSpecificationsViewTest, ATypedWeightFollowsTheRule) {
  SetRuns({{{{"ac", "f0", "1k", "2k"}}, {}}});
  // The weight column is shown only under the least-squares engines, so the engine is set before
  // the cell is tried.
  SetEngine(QX_ENGINE_LSQ);
  ASSERT_TRUE(OpenWindow());
  ExpectNonNegativeNumberCell(Specs(), 1, SpecsView::kWeightColumn);
}

TEST_F(OptimizerSpecificationsViewTest, AddedMeasurementsAreNeverListedTwice) {
  SetRuns({{{{"ac", "HighCutoff(V(out),3)", "1k", "2k"}}, {}}});
  ASSERT_TRUE(OpenWindow());
  CQXOptimizerStdSpecs constraint = Record("tran", "overshoot(v(out))");
  constraint.SetIsGoal(false);
  constraint.SetMax("5");
  // Matching ignores case and spaces. "highcutoff( v(out), 3)" under "AC" matches the existing
  // row, and the third record repeats the constraint added earlier in the same call. Only one row
  // is added, so the call returns true, while the call at the end adds nothing and returns false.
  EXPECT_TRUE(Specs().AddSpecifications({Record("AC", "highcutoff( v(out), 3)"), constraint, Record("tran", "overshoot(v(out))")}));
  EXPECT_EQ(Column(Specs(), SpecsView::kMeasurementColumn),
            (std::vector<std::string>{"HighCutoff(V(out),3)", "overshoot(v(out))"}));
  EXPECT_EQ(Cell(Specs(), 2, SpecsView::kTypeColumn), "Constraint");
  EXPECT_EQ(Cell(Specs(), 2, SpecsView::kWeightColumn), "1") << "an empty weight shows 1";
  EXPECT_EQ(Cell(Specs(), 2, SpecsView::kMinColumn), "");
  EXPECT_EQ(Cell(Specs(), 2, SpecsView::kMaxColumn), "5");
  EXPECT_EQ(Cell(Specs(), 2, SpecsView::kGraphColumn), "1");
  EXPECT_FALSE(Specs().AddSpecifications({Record("ac", "HighCutoff(V(out),3)")}));
}

TEST_F(OptimizerSpecificationsViewTest, RowsSentFromAnotherAnalysisArriveAsGoals) {
  SetRuns({{{{"ac", "f0", "1k", "2k"}}, {}}});
  ASSERT_TRUE(OpenWindow());
  CQXClipboardData& clipboard = CQXClipboardData::Instance();
  clipboard.Clear();
  const CString profile = CZWString(3711);
  const CString measurement = CZWString(3712);
  // "F0" under "ac" matches the existing "f0" row and is dropped by RemoveDuplicateClipboardRows,
  // so only "rise(v(out))" is appended.
  clipboard.Add(0, profile, "ac");
  clipboard.Add(0, measurement, "F0");
  clipboard.Add(1, profile, "tran");
  clipboard.Add(1, measurement, "rise(v(out))");
  clipboard.SetCopiedRowCount(2);
  CDWordArray rows;
  ASSERT_TRUE(Specs().GetPasteTargetRows(rows));
  Specs().RemoveDuplicateClipboardRows(rows);
  ASSERT_TRUE(Specs().PasteRowsAtEnd(rows));
  EXPECT_EQ(Column(Specs(), SpecsView::kMeasurementColumn), (std::vector<std::string>{"f0", "rise(v(out))"}));
  EXPECT_EQ(Cell(Specs(), 2, SpecsView::kTypeColumn), "Goal");
  EXPECT_EQ(Cell(Specs(), 2, SpecsView::kWeightColumn), "1");
  EXPECT_EQ(Cell(Specs(), 2, SpecsView::kOnOffColumn), "1");
  EXPECT_EQ(Cell(Specs(), 2, SpecsView::kGraphColumn), "1");
  clipboard.Clear();
}

TEST_F(OptimizerSpecificationsViewTest, RowsGoBackToTheirOwnRecordsAtFullPrecision) {
  Spec f0{"ac", "f0", "1k", "2k", "12.5"};
  f0.notes = "first";
  Spec gain{"ac", "gain", "1", "2", "-3"};
  gain.notes = "second";
  SetRuns({{{f0, gain}, {}}});
  {
    auto lock = m_fake.Lock();
    // The nominal value has more digits than the grid shows, so the save is checked to write the
    // stored value and not the displayed text.
    m_fake.Data().profile.optimizer.NextRun().specifications[0].setNominal("1125.398765432101");
  }
  ASSERT_TRUE(OpenWindow());
  EXPECT_EQ(CZWDoubleEx(Cell(Specs(), 1, SpecsView::kErrorColumn).c_str(), 14).GetValue(), 12.5);
  EXPECT_EQ(Cell(Specs(), 1, SpecsView::kErrorColumn).back(), '%') << "the relative error in per cent";
  // After the sort the rows read gain, f0. The save writes each row back to its own record, so the
  // notes follow and f0's full nominal value ends up at index 1.
  Specs().SortByColumn(Specs().Col(SpecsView::kMeasurementColumn), 1);
  ASSERT_EQ(Column(Specs(), SpecsView::kMeasurementColumn), (std::vector<std::string>{"gain", "f0"}));
  ASSERT_TRUE(Specs().SaveGridData());
  EXPECT_EQ(ServerSpecs("name"), (std::vector<std::string>{"gain", "f0"}));
  EXPECT_EQ(ServerSpecs("notes"), (std::vector<std::string>{"second", "first"}));
  EXPECT_DOUBLE_EQ(CZWDoubleEx(ServerSpecs("nominal").at(1).c_str(), 14).GetValue(), 1125.398765432101);
}

TEST_F(OptimizerSpecificationsViewTest, APastRunIsTitledByItsNumberAndReadOnly) {
  // There are three runs. Index 2 is the latest, an unfinished next run with no error, and run 1
  // carries the 5 error checked below.
  SetRuns({{{{"ac", "f0", "1k", "2k", "20"}}, {}}, {{{"ac", "f0", "1k", "2k", "5"}}, {}}, {{{"ac", "f0", "1k", "2k"}}, {}}});
  ASSERT_TRUE(OpenWindow());
  EXPECT_EQ(Manager()->GetLatestRun(), 2);
  Graph().SelectRun(1);
  EXPECT_TRUE(Specs().IsReadOnly());
  EXPECT_EQ(Cell(Specs(), 1, SpecsView::kErrorColumn), "5%");
  // A read-only past run refuses the instructions-row click, and it disables import while enabling
  // history copy.
  EXPECT_FALSE(Specs().OnInstructionsRowClick(2, 1));
  EXPECT_FALSE(IsEnabled(kImportMeasurementsCommand));
  EXPECT_TRUE(IsEnabled(kCopyHistoryCommand));
  Graph().SelectRun(2);
  EXPECT_FALSE(Specs().IsReadOnly());
  EXPECT_TRUE(IsEnabled(kImportMeasurementsCommand));
  EXPECT_FALSE(IsEnabled(kCopyHistoryCommand));
}

TEST_F(OptimizerSpecificationsViewTest, TroubleshootNeedsOneSelectedRowOfTheNextRun) {
  SetRuns({{{{"ac", "f0", "1k", "2k"}, {"ac", "gain", "1", "2"}}, {}}});
  ASSERT_TRUE(OpenWindow());
  Specs().SetCurrentCell(1, 2);
  // Exactly one selected row allows troubleshooting, and selecting rows 1 to 2 refuses it.
  Specs().SelectRange(CGXRange().SetRows(1));
  EXPECT_TRUE(Specs().CanTroubleshoot());
  Specs().SelectRange(CGXRange().SetRows(1, 2));
  EXPECT_FALSE(Specs().CanTroubleshoot());
}

}  // namespace
}  // namespace corvant::optimizer::testing
