// Rows of the optimizer window's grids cut, copied and pasted with Ctrl+X,
// Ctrl+C and Ctrl+V on the filter example over the real server: a pasted
// row comes in as a row of its own before the row picked by its header,
// never over it; a cut row goes back where the user pastes it; a row the
// grid lists already, or a row of another grid, is refused with a message;
// and what Ctrl+S saves is what the grid shows.

#include <algorithm>
#include <filesystem>
#include <functional>

#include <QApplication>
#include <QTest>

#include "app/tests/FilterReference.h"
#include "app/tests/GridCellClicks.h"
#include "app/tests/GridClipboard.h"
#include "app/tests/GridRowDeletion.h"
#include "model/QXOptimizerSpecs.h"
#include "optimizer/OptimizerShared.h"
#include "optimizer/tests/OptimizerWindowFixture.h"
#include "platform/grid/GridClipboard.h"
#include "platform/mfc/FrameworkIds.h"
#include "platform/testing/Examples.h"
#include "platform/testing/GuiApplication.h"

namespace corvant::optimizer::testing {
namespace {

using corvant::app::testing::ClipboardKey;
using corvant::app::testing::PressClipboardKey;
using corvant::app::testing::SelectRowByItsHeader;
using Params = COptimizerParametersView;
using Specs = COptimizerSpecificationsView;
using Curve = COptimizerCurveFitView;
using Rows = std::vector<std::vector<std::string>>;

// "The rows on the clipboard belong to another grid ..." and "Every row on
// the clipboard is already in this grid ...".
constexpr const char* kOtherGridText = "The rows on the clipboard belong to another grid";
constexpr const char* kListedText = "Every row on the clipboard is already in this grid";

class OptimizerGridClipboardTest : public OptimizerWindowTest {
 protected:
  OptimizerGridClipboardTest() {
    m_fake.Uninstall();
    corvant::testing::CopyExample("sallen_key", m_dir / "sallen_key");
  }

  std::string ProfilePath() const { return (m_dir / "sallen_key" / "sallen_key.qxp").string(); }

  // The example afresh, with a second goal (Overshoot) beside HighCutoff,
  // so that each grid has two rows.
  void OpenExample() {
    m_pDocument = Open(ProfilePath());
    ASSERT_NE(m_pDocument, nullptr);
    ASSERT_TRUE(m_pDocument->ShowAnalysisWindow(AnalysisOptimizer, SW_SHOW));
    ASSERT_NE(Frame(), nullptr);
    CQXOptimizerStdSpecs overshoot;
    overshoot.SetProfileName("step.sim");
    overshoot.SetName("Overshoot(V(out))");
    ASSERT_TRUE(Specs().AddSpecifications({overshoot}));
    m_pDocument->SetModifiedFlag(FALSE);
    m_interaction.ClearShown();
  }

  void CloseExample() {
    m_pTemplate->CloseAllDocuments(FALSE);
    Pump();
  }

  bool Shown(const char* text) const {
    for (const auto& box : m_interaction.MessageBoxes()) {
      if (box.text.find(text) != std::string::npos) return true;
    }
    return false;
  }

  // The key pressed on the row picked by its header.
  void PressOnRow(COptimizerGridView& view, ROWCOL row, ClipboardKey key) {
    ASSERT_TRUE(SelectRowByItsHeader(view, row));
    PressClipboardKey(key);
    Pump();
  }
};

struct Grid {
  const char* name;
  std::function<COptimizerGridView&(COptimizerSplitterFrame&)> view;
  // The columns a row is made of, results aside.
  std::vector<int> settings;
  // A result column, empty in a pasted row until the next run; 0 for none.
  int result;
};

const Grid kGrids[] = {
    {"goals", [](COptimizerSplitterFrame& f) -> COptimizerGridView& { return *f.GetSpecificationsView(); },
     {Specs::kOnOffColumn, Specs::kProfileColumn, Specs::kMeasurementColumn, Specs::kMinColumn, Specs::kMaxColumn,
      Specs::kTypeColumn, Specs::kWeightColumn},
     Specs::kOriginalColumn},
    {"parameters", [](COptimizerSplitterFrame& f) -> COptimizerGridView& { return *f.GetParametersView(); },
     // The starting value comes from the design: the row keeps it.
     {Params::kOnOffColumn, Params::kLockColumn, Params::kComponentColumn, Params::kParameterColumn,
      Params::kOriginalColumn, Params::kMinColumn, Params::kMaxColumn},
     0},
};

Rows Settings(COptimizerGridView& view, const std::vector<int>& ids) {
  Rows rows;
  for (ROWCOL row = 1; row <= static_cast<ROWCOL>(view.GetDataRowCount()); ++row) {
    std::vector<std::string> cells;
    for (int id : ids) cells.push_back(view.Text(row, id).str());
    rows.push_back(std::move(cells));
  }
  return rows;
}

TEST_F(OptimizerGridClipboardTest, APastedRowComesInWholeBeforeThePickedRow) {
  struct Case {
    const char* name;
    ROWCOL cut;
    ROWCOL pick;
    std::vector<int> order;  // the rows' first places, after the paste
  };
  const Case cases[] = {
      {"the first row cut and pasted on the second: back in its place", 1, 1, {0, 1}},
      // The reported case: a goal cut, another goal's header picked.
      {"the second row cut and pasted on the first: before it, the first kept", 2, 1, {1, 0}},
  };
  for (const Grid& grid : kGrids) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(grid.name) + ": " + c.name);
      OpenExample();
      COptimizerGridView& view = grid.view(*Frame());
      const Rows before = Settings(view, grid.settings);
      ASSERT_EQ(before.size(), 2U);

