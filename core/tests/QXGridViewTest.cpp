/*
 * Tests a grid view class through small subclasses and fixtures. It covers the default layout,
 * column id lists and widths, and the rules for resizing and dragging fixed-width columns. It also
 * covers click-shown status tips, Tab handling against a document's analysis windows, the Clear
 * command, profile choices, Find in Design and the routing of print commands. Most tests build the
 * view with MakeQXGrid from titles and row values, drive it through the handlers that mouse and
 * keyboard input reach, then read back cells, column positions or recorded calls. The document
 * tests attach the view to a fake profile document whose manager and frames the test changes
 * between calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/grid/QXApplicationServices.h"
#include "core/output/ZWOutputWnd.h"
#include "core/output/ZWStdOut.h"
#include "core/tests/FakeProfileDoc.h"
#include "core/tests/MainFrameFixture.h"
#include "core/tests/PrintingFrame.h"
#include "core/tests/QXGridViewFixture.h"
#include "platform/mfc/FrameworkIds.h"
#include "platform/mfc/WinApp.h"
#include "platform/win32/InputState.h"

namespace corvant::core::testing {
namespace {

const std::vector<std::string> kTitles = {"On/Off", "Profile", "Measurement", "Comment"};

TEST(QXGridViewConstruction, StartsWithSpareRowsOnlyAndTheCopyableTitles) {
  // A local subclass that exists only to reach the protected counts and title list. A
  // default-built view has 15 spare rows, no data rows and one column, and only the first three
  // titles are copyable.
  class Bare : public CQXGridView {
   public:
    int Rows() const { return m_nRowCount; }
    int Cols() const { return m_nColCount; }
    int DataRows() const { return m_nDataRowCount; }
    const CZWStringArray& Copyable() const { return m_astrCopyableTitles; }
  } view;
  EXPECT_EQ(view.Rows(), 15);
  EXPECT_EQ(view.DataRows(), 0);
  EXPECT_EQ(view.Cols(), 1);
  ASSERT_EQ(view.Copyable().GetSize(), 3);
  EXPECT_EQ(view.Copyable()[0], "On/Off");
  EXPECT_EQ(view.Copyable()[1], "Profile");
  EXPECT_EQ(view.Copyable()[2], "Measurement");
  // With no ids set, index 0 of either list reads -1.
  EXPECT_EQ(view.GetFixedWidthColumnId(0), -1);
  EXPECT_EQ(view.GetReadOnlyColumnId(0), -1);

  // The class supports dynamic creation, so the framework can build it from its runtime class
  // alone.
  std::unique_ptr<CObject> created(RUNTIME_CLASS(CQXGridView)->CreateObject());
  EXPECT_TRUE(created && created->IsKindOf(RUNTIME_CLASS(CQXGridView)));
}

// ---- Column id lists and widths ----------------------------------------------------

TEST(QXGridViewColumns, IdListsAreReplacedAndTakeTheExtraColumn) {
  TestQXGridView view(kTitles);
  // Setting a list replaces the old one. Indexes past the end or below zero read -1, and a null
  // array empties the list even when a nonzero count is given.
  const int ids[] = {7, 9};
  view.SetFixedWidthColumnIds(2, ids);
  EXPECT_EQ(view.GetFixedWidthColumnId(0), 7);
  EXPECT_EQ(view.GetFixedWidthColumnId(1), 9);
  EXPECT_EQ(view.GetFixedWidthColumnId(2), -1);
  EXPECT_EQ(view.GetFixedWidthColumnId(-1), -1);
  view.SetFixedWidthColumnIds(2, nullptr);
  EXPECT_EQ(view.GetFixedWidthColumnId(0), -1);

  // With the extra column on, the read-only list gets one more id after the given ones: the title
  // count plus one, here 4 + 1 = 5.
  view.SetExtraColumn(true);
  view.SetReadOnlyColumnIds(1, ids);
  EXPECT_EQ(view.GetReadOnlyColumnId(0), 7);
  EXPECT_EQ(view.GetReadOnlyColumnId(1), static_cast<int>(kTitles.size()) + 1);
  EXPECT_EQ(view.GetReadOnlyColumnId(2), -1);
  view.SetReadOnlyColumnIds(0, nullptr);
  EXPECT_EQ(view.GetReadOnlyColumnId(0), -1);
}

TEST(QXGridViewColumns, ApplyColumnWidthUsesTheRememberedWidthOrTheDefault) {
  class Remembering : public TestQXGridView {
   public:
    using TestQXGridView::TestQXGridView;
    // Writes a remembered width straight into the column info; index 2 is the entry that
    // ApplyColumnWidth uses for IdOf(2).
    void Remember(int index, int width) { m_aColumnInfo[index].nWidth = width; }
  };
  auto view = MakeQXGrid<Remembering>(kTitles);
  view->Remember(2, 120);
  // The remembered 120 wins over the default 50, and IdOf(3) has nothing remembered so it takes
  // 50. The unknown id 999 changes no column, and column 1, never applied, keeps its 80.
  view->ApplyColumnWidth(TestQXGridView::IdOf(2), 50);
  view->ApplyColumnWidth(TestQXGridView::IdOf(3), 50);
  view->ApplyColumnWidth(999, 10);
  EXPECT_EQ(view->GetColWidth(1), 80);
  EXPECT_EQ(view->GetColWidth(2), 120);
  EXPECT_EQ(view->GetColWidth(3), 50);
}

// ---- Fixed-width columns ------------------------------------------------------------------

// Columns 1 and 2 are fixed-width (ids 201 and 202, in this order).
class FixedWidthColumns : public ::testing::Test {
 protected:
  // Two data rows; the ids are passed in column order, so the fixed block is column 1 followed by
  // column 2.
  FixedWidthColumns() : view_(MakeQXGrid(kTitles, {{"1", "tran", "a", ""}, {"0", "ac", "b", ""}})) {
    const int ids[] = {TestQXGridView::IdOf(1), TestQXGridView::IdOf(2)};
    view_->SetFixedWidthColumnIds(2, ids);
  }
  // Clears any earlier selection first, so each case selects only the given columns.
  void SelectCols(ROWCOL first, ROWCOL last) {
    view_->GetParam()->GetRangeList()->RemoveAll();
    view_->SelectRange(CGXRange().SetCols(first, last));
  }
  // Press, move and release on header row 0, which is a full mouse drag of one column header onto
  // another.
  void DragHeader(ROWCOL from, ROWCOL to) {
    view_->DoLButtonDown(MK_LBUTTON, view_->Centre(0, from));
    view_->DoMouseMove(MK_LBUTTON, view_->Centre(0, to));
    view_->DoLButtonUp(MK_LBUTTON, view_->Centre(0, to));
  }

  std::unique_ptr<TestQXGridView> view_;
};

TEST_F(FixedWidthColumns, CannotBeResized) {
  // Column 0 and both fixed columns refuse width tracking; column 3 may be resized.
  EXPECT_FALSE(view_->OnTrackColWidth(0));
  EXPECT_FALSE(view_->OnTrackColWidth(1));
  EXPECT_FALSE(view_->OnTrackColWidth(2));
  EXPECT_TRUE(view_->OnTrackColWidth(3));
}

TEST_F(FixedWidthColumns, DragOnlyAllTogetherAndAlone) {
  struct Case {
    ROWCOL first, last;
    BOOL starts;
  };
  const Case cases[] = {
      {1, 2, TRUE},   // exactly the fixed-width columns
      {1, 1, FALSE},  // some of them
      {2, 3, FALSE},
      {1, 3, FALSE},  // all of them and another
      {3, 4, TRUE},   // none of them: the grid decides
  };
  for (const Case& c : cases) {
    SelectCols(c.first, c.last);
    EXPECT_EQ(view_->OnSelDragStart(0, c.first), c.starts) << c.first << ".." << c.last;
  }
  // Without a column selection the current cell's column counts.
  view_->GetParam()->GetRangeList()->RemoveAll();
  // With no ranges selected, the current cell in fixed column 1 counts as a partial block, so the
  // drag is refused.
  view_->SetCurrentCell(1, 1);
  EXPECT_FALSE(view_->OnSelDragStart(0, 1));
  view_->SetCurrentCell(1, 4);
  EXPECT_TRUE(view_->OnSelDragStart(0, 4));
}

TEST_F(FixedWidthColumns, DropsOntoAnyButTheFirstOfThemAreRefused) {
  // Column 3 may drop at column 1, where the block starts, or at column 4, but not at column 2,
  // which would split the block.
  EXPECT_TRUE(view_->OnSelDragMove(0, 3, 0, 1));
  EXPECT_FALSE(view_->OnSelDragMove(0, 3, 0, 2));
  EXPECT_TRUE(view_->OnSelDragMove(0, 3, 0, 4));
}

TEST_F(FixedWidthColumns, TheMouseMovesThemOnlyAsOneBlock) {
  // Only column 2 of the block is selected, so the drag leaves it where it was.
  SelectCols(2, 2);
  DragHeader(2, 4);
  EXPECT_EQ(view_->FindColumn(TestQXGridView::IdOf(2)), 2);
  // With the whole block dragged to column 4, both columns land at 3 and 4, and Measurement and
  // Comment shift left to columns 1 and 2.
  SelectCols(1, 2);
  DragHeader(1, 4);
  EXPECT_EQ(view_->FindColumn(TestQXGridView::IdOf(1)), 3);
  EXPECT_EQ(view_->FindColumn(TestQXGridView::IdOf(2)), 4);
  EXPECT_EQ(view_->GetValueRowCol(0, 1), "Measurement");
  EXPECT_EQ(view_->GetValueRowCol(0, 4), "Profile");
}

// ---- Status tips -----------------------------------------------------------------------------

TEST(QXGridViewStatusTips, AClickShowsTheTipAtOnceUntilTheMouseMoves) {
  // The tooltip is made inactive first, so the test can see the click activate it.
  auto view = MakeQXGrid({"", "Measurement"}, {{"", "max(v(out))"}, {"", "gain"}});
  view->SetDiamondCell(0, 1);
  view->SetStatusCell(CGXRange(1, 1), OutputError, "above the goal");
  view->SetStatusCell(CGXRange(2, 1), OutputNote, "information");
  CGXToolTip* tooltip = view->GetTooltip();
  ASSERT_NE(tooltip, nullptr);
  tooltip->Activate(FALSE);

  // A click on a cell with a status shows its text at once, with an initial delay of 5 ms, and
  // keeps it up for 30000 ms.
  view->Click(1, 1);
  EXPECT_TRUE(view->CellTipShown());
  EXPECT_TRUE(tooltip->IsActive());
  EXPECT_EQ(tooltip->GetText(CQXGridView::kStatusTipToolId), "above the goal");
  EXPECT_EQ(tooltip->GetDelayTime(TTDT_INITIAL), 5);
  EXPECT_EQ(tooltip->GetDelayTime(TTDT_AUTOPOP), 30000);
  // While it shows, another click changes nothing.
  view->Click(2, 1);
  EXPECT_EQ(tooltip->GetText(CQXGridView::kStatusTipToolId), "above the goal");

  // Moving the mouse hides the tip but leaves the tooltip active. It also puts the delays back to
  // those of a freshly built CGXToolTip, so later hover tips wait as usual.
  view->DoMouseMove(0, view->Centre(2, 2));
  EXPECT_FALSE(view->CellTipShown());
  EXPECT_FALSE(tooltip->IsShown());
  EXPECT_TRUE(tooltip->IsActive());
  const CGXToolTip automatic;
  EXPECT_EQ(tooltip->GetDelayTime(TTDT_INITIAL), automatic.GetDelayTime(TTDT_INITIAL));
  EXPECT_EQ(tooltip->GetDelayTime(TTDT_AUTOPOP), automatic.GetDelayTime(TTDT_AUTOPOP));
  // Once the tip is hidden, a click shows the other cell's status.
  view->Click(2, 1);
  EXPECT_EQ(tooltip->GetText(CQXGridView::kStatusTipToolId), "information");
}

// ---- A grid of a profile document --------------------------------------------------------------

// The analysis windows with panes exist; the test chooses the active one.
class DocumentGrid : public ::testing::Test {
 protected:
  // Every frame the test may make active is registered before the view joins the document, so a
  // lookup by analysis type finds it.
  DocumentGrid() {
    for (AnalysisType type :
         {AnalysisOptimizer, AnalysisSensitivity, AnalysisMonteCarlo, AnalysisPPlot, AnalysisSmoke}) {
      doc_.frames[type] = &frames_[type];
    }
    doc_.m_pManager = &manager_;
    doc_.AddView(view_.get());
  }
  // Holds the given modifiers down for this one key press only, then releases them so later
  // presses see no modifier.
  BOOL Press(UINT key, std::initializer_list<int> held = {}) {
    for (int modifier : held) keys_.SetKeyDown(modifier, true);
    BOOL handled = view_->OnGridKeyDown(key, 1, 0);
    for (int modifier : held) keys_.SetKeyDown(modifier, false);
    return handled;
  }
  // Lists only the frames whose cycle count moved, so an empty map means Tab reached no frame.
  std::map<AnalysisType, int> Cycles() {
    std::map<AnalysisType, int> cycles;
    for (auto& [type, frame] : frames_) {
      if (frame.cycles) cycles[type] = frame.cycles;
    }
    return cycles;
  }

  platform::ScopedFixedInputState keys_;
  CFakeManager manager_;
  std::map<AnalysisType, CFakeAnalysisFrame> frames_;
  CFakeProfileDoc doc_;
  std::unique_ptr<TestQXGridView> view_ = MakeQXGrid(kTitles, {{"1", "tran", "a", ""}, {"1", "tran", "b", ""}});
};

TEST_F(DocumentGrid, TabCyclesThePanesOfTheActiveAnalysisWindowOnly) {
  view_->SetCurrentCell(1, 2);
  doc_.active = AnalysisSmoke;
  // With the smoke window active, Tab is still consumed, but no frame cycles and the current cell
  // stays put.
  EXPECT_TRUE(Press(VK_TAB));
  EXPECT_TRUE(Cycles().empty());
  EXPECT_TRUE(view_->IsCurrentCell(1, 2));

  doc_.active = AnalysisMonteCarlo;
  // Shift+Tab counts as a cycle too, so the two presses give 2 on the Monte Carlo frame and
  // nothing elsewhere.
  EXPECT_TRUE(Press(VK_TAB));
  EXPECT_TRUE(Press(VK_TAB, {VK_SHIFT}));
  EXPECT_EQ(Cycles(), (std::map<AnalysisType, int>{{AnalysisMonteCarlo, 2}}));
  doc_.active = AnalysisPPlot;
  EXPECT_TRUE(Press(VK_TAB));
  EXPECT_EQ(frames_[AnalysisPPlot].cycles, 1);
  EXPECT_TRUE(view_->IsCurrentCell(1, 2));

  // Other keys are the framework grid's.
  EXPECT_TRUE(Press(VK_DOWN));
  EXPECT_TRUE(view_->IsCurrentCell(2, 2));
}

TEST(QXGridViewTab, WithoutADocumentTabIsConsumedAndDoesNothing) {
  auto view = MakeQXGrid(kTitles, {{"1", "tran", "a", ""}});
  view->SetCurrentCell(1, 1);
  // With no document the view still returns TRUE for Tab, so the grid never moves the current
  // cell.
  EXPECT_TRUE(view->OnGridKeyDown(VK_TAB, 1, 0));
  EXPECT_TRUE(view->IsCurrentCell(1, 1));
}

TEST_F(DocumentGrid, ClearIsDisabledWhileAnAnalysisRunsButTheDeleteKeyStillWorks) {
  view_->SetCurrentCell(1, 3);
  // Clear follows the manager's idle flag and the view's read-only state. The Delete key still
  // clears the current cell while the manager is busy.
  EXPECT_TRUE(view_->IsEnabled(ID_EDIT_CLEAR));
  manager_.idle = false;
  EXPECT_FALSE(view_->IsEnabled(ID_EDIT_CLEAR));
  EXPECT_TRUE(Press(VK_DELETE));
  EXPECT_EQ(view_->GetValueRowCol(1, 3), "");
  manager_.idle = true;
  view_->SetReadOnly(TRUE);
  EXPECT_FALSE(view_->IsEnabled(ID_EDIT_CLEAR));
}

TEST_F(DocumentGrid, TheProfileChoicesAreTheManagersProfilesInLowerCase) {
  // Each name is lowercased and ends with a newline, the last one included. Without a manager the
  // list is empty.
  manager_.profiles = {"Tran", "AC_Sweep", "dc"};
  view_->UpdateProfileChoiceList();
  EXPECT_EQ(view_->ProfileChoices(), "tran\nac_sweep\ndc\n");
  doc_.m_pManager = nullptr;
  view_->UpdateProfileChoiceList();
  EXPECT_EQ(view_->ProfileChoices(), "");
}

// ---- Find in Design ----------------------------------------------------------------------------------

// An application that records what it is asked to highlight.
class CHighlightingApp : public TestApp, public CQXApplicationServices {
 public:
  // Records the names of each call in list order, together with its flag, and reports success.
  BOOL FindInDesign(CStringList& names, BOOL bFlag) override {
    std::vector<std::string>& call = calls.emplace_back();
    for (POSITION pos = names.GetHeadPosition(); pos;) call.push_back(names.GetNext(pos).str());
    flags.push_back(bFlag);
    return TRUE;
  }
  std::vector<std::vector<std::string>> calls;
  std::vector<BOOL> flags;
};

// A grid of components (column 1) in a document, the router writing to the
// main frame's output pane.
class FindInDesignTest : public MainFrameTest {
 protected:
  class ComponentGrid : public TestQXGridView {
   public:
    using TestQXGridView::TestQXGridView;
    bool SupportsFindInDesign() override { return true; }
  };

  // Opens the main frame so the output pane exists. The aliases map each name in the grid to the
  // name passed to the application.
  FindInDesignTest() : MainFrameTest(std::make_unique<CHighlightingApp>()) {
    OpenFrame();
    manager_.aliases = {{"R1", "X_R1"}, {"R2", "X_R2"}, {"C1", "X_C1"}};
    doc_.m_pManager = &manager_;
    doc_.AddView(view_.get());
  }
  CHighlightingApp& App() { return static_cast<CHighlightingApp&>(m_app); }
  std::vector<std::string> OutputLines() {
    CZWListCtrl& list = m_pFrame->GetOutputWnd()->GetList();
    std::vector<std::string> lines;
    for (int i = 0; i < list.GetItemCount(); ++i) lines.push_back(list.GetItemText(i, 0).str());
    return lines;
  }

  CFakeManager manager_;
  CFakeProfileDoc doc_;
  std::unique_ptr<ComponentGrid> view_ =
      MakeQXGrid<ComponentGrid>({"Component", "Value"}, {{"R1", "1k"}, {"X9", "2k"}, {"R2", "3k"}, {"C1", "1u"}});
};

TEST_F(FindInDesignTest, HighlightsTheKnownComponentsOfTheSelectedRowsAndReportsTheOthers) {
  // Rows 1 to 3 hold R1, X9 and R2. X9 has no alias, so it is reported in the output pane, and
  // only the two aliased names go to FindInDesign, in one call with TRUE.
  view_->SelectRange(CGXRange().SetRows(1, 3));
  EXPECT_TRUE(view_->CanFindInDesign());
  view_->FindSelectedInDesign(TestQXGridView::IdOf(1));
  EXPECT_EQ(OutputLines(), (std::vector<std::string>{"Cannot find component: X9."}));
  EXPECT_EQ(App().calls, (std::vector<std::vector<std::string>>{{"X_R1", "X_R2"}}));
  EXPECT_EQ(App().flags, (std::vector<BOOL>{TRUE}));
}

TEST_F(FindInDesignTest, WithoutASelectedRowNothingHappens) {
  // With no row selected and no current cell, the command is disabled and a call does nothing.
  EXPECT_FALSE(view_->CanFindInDesign());
  view_->FindSelectedInDesign(TestQXGridView::IdOf(1));
  EXPECT_TRUE(OutputLines().empty());
  EXPECT_TRUE(App().calls.empty());

  // The current cell counts as a selected row; without a manager nothing
  // is looked up.
  view_->SetCurrentCell(4, 2);
  EXPECT_TRUE(view_->CanFindInDesign());
  // Without a manager no alias is looked up, and the application is not called.
  doc_.m_pManager = nullptr;
  view_->FindSelectedInDesign(TestQXGridView::IdOf(1));
  EXPECT_TRUE(App().calls.empty());
  doc_.m_pManager = &manager_;
  view_->FindSelectedInDesign(TestQXGridView::IdOf(1));
  EXPECT_EQ(App().calls, (std::vector<std::vector<std::string>>{{"X_C1"}}));
}

TEST_F(FindInDesignTest, OnlyGridsThatListComponentsOfferIt) {
  // The base view does not support Find in Design, so the command stays off even with a current
  // cell.
  auto plain = MakeQXGrid(kTitles, {{"1", "tran", "a", ""}});
  plain->SetCurrentCell(1, 1);
  EXPECT_FALSE(plain->CanFindInDesign());
}

// ---- Print commands ----------------------------------------------------------------------------------

TEST(QXGridViewPrintCommands, GoToTheMainWindow) {
  // A real window is needed here because the commands travel as WM_COMMAND messages through the
  // framework's routing.
  EnsureGui();
  CWinApp app("QXGridPrintTests");
  auto* frame = new CPrintingFrame;  // the frame deletes itself with its window
  ASSERT_TRUE(frame->Create(nullptr, "main"));
  auto* view = new TestQXGridView(kTitles);  // the view deletes itself with its window
  ASSERT_TRUE(view->Create(nullptr, "grid", WS_VISIBLE, CRect(0, 0, 300, 200), frame, AFX_IDW_PANE_FIRST));
  frame->SetActiveView(view);

  // Without a main window they go nowhere.
  view->SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
  // Once the main window is set, print and preview from the view reach the frame. The frame's own
  // preview adds one entry, which gives three in all.
  app.m_pMainWnd = frame;
  view->SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
  view->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
  // The main window's own command passes its active view once.
  frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
  EXPECT_EQ(frame->log, (std::vector<std::string>{"print", "preview", "preview"}));
  // Cleared before the frame is destroyed, so the app holds no pointer to a deleted window.
  app.m_pMainWnd = nullptr;
  frame->DestroyWindow();
}

}  // namespace
}  // namespace corvant::core::testing
