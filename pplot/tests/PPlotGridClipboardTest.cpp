// Rows of the plotter's grids cut, copied and pasted with Ctrl+X, Ctrl+C
// and Ctrl+V on the filter example over the real server: a cut sweep
// parameter or measurement pastes back whole, and Ctrl+S saves it; a row
// the grid lists already, a row of the other grid (the reported case: a
// measurement pasted into the sweep parameters) and a plot are refused with
// a message, and nothing lands past the last column.

#include <QApplication>
#include <QTest>
#include <filesystem>
#include <functional>

#include "app/tests/GridClipboard.h"
#include "app/tests/GridRowDeletion.h"
#include "platform/testing/Examples.h"
#include "platform/toolkit/SECTabWndBase.h"
#include "platform/win32/Environment.h"
#include "pplot/PPlotShared.h"
#include "pplot/PPlotTabWnd.h"
#include "pplot/PlotInformationVw.h"
#include "pplot/tests/PPlotWindowTest.h"

namespace corvant::pplot::testing {
namespace {

using corvant::app::testing::ClipboardKey;
using corvant::app::testing::PressClipboardKey;
using corvant::app::testing::RowTexts;
using corvant::app::testing::SelectRowByItsHeader;
using Rows = std::vector<std::vector<std::string>>;

class PPlotGridClipboardTest : public PPlotWindowTest {
 protected:
  PPlotGridClipboardTest() {
    m_fake.Uninstall();
    platform::SetEnv("CORVANT_INSTALL_ROOT", (corvant::testing::SourceDir() / "install").string());
    corvant::testing::CopyExample("sallen_key", m_dir / "sallen_key");
  }

  std::string ProfilePath() const { return (m_dir / "sallen_key" / "sallen_key.qxp").string(); }

  void OpenExample() {
    m_pDocument = Open(ProfilePath());
    ASSERT_NE(m_pDocument, nullptr);
    ASSERT_TRUE(m_pDocument->ShowAnalysisWindow(AnalysisPPlot, SW_SHOW));
    ASSERT_NE(Frame(), nullptr);
    Pump();
    m_interaction.ClearShown();
  }

  void CloseExample() {
    m_pTemplate->CloseAllDocuments(FALSE);
    Pump();
  }

  void ShowTab(int tab) {
    if (tab >= 0) Frame()->GetTabWnd()->ActivateTab(tab);
    Pump();
  }

  void PressOnRow(CQXGridView& view, ROWCOL row, ClipboardKey key) {
    ASSERT_TRUE(SelectRowByItsHeader(view, row));
    PressClipboardKey(key);
    Pump();
  }