      PressOnRow(view, c.cut, ClipboardKey::Cut);
      ASSERT_EQ(view.GetDataRowCount(), 1);
      EXPECT_TRUE(IsEnabled(ID_EDIT_PASTE));
      PressOnRow(view, c.pick, ClipboardKey::Paste);

      Rows expected;
      for (int i : c.order) expected.push_back(before[static_cast<std::size_t>(i)]);
      EXPECT_EQ(Settings(view, grid.settings), expected);
      const ROWCOL pasted = c.order[0] == static_cast<int>(c.cut) - 1 ? 1 : 2;
      if (grid.result) {
        EXPECT_EQ(Cell(view, pasted, grid.result), "");
      }
      EXPECT_TRUE(corvant::app::testing::NothingPastLastTitledColumn(view, 2));
      EXPECT_TRUE(m_interaction.MessageBoxes().empty());
      EXPECT_TRUE(m_pDocument->IsModified());

      // Ctrl+S saves what the grid shows: the profile opened anew shows it again.
      const Rows shown = Settings(view, grid.settings);
      ASSERT_TRUE(SelectRowByItsHeader(view, 1));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
      Pump();
      EXPECT_FALSE(m_pDocument->IsModified());
      CloseExample();
      m_pDocument = Open(ProfilePath());
      ASSERT_NE(m_pDocument, nullptr);
      ASSERT_TRUE(m_pDocument->ShowAnalysisWindow(AnalysisOptimizer, SW_SHOW));
      EXPECT_EQ(Settings(grid.view(*Frame()), grid.settings), shown);
      CloseExample();
      std::filesystem::remove_all(m_dir / "sallen_key");
      corvant::testing::CopyExample("sallen_key", m_dir / "sallen_key");
    }
  }
}

TEST_F(OptimizerGridClipboardTest, ARowTheGridCannotTakeIsRefusedWithAMessage) {
  struct Case {
    const char* name;
    std::function<COptimizerGridView&(COptimizerSplitterFrame&)> copiedFrom;
    const char* message;
  };
  for (const Grid& grid : kGrids) {
    const Case cases[] = {
        {"a row it lists already", grid.view, kListedText},
        {"a row of the other grid", &grid == &kGrids[0] ? kGrids[1].view : kGrids[0].view, kOtherGridText},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(grid.name) + ": " + c.name);
      OpenExample();
      COptimizerGridView& view = grid.view(*Frame());
      const Rows before = Settings(view, grid.settings);

      PressOnRow(c.copiedFrom(*Frame()), 1, ClipboardKey::Copy);
      m_interaction.QueueMessageBoxAnswer(IDOK);
      PressOnRow(view, 2, ClipboardKey::Paste);

      EXPECT_TRUE(Shown(c.message));
      EXPECT_EQ(Settings(view, grid.settings), before);
      EXPECT_FALSE(m_pDocument->IsModified());
      CloseExample();
    }
  }
}

