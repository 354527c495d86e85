/*
 * Tests how analysis grid views copy rows into the program-wide clipboard store, paste them back
 * by column title, append them after a grid's data, and send them to the grids of other analyses.
 * The store is shared by all tests, so every fixture clears it when it starts and again when it
 * ends. Grids are built headless from titles and rows. A grid numbers its data rows from 1, while
 * the store numbers copied rows from 0 in the order they were listed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/grid/QXClipboardData.h"
#include "core/tests/FakeProfileDoc.h"
#include "core/tests/QXGridViewFixture.h"
#include "platform/mfc/DumpContext.h"
#include "platform/testing/ScriptedInteraction.h"
#include "platform/win32/WinUser.h"

namespace corvant::core::testing {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Grid row numbers, kept in the order given, because copy and paste follow that order.
CDWordArray RowList(std::initializer_list<DWORD> rows) {
  CDWordArray list;
  for (DWORD row : rows) list.Add(row);
  return list;
}

// Turns a row list back into a vector so gtest can compare it and print it.
std::vector<DWORD> Listed(const CDWordArray& rows) {
  std::vector<DWORD> listed;
  for (INT_PTR i = 0; i < rows.GetSize(); ++i) listed.push_back(rows[i]);
  return listed;
}

std::string ClipboardDump() {
  CDumpContext dc;
  CQXClipboardData::Instance().Dump(dc);
  return dc.GetText();
}

// The clipboard is the program's: every test starts with it empty.
class RowClipboard : public ::testing::Test {
 protected:
  RowClipboard() { CQXClipboardData::Instance().Clear(); }
  ~RowClipboard() override { CQXClipboardData::Instance().Clear(); }
};

TEST_F(RowClipboard, ACopyCarriesTheCopyableColumnsOnly) {
  auto source = MakeQXGrid({"Profile", "Measurement", "Value"}, {{"tran", "max(v(out))", "4.7"}, {"ac", "gain", "3"}});
  // Row 2 is listed first, so it becomes copied row 0; the Value column is left out of the store.
  EXPECT_TRUE(source->CopyRowsToClipboardData(RowList({2, 1})));
  EXPECT_EQ(CQXClipboardData::Instance().GetCopiedRowCount(), 2);
  EXPECT_EQ(ClipboardDump(),
            "\nCQXClipboardData::Dump():\n\n"
            "0 Profile::ac\n0 Measurement::gain\n1 Profile::tran\n1 Measurement::max(v(out))\n");
  // The next copy replaces it.
  EXPECT_TRUE(source->CopyRowsToClipboardData(RowList({1})));
  // The earlier copy is gone entirely: there is one copied row and no row 1.
  EXPECT_EQ(CQXClipboardData::Instance().GetCopiedRowCount(), 1);
  EXPECT_EQ(CQXClipboardData::Instance().GetValue(0, "Profile"), "tran");
  EXPECT_EQ(CQXClipboardData::Instance().GetValue(1, "Profile"), "");
}

TEST_F(RowClipboard, TitlesMatchInAnyCaseOnCopyButExactlyOnPaste) {
  auto source = MakeQXGrid({"profile", "MEASUREMENT"}, {{"tran", "gain"}});
  auto target = MakeQXGrid({"Profile", "MEASUREMENT"}, {{"", ""}});
  source->CopyRowsToClipboardData(RowList({1}));
  // The source title "profile" was accepted on copy and is stored as the source spells it.
  EXPECT_EQ(CQXClipboardData::Instance().GetValue(0, "profile"), "tran");
  // "profile" does not exactly match the target's "Profile", so only the MEASUREMENT value is
  // pasted.
  EXPECT_TRUE(target->PasteClipboardData(RowList({1})));
  EXPECT_EQ(target->Rows(), (Rows{{"", "gain"}}));
}

TEST_F(RowClipboard, PastingFollowsTheTitlesAndNeverPastesAnEmptyText) {
  auto source = MakeQXGrid({"On/Off", "Profile", "Measurement", "Comment"},
                           {{"1", "tran", "max(v(out))", "x"}, {"0", "", "gain", "y"}});
  auto target = MakeQXGrid({"Measurement", "Comment", "Profile", "On/Off"},
                           {{"m1", "c1", "p1", "1"}, {"m2", "c2", "p2", "1"}, {"m3", "c3", "p3", "1"}});
  source->CopyRowsToClipboardData(RowList({1, 2}));
  // Copied row 0 goes to target row 3 and copied row 1 to target row 1, each value under its own
  // title whatever the column order. The empty Profile of copied row 1 leaves "p1" in place, the
  // Comment column is not carried, and row 2 is not touched.
  EXPECT_TRUE(target->PasteClipboardData(RowList({3, 1})));
  EXPECT_EQ(target->Rows(),
            (Rows{{"gain", "c1", "p1", "0"}, {"m2", "c2", "p2", "1"}, {"max(v(out))", "c3", "tran", "1"}}));
}

TEST_F(RowClipboard, AnEmptyClipboardPastesNothing) {
  auto target = MakeQXGrid({"Profile", "Measurement"}, {{"tran", "gain"}});
  CDWordArray rows = RowList({7});
  // With nothing copied, the row list is left as it was and false is returned.
  EXPECT_FALSE(target->GetPasteTargetRows(rows));
  EXPECT_EQ(Listed(rows), (std::vector<DWORD>{7}));
  EXPECT_FALSE(target->PasteClipboardData(RowList({1})));
  EXPECT_FALSE(target->PasteRowsAtEnd(RowList({2})));
  // None of the three calls changed the grid.
  EXPECT_EQ(target->Rows(), (Rows{{"tran", "gain"}}));
}

TEST_F(RowClipboard, TheTargetRowsFollowTheData) {
  auto source = MakeQXGrid({"Profile"}, {{"a"}, {"b"}, {"c"}});
  auto target = MakeQXGrid({"Profile"}, {{"x"}, {"y"}});
  source->CopyRowsToClipboardData(RowList({1, 2, 3}));
  CDWordArray rows = RowList({1});
  EXPECT_TRUE(target->GetPasteTargetRows(rows));
  // The single row given is replaced by one target row per copied row, numbered on from the
  // target's last data row (2).
  EXPECT_EQ(Listed(rows), (std::vector<DWORD>{3, 4, 5}));
}

// A target with data rows and its instructions row; its "Profile" column
// takes pasted rows read-only.
class PasteAtEnd : public RowClipboard {
 protected:
  PasteAtEnd() {
    // The id of grid column 2, "Profile", which is the only read-only column.
    const int readOnly[] = {TestQXGridView::IdOf(2)};
    target_->SetReadOnlyColumnIds(1, readOnly);
    // Attaching the view to a document lets the test check that the paste marks it modified.
    doc_.AddView(target_.get());
  }
  void PasteRows(const Rows& rows) {
    auto source = MakeQXGrid({"Measurement", "Profile"}, rows);
    CDWordArray list;
    // Source rows 1 to n are all copied, so the store holds one row per entry of rows.
    for (DWORD row = 1; row <= rows.size(); ++row) list.Add(row);
    source->CopyRowsToClipboardData(list);
    // The list becomes the rows after the target's data, and those rows are then filled from the
    // store.
    ASSERT_TRUE(target_->GetPasteTargetRows(list));
    EXPECT_TRUE(target_->PasteRowsAtEnd(list));
  }

  CFakeProfileDoc doc_;
  std::unique_ptr<TestQXGridView> target_ =
      MakeQXGrid({"On/Off", "Profile", "Measurement"}, {{"1", "tran", "gain"}}, "Click here to add a measurement");
};

TEST_F(PasteAtEnd, AppendsARowPerCopiedRowFramedWithTheReadOnlyColumnsShaded) {
  // The shading a view gave its own row gives way to the pasted rows' look.
  target_->MakeReadOnly(CGXRange(1, 3), TRUE, FALSE);
  // With the undo list empty now, CanUndo afterwards reports only what the paste left.
  target_->GetParam()->EmptyUndoList();
  PasteRows({{"max(v(out))", "ac"}, {"", ""}});
  // Values follow the titles even though the source lists Measurement before Profile; the second
  // copied row is empty and is still appended.
  EXPECT_EQ(target_->Rows(), (Rows{{"1", "tran", "gain"}, {"", "ac", "max(v(out))"}, {"", "", ""}}));
  EXPECT_EQ(target_->DataRows(), 3);
  // The instructions row moves down to follow the three data rows.
  EXPECT_EQ(target_->GetValueRowCol(4, 1), "Click here to add a measurement");
  // Over rows 1 to 3 only column 2 is read-only, patterned and grey; every other cell, row 1
  // column 3 included, is white.
  for (ROWCOL row = 1; row <= 3; ++row) {
    for (ROWCOL col = 1; col <= 3; ++col) {
      const CGXStyle& style = target_->LookupStyleRowCol(row, col);
      const bool shaded = col == 2;
      EXPECT_EQ(style.GetReadOnly() != FALSE, shaded) << row << "," << col;
      EXPECT_EQ(style.GetInterior().GetPattern() > 0, shaded) << row << "," << col;
      EXPECT_EQ(style.GetInterior().GetColor(), shaded ? RGB(230, 230, 230) : RGB(255, 255, 255));
    }
  }
  EXPECT_TRUE(doc_.IsModified());
  // One paste, nothing to undo piece by piece.
  EXPECT_FALSE(target_->CanUndo());
  // After the paste, undo is enabled again, the read-only lock is on and updates are not locked.
  EXPECT_TRUE(target_->GetParam()->IsEnableUndo());
  EXPECT_TRUE(target_->GetParam()->IsLockReadOnly());
  EXPECT_FALSE(target_->IsLockUpdate());
}

// ---- Send To ------------------------------------------------------------------------------

// A source grid of a document whose four receiving analysis windows exist;
// each window's grid lists one measurement already.
class SendTo : public RowClipboard {
 protected:
  // One receiving grid per target analysis, each already listing tran/gain. Each fake frame points
  // at its grid, and the document maps each analysis type to its frame.
  SendTo() {
    for (const auto& [command, type] : kTargets) {
      receivers_[type] = MakeQXGrid<TestReceivingGrid>({"Profile", "Measurement", "Value"}, {{"tran", "gain", "3"}});
      frames_[type].receiver = receivers_[type].get();
      doc_.frames[type] = &frames_[type];
    }
    doc_.AddView(source_.get());
  }

  // Each Send To command id and the analysis whose window receives the rows.
  static constexpr std::pair<UINT, AnalysisType> kTargets[] = {
      {CQXGridView::kSendToMonteCarlo, AnalysisMonteCarlo},
      {CQXGridView::kSendToSensitivity, AnalysisSensitivity},
      {CQXGridView::kSendToOptimizer, AnalysisOptimizer},
      {CQXGridView::kSendToPPlot, AnalysisPPlot},
  };

  // The messages a Send To shows.
  std::vector<std::string> Said() const {
    std::vector<std::string> texts;
    // The texts of all message boxes shown since the last ClearShown, in the order shown.
    for (const auto& box : interaction_.MessageBoxes()) texts.push_back(box.text);
    return texts;
  }

  corvant::testing::ScriptedInteraction interaction_;
  std::map<AnalysisType, std::unique_ptr<TestReceivingGrid>> receivers_;
  std::map<AnalysisType, CFakeAnalysisFrame> frames_;
  CFakeProfileDoc doc_;
  std::unique_ptr<TestQXGridView> source_ = MakeQXGrid({"On/Off", "Measurement", "Profile", "Result"},
                                                       {{"1", "max(v(out))", "tran", "4.7"},
                                                        {"1", "gain", "tran", "3"},
                                                        {"0", "rise", "tran", "1n"},
                                                        {"1", "fc", "ac", "2k"}},
                                                       "Click here to add a measurement");
};

TEST_F(SendTo, HandsTheSelectedRowsToTheAnalysisThatLacksThem) {
  // Every iteration sends to a different receiver, so each starts from its single tran/gain row.
  for (const auto& [command, type] : kTargets) {
    std::map<AnalysisType, int> before;
    // Row counts of every receiver before the send, so the loop below can check that only the
    // target grew.
    for (const auto& [other, receiver] : receivers_) before[other] = receiver->DataRows();
    source_->SelectRange(CGXRange().SetRows(1, 3));
    // Answers the box that reports the rows that were dropped.
    interaction_.QueueMessageBoxAnswer(IDOK);
    source_->Command(command);
    ASSERT_EQ(doc_.shown.size(), 1u) << command;
    EXPECT_EQ(doc_.shown.back(), std::make_pair(type, SW_SHOW));
    // Cleared so that the next iteration expects exactly one window shown.
    doc_.shown.clear();
    // "gain" of "tran" is there already: the other two come after it.
    EXPECT_EQ(receivers_[type]->Rows(),
              (Rows{{"tran", "gain", "3"}, {"tran", "max(v(out))", ""}, {"tran", "rise", ""}}))
        << command;
    // Three rows were copied; the duplicate was removed from the store, leaving 2.
    EXPECT_EQ(CQXClipboardData::Instance().GetCopiedRowCount(), 2);
    // The row not sent is named by its place among those sent, as this
    // grid has no names of its own for it.
    EXPECT_EQ(Said(), std::vector<std::string>{"Rows that are in that grid already were not sent: row 2 of those copied."})
        << command;
    // Without this, Said would return the previous iterations' messages as well.
    interaction_.ClearShown();
    for (const auto& [other, receiver] : receivers_) {
      if (other != type) {
        EXPECT_EQ(receiver->DataRows(), before[other]) << command;
      }
    }
  }
}

TEST_F(SendTo, OnlyDataRowsTravel) {
  // A selected column reports the instructions row and the spare rows too.
  source_->SelectRange(CGXRange().SetCols(2));
  interaction_.QueueMessageBoxAnswer(IDOK);
  source_->Command(CQXGridView::kSendToOptimizer);
  // The receiver had 1 row; of the four data rows sent, "gain" is dropped, which gives 1 + 3 = 4.
  EXPECT_EQ(receivers_[AnalysisOptimizer]->DataRows(), 4);
  // The Result column finds no "Value" title, so the new row's Value stays empty.
  EXPECT_EQ(receivers_[AnalysisOptimizer]->Rows().back(), (std::vector<std::string>{"ac", "fc", ""}));
}

TEST_F(SendTo, AllRowsListedAlreadyAddNothing) {
  // A current cell with no selection sends its row: row 2, tran/gain, which the receiver already
  // lists.
  source_->SetCurrentCell(2, 2);
  interaction_.QueueMessageBoxAnswer(IDOK);
  source_->Command(CQXGridView::kSendToSensitivity);
  EXPECT_EQ(receivers_[AnalysisSensitivity]->Rows(), (Rows{{"tran", "gain", "3"}}));
  // The only copied row was dropped as a duplicate, so none remain.
  EXPECT_EQ(CQXClipboardData::Instance().GetCopiedRowCount(), 0);
  EXPECT_EQ(Said(), std::vector<std::string>{"Rows that are in that grid already were not sent: row 1 of those copied."});
}

TEST_F(SendTo, NeedsADocumentASelectionAndAReceivingGrid) {
  // No selection, no current cell.
  EXPECT_FALSE(source_->IsEnabled(CQXGridView::kSendToMonteCarlo));
  source_->Command(CQXGridView::kSendToMonteCarlo);
  EXPECT_TRUE(doc_.shown.empty());

  // A current cell is enough to enable all four commands.
  source_->SetCurrentCell(1, 2);
  for (const auto& [command, type] : kTargets) EXPECT_TRUE(source_->IsEnabled(command)) << command;
  // A window without a receiving grid: shown, but nothing is copied.
  frames_[AnalysisPPlot].receiver = nullptr;
  source_->Command(CQXGridView::kSendToPPlot);
  EXPECT_EQ(doc_.shown, (std::vector<std::pair<AnalysisType, int>>{{AnalysisPPlot, SW_SHOW}}));
  EXPECT_EQ(CQXClipboardData::Instance().GetCopiedRowCount(), 0);
  // A window that does not exist.
  doc_.frames.erase(AnalysisMonteCarlo);
  source_->Command(CQXGridView::kSendToMonteCarlo);
  // With no frame for Monte Carlo, its grid receives nothing.
  EXPECT_EQ(receivers_[AnalysisMonteCarlo]->DataRows(), 1);

  doc_.RemoveView(source_.get());
  source_->Command(CQXGridView::kSendToOptimizer);
  EXPECT_EQ(doc_.shown.size(), 2u);
  // With the view detached from the document, the command adds no rows to the optimizer's grid.
  EXPECT_EQ(receivers_[AnalysisOptimizer]->DataRows(), 1);
}

}  // namespace
}  // namespace corvant::core::testing