  bool Shown(const char* text) const {
    for (const auto& box : m_interaction.MessageBoxes()) {
      if (box.text.find(text) != std::string::npos) return true;
    }
    return false;
  }
};

struct Grid {
  const char* name;
  int tab;  // the tab that shows it; -1 for the pane above the tabs
  std::function<CPPlotGridView&(CPPlotSplitterFrame&)> view;
  // The columns a row is made of, results aside.
  std::vector<ROWCOL> settings;
};

const Grid kGrids[] = {
    {"sweep parameters", -1, [](CPPlotSplitterFrame& f) -> CPPlotGridView& { return *f.GetParameterView(); },
     {2, 3, 4, 5, 6, 7, 8}},
    {"measurements", kMeasurementsTab,
     [](CPPlotSplitterFrame& f) -> CPPlotGridView& { return *f.GetMeasurementsView(); }, {2, 3, 4}},
};

// A sweep of four values cut and pasted back counts its four runs again:
// the count printed after the paste is the sweep's, not the empty grid's.
TEST_F(PPlotGridClipboardTest, ACutSweepPastedBackCountsItsRunsAgain) {
  OpenExample();
  CPPlotGridView& view = *Frame()->GetParameterView();
  PressOnRow(view, 1, ClipboardKey::Cut);
  ASSERT_EQ(view.GetDataRowCount(), 0);
  ClearOutput();
  PressClipboardKey(ClipboardKey::Paste);
  Pump();
  ASSERT_EQ(view.GetDataRowCount(), 1);
  std::vector<std::string> counts;
  for (const auto& line : Output()) {
    if (line.text.rfind("Number of parametric sweeps:", 0) == 0) counts.push_back(line.text);
  }
  ASSERT_FALSE(counts.empty());
  EXPECT_EQ(counts.back(), "Number of parametric sweeps:4") << ::testing::PrintToString(counts);
  CloseExample();
}

TEST_F(PPlotGridClipboardTest, ACutRowPastesBackWholeAndIsSaved) {
  for (const Grid& grid : kGrids) {
    SCOPED_TRACE(grid.name);
    OpenExample();
    ShowTab(grid.tab);
    CPPlotGridView& view = grid.view(*Frame());
    const Rows before = corvant::app::testing::Pick(RowTexts(view, 1), grid.settings);

    PressOnRow(view, 1, ClipboardKey::Cut);
    ASSERT_EQ(view.GetDataRowCount(), 0);
    EXPECT_TRUE(corvant::app::testing::IsPasteOffered(view)) << "what was cut can be pasted back";
    PressClipboardKey(ClipboardKey::Paste);
    Pump();

    EXPECT_TRUE(m_interaction.MessageBoxes().empty());
    ASSERT_EQ(view.GetDataRowCount(), 1);
    EXPECT_EQ(corvant::app::testing::Pick(RowTexts(view, 1), grid.settings), before);
    EXPECT_TRUE(corvant::app::testing::NothingPastLastTitledColumn(view, 1));
    EXPECT_TRUE(m_pDocument->IsModified());

    ASSERT_TRUE(SelectRowByItsHeader(view, 1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    Pump();
    EXPECT_FALSE(m_pDocument->IsModified());
    CloseExample();
    OpenExample();
    ShowTab(grid.tab);
    EXPECT_EQ(corvant::app::testing::Pick(RowTexts(grid.view(*Frame()), 1), grid.settings), before);
    CloseExample();
    std::filesystem::remove_all(m_dir / "sallen_key");
    corvant::testing::CopyExample("sallen_key", m_dir / "sallen_key");
  }
}

TEST_F(PPlotGridClipboardTest, APasteTheGridCannotTakeIsRefusedWithAMessage) {
  struct Case {
    const char* name;
    const Grid& into;
    const Grid& from;
    const char* message;
  };
  constexpr const char* kListed = "Every row on the clipboard is already in this grid";
  const Case cases[] = {
      {"a sweep parameter it lists already", kGrids[0], kGrids[0], kListed},
      {"a measurement it lists already", kGrids[1], kGrids[1], kListed},
      // The reported case: gain.sim went into a column past "Number of Steps".
      {"a measurement into the sweep parameters", kGrids[0], kGrids[1], "belong to another grid"},
      {"a sweep parameter into the measurements", kGrids[1], kGrids[0], "belong to another grid"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenExample();
    ShowTab(c.from.tab);
    PressOnRow(c.from.view(*Frame()), 1, ClipboardKey::Copy);
    ShowTab(c.into.tab);
    CPPlotGridView& view = c.into.view(*Frame());
    const Rows before = RowTexts(view, static_cast<ROWCOL>(view.GetDataRowCount()));
    m_interaction.QueueMessageBoxAnswer(IDOK);
    PressOnRow(view, 1, ClipboardKey::Paste);
    EXPECT_TRUE(Shown(c.message));
    EXPECT_FALSE(Shown("Send To")) << "Send To hands on measurements, which neither grid takes here";
    EXPECT_EQ(RowTexts(view, static_cast<ROWCOL>(view.GetDataRowCount())), before);
    EXPECT_TRUE(corvant::app::testing::NothingPastLastTitledColumn(view, 1));
    EXPECT_FALSE(m_pDocument->IsModified());
    CloseExample();
  }
}

TEST_F(PPlotGridClipboardTest, APlotIsNotPastedAndCtrlVSaysSo) {
  OpenExample();
  ShowTab(kPlotInformationTab);
  CPlotInformationVw& plots = *Frame()->GetPlotInformationView();
  const Rows before = RowTexts(plots, 1);
  PressOnRow(plots, 1, ClipboardKey::Copy);
  m_interaction.QueueMessageBoxAnswer(IDOK);
  PressOnRow(plots, 1, ClipboardKey::Paste);
  EXPECT_TRUE(Shown("A plot cannot be pasted"));
  EXPECT_EQ(plots.GetDataRowCount(), 1);
  EXPECT_EQ(RowTexts(plots, 1), before);
  EXPECT_FALSE(m_pDocument->IsModified());
  CloseExample();
}

}  // namespace
}  // namespace corvant::pplot::testing