// Of two rows copied, the one the grid lists still is left out of the
// paste, and the message names it; the other comes in.
TEST_F(OptimizerGridClipboardTest, ARowListedAlreadyIsLeftOutOfAPasteByName) {
  for (const Grid& grid : kGrids) {
    SCOPED_TRACE(grid.name);
    OpenExample();
    COptimizerGridView& view = grid.view(*Frame());
    const Rows before = Settings(view, grid.settings);
    const bool goals = &grid == &kGrids[0];
    const Rows names = Settings(view, goals ? std::vector<int>{Specs::kProfileColumn, Specs::kMeasurementColumn}
                                            : std::vector<int>{Params::kComponentColumn, Params::kParameterColumn});
    ASSERT_TRUE(SelectRowByItsHeader(view, 1));
    corvant::app::testing::AddRowByItsHeader(view, view, 2);
    PressClipboardKey(ClipboardKey::Copy);
    Pump();
    ASSERT_TRUE(SelectRowByItsHeader(view, 2));
    corvant::app::testing::DeleteSelectedRows(view, 2, corvant::app::testing::RowDeletion::DeleteKey, m_interaction);
    Pump();
    ASSERT_EQ(view.GetDataRowCount(), 1);
    m_interaction.ClearShown();
    m_interaction.QueueMessageBoxAnswer(IDOK);

    PressOnRow(view, 1, ClipboardKey::Paste);

    EXPECT_EQ(Settings(view, grid.settings), (Rows{before[1], before[0]}));
    ASSERT_EQ(m_interaction.MessageBoxes().size(), 1U);
    EXPECT_EQ(m_interaction.MessageBoxes()[0].text,
              "Rows that are in this grid already were not pasted: " + names[0][0] + " " + names[0][1] + ".");
    EXPECT_TRUE(m_pDocument->IsModified());
    CloseExample();
  }
}

TEST_F(OptimizerGridClipboardTest, AnEmptyCurveFitGridOffersPasteAndRefusesAGoalWithAMessage) {
  OpenExample();
  PressOnRow(Specs(), 1, ClipboardKey::Copy);
  ClickTab(kCurveFitTab);
  Curve& curve = CurveFit();
  ASSERT_EQ(curve.GetDataRowCount(), 0);
  curve.SetFocus();
  ASSERT_TRUE(corvant::testing::ProcessUntil([&] { return QApplication::focusWidget() == curve.GetWidget(); }));
  EXPECT_TRUE(IsEnabled(ID_EDIT_PASTE));
  m_interaction.QueueMessageBoxAnswer(IDOK);
  PressClipboardKey(ClipboardKey::Paste);
  Pump();
  EXPECT_TRUE(Shown(kOtherGridText));
  EXPECT_EQ(curve.GetDataRowCount(), 0);
  CloseExample();
}

// Rows copied in another design's window are checked against this design
// as typed rows are: the amplifier's CL parameter and its gain goal, which
// the filter has no part or profile for, are not pasted into the filter,
// and the message names them; nothing changes.
TEST_F(OptimizerGridClipboardTest, RowsOfAnotherDesignAreNotPastedAndAreNamed) {
  struct Case {
    const Grid& grid;
    const char* named;
  };
  const Case cases[] = {
      {kGrids[0], "gain.sim (this design has no such simulation profile)"},
      {kGrids[1], "CL c (this design has no such part value)"},
  };
  corvant::testing::CopyExample("ce_amplifier", m_dir / "ce_amplifier");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grid.name);
    m_pDocument = Open((m_dir / "ce_amplifier" / "ce_amplifier.qxp").string());
    ASSERT_NE(m_pDocument, nullptr);
    ASSERT_TRUE(m_pDocument->ShowAnalysisWindow(AnalysisOptimizer, SW_SHOW));
    PressOnRow(c.grid.view(*Frame()), 1, ClipboardKey::Copy);
    CloseExample();

    OpenExample();
    COptimizerGridView& view = c.grid.view(*Frame());
    const Rows before = Settings(view, c.grid.settings);
    m_interaction.QueueMessageBoxAnswer(IDOK);
    PressOnRow(view, 1, ClipboardKey::Paste);
    ASSERT_EQ(m_interaction.MessageBoxes().size(), 1U);
    EXPECT_NE(m_interaction.MessageBoxes()[0].text.find(c.named), std::string::npos)
        << m_interaction.MessageBoxes()[0].text;
    EXPECT_EQ(Settings(view, c.grid.settings), before);
    EXPECT_FALSE(m_pDocument->IsModified());
    CloseExample();
  }
}

// A number cell that cannot read what was typed refuses it at once with a
// message naming it, and keeps its number: "40%" would have been 40, "0,3"
// 0 and "abc" nothing.
TEST_F(OptimizerGridClipboardTest, ANumberCellRefusesATextItCannotReadByName) {
  struct Case {
    const char* typed;
    bool refused;
    const char* kept;
  };
  const Case cases[] = {
      {"40%", true, "1k"}, {"abc", true, "1k"}, {"0,3", true, "1k"}, {"2 k", true, "1k"},
      {"2.2k", false, "2.2k"}, {"10kOhm", false, "10kOhm"},
  };
  OpenExample();
  COptimizerParametersView& params = Params();
  ASSERT_EQ(Cell(params, 1, Params::kMinColumn), "1k");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    m_interaction.ClearShown();
    if (c.refused) m_interaction.QueueMessageBoxAnswer(IDOK);
    const ROWCOL min = params.Col(Params::kMinColumn);
    ASSERT_TRUE(corvant::app::testing::ScrollCellIntoView(params, 1, min));
    ASSERT_TRUE(corvant::app::testing::TypeIntoCell(params, params.GetWidget(), 1, min, c.typed));
    // The refused text is given back once its message is closed; Escape
    // changes nothing then.
    params.TransferCurrentCell(FALSE);
    Pump();
    ASSERT_EQ(m_interaction.MessageBoxes().size(), c.refused ? 1U : 0U);
    if (c.refused) {
      EXPECT_NE(m_interaction.MessageBoxes()[0].text.find(c.typed), std::string::npos);
    }
    EXPECT_EQ(Cell(params, 1, Params::kMinColumn), c.kept);
    if (!c.refused) Type(params, 1, Params::kMinColumn, "1k");
  }
  CloseExample();
}

// A curve-fit row cut and pasted back with one of the cells it needs
// emptied, or with a tolerance that is no number, is not pasted, and the
// message names it with that cell: it would have been a row that fits no
// curve. The whole row pastes back.
TEST_F(OptimizerGridClipboardTest, ACurveFitRowWithoutACellItNeedsIsNotPasted) {
  struct Case {
    const char* title;
    const char* text;
    const char* named;
  };
  const Case cases[] = {
      {"Profile", "", "DB(V(out)) (no Profile)"},
      {"Trace Expression", "", "response.sim (no Trace Expression)"},
      {"Reference File", "", "response.sim DB(V(out)) (no Reference File)"},
      {"Ref.  Waveform", "", "response.sim DB(V(out)) (no Ref.  Waveform)"},
      {"Tolerance %", "", "response.sim DB(V(out)) (no Tolerance %)"},
      {"Tolerance %", "1,5", "response.sim DB(V(out)) (Tolerance % 1,5 is not a number)"},
      {"Weight", "", "response.sim DB(V(out)) (no Weight)"},
  };
  const std::string reference =
      m_dir.WriteFile("measured/filter.csv", corvant::app::testing::FilterReferenceText(15e3, 30e-9));
  OpenExample();
  ASSERT_NO_FATAL_FAILURE(AddResponseCurveFit(reference));
  Curve& curve = CurveFit();
  const Rows whole = corvant::app::testing::RowTexts(curve, 1);
  PressOnRow(curve, 1, ClipboardKey::Cut);
  ASSERT_EQ(curve.GetDataRowCount(), 0);
  const corvant::grid::TextTable cut = corvant::grid::ParseClipboardText(corvant::grid::GetClipboardText());
  ASSERT_EQ(cut.size(), 2U);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.title) + " \"" + c.text + "\"");
    corvant::grid::TextTable mended = cut;
    const auto at = std::find(mended[0].begin(), mended[0].end(), c.title);
    ASSERT_NE(at, mended[0].end());
    mended[1][static_cast<std::size_t>(at - mended[0].begin())] = c.text;
    ASSERT_TRUE(corvant::grid::SetClipboardText(corvant::grid::FormatClipboardText(mended)));
    m_interaction.ClearShown();
    m_interaction.QueueMessageBoxAnswer(IDOK);
    curve.SetFocus();
    PressClipboardKey(ClipboardKey::Paste);
    Pump();
    ASSERT_EQ(m_interaction.MessageBoxes().size(), 1U);
    EXPECT_EQ(m_interaction.MessageBoxes()[0].text,
              std::string("Rows without a cell their row needs were not pasted: ") + c.named + ".");
    EXPECT_EQ(curve.GetDataRowCount(), 0);
  }
  ASSERT_TRUE(corvant::grid::SetClipboardText(corvant::grid::FormatClipboardText(cut)));
  curve.SetFocus();
  PressClipboardKey(ClipboardKey::Paste);
  Pump();
  EXPECT_EQ(corvant::app::testing::RowTexts(curve, 1), whole);
  CloseExample();
}

}  // namespace
}  // namespace corvant::optimizer::testing
