// A row put into an analysis grid without a cell its row needs, as a person
// gets one: a row cut from the grid, mended elsewhere (a spreadsheet that
// lost a cell, or wrote "40%" for a number) and pasted back with Ctrl+V or
// Edit > Paste, on the filter example over the real server. The grid does
// not take it, as Delete would not empty that cell, and the message names
// it with the cell it lacks; two such rows (the reported case, which saved a
// profile that would not open again) are both named. A whole row pasted
// beside one comes in. Ctrl+S then saves what the grid shows, and the saved
// profile opens again with the rows as they were. Send To, from a grid that
// shows such a row (one an earlier release saved), names it and does not
// send it. A parameter the design gives no range, picked in Import
// Parameters (from the menu or the grid's instructions row) or sent from
// the plotter's sweep, would come in without its Min and Max: it is not
// added either, and named.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/tests/GridCellClicks.h"
#include "app/tests/GridClipboard.h"
#include "app/tests/GridRowDeletion.h"
#include "app/tests/GridSendTo.h"
#include "core/grid/QXGridView.h"
#include "messages/tests/SourceCatalogs.h"
#include "montecarlo/RegisterMonteCarlo.h"
#include "optimizer/RegisterOptimizer.h"
#include "platform/grid/GridClipboard.h"
#include "optimizer/OptimizerShared.h"
#include "optimizer/PropertyMapDlg.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/testing/Examples.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/CommandState.h"
#include "platform/testing/MenuClicks.h"
#include "pplot/PPlotShared.h"
#include "platform/testing/Sandbox.h"
#include "platform/win32/Environment.h"
#include "pplot/RegisterPPlot.h"
#include "sensitivity/RegisterSensitivity.h"
#include "sensitivity/tests/AnalysisGridViews.h"
#include "sensitivity/tests/SensitivityFixture.h"

namespace corvant::sensitivity::testing {
namespace {

using corvant::app::testing::ClipboardKey;
using corvant::app::testing::PressClipboardKey;
using corvant::app::testing::RowTexts;
using GridTexts = std::vector<std::vector<std::string>>;

enum class WayIn { CtrlV, EditPaste };

struct IncomingWay {
  const char* name;
  WayIn way;
};

constexpr IncomingWay kIncomingWays[] = {{"Ctrl+V", WayIn::CtrlV}, {"Edit > Paste", WayIn::EditPaste}};

// A cell of the cut row mended before the paste: its column's title, what
// it holds then, and how the message names the row for it.
struct MendedCell {
  const char* title;
  const char* text;
  const char* named;
};

struct IncomingGrid {
  const char* name;
  AnalysisType analysis;
  CQXGridView* (*view)(CFrameWnd*);
  std::vector<MendedCell> cells;
};

const IncomingGrid kIncomingGrids[] = {
    {"Monte Carlo statistics", AnalysisMonteCarlo, MonteCarloStatistics,
     {{"Profile", "", "HighCutoff(V(out),3) (no Profile)"}, {"Measurement", "", "response.sim (no Measurement)"}}},
    {"plotter measurements", AnalysisPPlot, PlotterMeasurements,
     {{"Profile", "", "HighCutoff(V(out),3) (no Profile)"}, {"Measurement", "", "response.sim (no Measurement)"}}},
    {"plotter sweep parameters", AnalysisPPlot, PlotterParameters,
     {{"Component", "", "r (no Component)"},
      {"Parameter", "", "R1 (no Parameter)"},
      {"Sweep Variable", "", "R1 r (no Sweep Variable)"},
      {"Sweep Values", "", "R1 r (no Sweep Values)"}}},
    {"optimizer goals", AnalysisOptimizer, OptimizerGoals,
     {{"Profile", "", "HighCutoff(V(out),3) (no Profile)"},
      {"Measurement", "", "response.sim (no Measurement)"},
      {"Weight", "", "response.sim HighCutoff(V(out),3) (no Weight)"},
      {"Weight", "40%", "response.sim HighCutoff(V(out),3) (Weight 40% is not a number)"}}},
    {"optimizer parameters", AnalysisOptimizer, OptimizerParameters,
     {{"Component", "", "r (no Component)"},
      {"Parameter", "", "R1 (no Parameter)"},
      {"Min", "", "R1 r (no Min)"},
      {"Max", "0,3", "R1 r (Max 0,3 is not a number)"}}},
    {"sensitivity measurements", AnalysisSensitivity, SensitivityMeasurements,
     {{"Profile", "", "HighCutoff(V(out),3) (no Profile)"}, {"Measurement", "", "response.sim (no Measurement)"}}},
};

// The grid of that name in the table.
const IncomingGrid& GridNamed(const std::string& name) {
  return *std::find_if(std::begin(kIncomingGrids), std::end(kIncomingGrids),
                       [&](const IncomingGrid& grid) { return grid.name == name; });
}

constexpr const char* kNotPasted = "Rows without a cell their row needs were not pasted: ";

class IncomingRowsTest : public corvant::app::testing::AppTest {
 protected:
  IncomingRowsTest() {
    corvant::platform::SetEnv("CORVANT_INSTALL_ROOT", (corvant::testing::SourceDir() / "install").string());
    m_fake.Uninstall();
    RegisterSensitivity();
    RegisterMonteCarlo();
    RegisterOptimizer();
    RegisterPPlot();
  }

  std::string ProfilePath() const { return PathOf("sallen_key/sallen_key.qxp"); }

  // The grid's window shown on the profile open; null when it is not there.
  CQXGridView* Show(const IncomingGrid& grid) {
    if (!m_pDocument || !m_pDocument->ShowAnalysisWindow(grid.analysis, SW_SHOW)) return nullptr;
    CQXGridView* view = grid.view(m_pDocument->GetAnalysisWindow(grid.analysis));
    Pump();
    return view;
  }

  void PressOnFirstRow(CQXGridView& view, ClipboardKey key) {
    ASSERT_TRUE(corvant::app::testing::SelectRowByItsHeader(view, 1));
    PressClipboardKey(key);
    Pump();
  }

  // The clipboard's rows pasted that way on the first row's header, or at
  // the end of a grid without rows.
  void PasteThat(CQXGridView& view, WayIn way) {
    if (view.GetDataRowCount() > 0) {
      ASSERT_TRUE(corvant::app::testing::SelectRowByItsHeader(view, 1));
    } else {
      view.SetFocus();
      Pump();
    }
    if (way == WayIn::CtrlV) {
      PressClipboardKey(ClipboardKey::Paste);
    } else {
      ASSERT_TRUE(corvant::testing::ChooseMenuItem(m_pFrame->GetMainWindow(), "&Edit", "&Paste\tCtrl+V"));
    }
    Pump();
  }

  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : m_interaction.MessageBoxes()) texts.push_back(box.text);
    return texts;
  }

  // The plotter counts its runs in catalog messages.
  corvant::messages::testing::SourceCatalogs m_catalogs;
  CCorvantDoc* m_pDocument = nullptr;
};

// The copied rows, each with the cell under the title holding the text.
std::string MendedCopy(const corvant::grid::TextTable& copied, const char* title, const char* text, int times) {
  corvant::grid::TextTable rows = {copied.front()};
  const auto at = std::find(copied.front().begin(), copied.front().end(), title);
  EXPECT_NE(at, copied.front().end()) << title;
  for (int i = 0; i < times; ++i) {
    rows.push_back(copied[1]);
    if (at != copied.front().end()) rows.back()[static_cast<std::size_t>(at - copied.front().begin())] = text;
  }
  return corvant::grid::FormatClipboardText(rows);
}

TEST_F(IncomingRowsTest, ARowWithoutACellItNeedsIsNotPastedAndTheSavedProfileOpensAgain) {
  for (const IncomingGrid& grid : kIncomingGrids) {
    for (const IncomingWay& way : kIncomingWays) {
      SCOPED_TRACE(std::string(grid.name) + ", " + way.name);
      std::filesystem::remove_all(m_dir / "sallen_key");
      corvant::testing::CopyExample("sallen_key", m_dir / "sallen_key");
      m_pDocument = Open(ProfilePath());
      ASSERT_NE(m_pDocument, nullptr);
      CQXGridView* view = Show(grid);
      ASSERT_NE(view, nullptr);
      const auto dataRows = [&] { return static_cast<ROWCOL>(view->GetDataRowCount()); };
      const GridTexts whole = RowTexts(*view, dataRows());

      PressOnFirstRow(*view, ClipboardKey::Cut);
      const corvant::grid::TextTable cut = corvant::grid::ParseClipboardText(corvant::grid::GetClipboardText());
      ASSERT_EQ(cut.size(), 2U);
      const GridTexts left = RowTexts(*view, dataRows());
      ASSERT_EQ(left.size() + 1, whole.size());
      for (const MendedCell& cell : grid.cells) {
        SCOPED_TRACE(std::string(cell.title) + " \"" + cell.text + "\"");
        m_interaction.ClearShown();
        ASSERT_TRUE(corvant::grid::SetClipboardText(MendedCopy(cut, cell.title, cell.text, 2)));
        m_interaction.QueueMessageBoxAnswer(IDOK);
        PasteThat(*view, way.way);
        EXPECT_EQ(MessageTexts(),
                  std::vector<std::string>{std::string(kNotPasted) + cell.named + ", " + cell.named + "."});
        EXPECT_EQ(RowTexts(*view, dataRows()), left);
      }

      // The whole row and a mended one: the whole row comes back where it was.
      corvant::grid::TextTable both = corvant::grid::ParseClipboardText(
          MendedCopy(cut, grid.cells.front().title, grid.cells.front().text, 1));
      both.insert(both.begin() + 1, cut[1]);
      ASSERT_TRUE(corvant::grid::SetClipboardText(corvant::grid::FormatClipboardText(both)));
      m_interaction.ClearShown();
      m_interaction.QueueMessageBoxAnswer(IDOK);
      PasteThat(*view, way.way);
      EXPECT_EQ(MessageTexts(), std::vector<std::string>{std::string(kNotPasted) + grid.cells.front().named + "."});
      EXPECT_EQ(RowTexts(*view, dataRows()), whole);

      const GridTexts shown = RowTexts(*view, dataRows());
      ASSERT_TRUE(corvant::app::testing::SelectRowByItsHeader(*view, 1));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
      Pump();
      EXPECT_FALSE(m_pDocument->IsModified());
      m_pTemplate->CloseAllDocuments(FALSE);
      Pump();
      m_pDocument = Open(ProfilePath());
      ASSERT_NE(m_pDocument, nullptr) << "the saved profile opens";
      view = Show(grid);
      ASSERT_NE(view, nullptr);
      EXPECT_EQ(RowTexts(*view, dataRows()), shown);
      m_pTemplate->CloseAllDocuments(FALSE);
      Pump();
    }
  }
}

// The texts of the data rows under the column's title.
std::vector<std::string> TextsUnder(CQXGridView& view, const char* title) {
  std::vector<std::string> texts;
  for (ROWCOL col = view.GetHeaderCols() + 1; col <= view.GetColCount(); ++col) {
    if (view.GetValueRowCol(view.GetHeaderRows(), col) != title) continue;
    for (ROWCOL row = 1; row <= static_cast<ROWCOL>(view.GetDataRowCount()); ++row) {
      texts.push_back(view.GetValueRowCol(row, col).str());
    }
  }
  return texts;
}

// The measurements of a saved list, "profile name".
std::vector<std::string> SavedMeasurements(const nlohmann::json& list) {
  std::vector<std::string> names;
  for (const nlohmann::json& item : list) {
    names.push_back(item["profileName"].get<std::string>() + " " + item["name"].get<std::string>());
  }
  return names;
}

// A row without its measurement in the grid sent from, beside Overshoot,
// both picked with Ctrl+click on their headers and sent with the context
// menu: the row is named and not sent, Overshoot arrives where it is not
// listed already, and the profile saved then opens again.
TEST_F(IncomingRowsTest, ARowWithoutItsMeasurementIsNamedAndNotSent) {
  struct Case {
    const char* name;
    const IncomingGrid& from;
    const char* list;  // where the source's rows stand in the file
    UINT command;
    const char* saved;  // where the receiving analysis's rows stand in the file
    bool listsOvershoot;
  };
  const Case cases[] = {
      {"sensitivity to Monte Carlo", GridNamed("sensitivity measurements"), "/sensitivity/specifications",
       CQXGridView::kSendToMonteCarlo, "/monteCarlo/specifications", true},
      {"sensitivity to the optimizer", GridNamed("sensitivity measurements"), "/sensitivity/specifications",
       CQXGridView::kSendToOptimizer, "/optimizer/runs/0/specifications", false},
      {"Monte Carlo to the plotter", GridNamed("Monte Carlo statistics"), "/monteCarlo/specifications",
       CQXGridView::kSendToPPlot, "/parametricPlot/specifications", false},
      {"Monte Carlo to sensitivity", GridNamed("Monte Carlo statistics"), "/monteCarlo/specifications",
       CQXGridView::kSendToSensitivity, "/sensitivity/specifications", true},
  };
  const std::string corner = "response.sim HighCutoff(V(out),3)";
  const std::string overshoot = "step.sim Overshoot(V(out))";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(m_dir / "sallen_key");
    corvant::testing::CopyExample("sallen_key", m_dir / "sallen_key");
    nlohmann::json profile = nlohmann::json::parse(corvant::testing::ReadFile(ProfilePath()));
    profile[nlohmann::json::json_pointer(c.list)].push_back(
        {{"state", true}, {"profileName", "step.sim"}, {"name", ""}});
    WriteFile("sallen_key/sallen_key.qxp", profile.dump(1));
    m_pDocument = Open(ProfilePath());
    ASSERT_NE(m_pDocument, nullptr);
    CQXGridView* view = Show(c.from);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(TextsUnder(*view, "Measurement"),
              (std::vector<std::string>{"HighCutoff(V(out),3)", "Overshoot(V(out))", ""}));
    m_interaction.ClearShown();

    corvant::app::testing::PickedRows picked;
    ASSERT_TRUE(corvant::app::testing::PickRows(*view, corvant::app::testing::RowPick::CtrlHeaders, 2, 2, picked));
    std::vector<std::string> said = {"Rows without a cell a row of that grid needs were not sent: step.sim (no "
                                     "Measurement)."};
    if (c.listsOvershoot) said.push_back("Rows that are in that grid already were not sent: " + overshoot + ".");
    for (std::size_t i = 0; i < said.size(); ++i) m_interaction.QueueMessageBoxAnswer(IDOK);
    EXPECT_TRUE(corvant::app::testing::SendPickedRows(*view, picked, c.command, m_interaction));
    EXPECT_EQ(MessageTexts(), said);

    view = Show(c.from);
    ASSERT_TRUE(corvant::app::testing::SelectRowByItsHeader(*view, 1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    Pump();
    const nlohmann::json saved = nlohmann::json::parse(corvant::testing::ReadFile(ProfilePath()));
    EXPECT_EQ(SavedMeasurements(saved[nlohmann::json::json_pointer(c.saved)]),
              (std::vector<std::string>{corner, overshoot}));
    m_pTemplate->CloseAllDocuments(FALSE);
    Pump();
    EXPECT_NE(Open(ProfilePath()), nullptr) << "the saved profile opens again";
    m_pTemplate->CloseAllDocuments(FALSE);
    Pump();
  }
}

// How a parameter of the design comes into the optimizer's parameters.
enum class ParameterWay { ContextMenu, InstructionsRow, PlotterSendTo };

// The parameters grid's rows as the example's profile lists them.
std::vector<std::string> ParameterNames(CQXGridView& view) {
  std::vector<std::string> names;
  const std::vector<std::string> parts = TextsUnder(view, "Component");
  const std::vector<std::string> parameters = TextsUnder(view, "Parameter");
  for (std::size_t i = 0; i < parts.size() && i < parameters.size(); ++i) {
    names.push_back(parts[i] + " " + parameters[i]);
  }
  return names;
}

TEST_F(IncomingRowsTest, AParameterTheDesignGivesNoRangeIsNotAdded) {
  struct Case {
    const char* name;
    const char* example;
    ParameterWay way;
    std::vector<std::string> picked;  // the parts picked in the dialog, or swept in the plotter
    const char* named;                // how the message names the parameter left out
    std::vector<std::string> added;   // the parameters that come in
  };
  const Case cases[] = {
      {"the context menu's Import Parameters, RS", "ce_amplifier", ParameterWay::ContextMenu, {"RS"}, "RS r (no Min)",
       {}},
      {"the context menu's Import Parameters, RL and C2", "sallen_key", ParameterWay::ContextMenu, {"C2", "RL"},
       "RL r (no Min)", {"C2 c"}},
      {"the instructions row, RS", "ce_amplifier", ParameterWay::InstructionsRow, {"RS"}, "RS r (no Min)", {}},
      {"the plotter's Send to Optimizer, RL", "sallen_key", ParameterWay::PlotterSendTo, {"RL"}, "RL r (no Min)", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string example = c.example;
    const std::string path = PathOf(example + "/" + example + ".qxp");
    std::filesystem::remove_all(m_dir / example);
    corvant::testing::CopyExample(example, m_dir / example);
    if (c.way == ParameterWay::PlotterSendTo) {
      nlohmann::json profile = nlohmann::json::parse(corvant::testing::ReadFile(path));
      nlohmann::json& swept = profile["parametricPlot"]["parameters"];
      for (const std::string& part : c.picked) {
        nlohmann::json row = swept.front();
        row["refDes"] = part;
        row["sweepVariable"] = "inner1";
        swept.push_back(row);
      }
      WriteFile(example + "/" + example + ".qxp", profile.dump(1));
    }
    m_pDocument = Open(path);
    ASSERT_NE(m_pDocument, nullptr);
    CQXGridView* parameters = Show(GridNamed("optimizer parameters"));
    ASSERT_NE(parameters, nullptr);
    const std::vector<std::string> before = ParameterNames(*parameters);
    m_interaction.ClearShown();
    m_interaction.QueueMessageBoxAnswer(IDOK);

    if (c.way == ParameterWay::PlotterSendTo) {
      CQXGridView* sweep = Show(GridNamed("plotter sweep parameters"));
      ASSERT_NE(sweep, nullptr);
      // Its row picked by its header, Analysis > Parametric Plot > Send to
      // Optimizer, as the main window's menu routes it to the plotter.
      ASSERT_TRUE(corvant::app::testing::SelectRowByItsHeader(*sweep, static_cast<ROWCOL>(sweep->GetDataRowCount())));
      CFrameWnd* plotter = m_pDocument->GetAnalysisWindow(AnalysisPPlot);
      ASSERT_TRUE(corvant::testing::UpdateCommand(*plotter, corvant::pplot::kSendToOptimizerCommand).enabled);
      plotter->SendMessage(WM_COMMAND, corvant::pplot::kSendToOptimizerCommand);
      Pump();
    } else {
      m_interaction.QueueDialogAnswer(IDOK, [&](corvant::platform::ModalDialog& modal) {
        CListCtrl& list = dynamic_cast<CPropertyMapDlg*>(CWnd::FromHandle(modal.Window()))->GetList();
        for (int item = 0; item < list.GetItemCount(); ++item) {
          for (const std::string& part : c.picked) {
            if (list.GetItemText(item, 0) == part.c_str()) list.SetItemState(item, LVIS_SELECTED, LVIS_SELECTED);
          }
        }
      });
      if (c.way == ParameterWay::ContextMenu) {
        // The grid's context menu, as a right-click on a row's header opens it.
        const CPoint header = parameters->CalcRectFromRowCol(1, 0).CenterPoint();
        m_interaction.QueuePopupMenuAnswer(corvant::optimizer::kImportParametersCommand);
        corvant::app::testing::ClickAt(parameters->GetWidget(), QPoint(header.x, header.y), Qt::RightButton);
      } else {
        const auto instructions = static_cast<ROWCOL>(parameters->GetDataRowCount() + 1);
        ASSERT_TRUE(corvant::app::testing::ClickCell(*parameters, instructions, parameters->GetHeaderCols() + 1));
      }
      Pump();
    }
    EXPECT_EQ(MessageTexts(),
              std::vector<std::string>{std::string("Parameters without a cell their row needs were not added: ") +
                                       c.named +
                                       ". The optimizer varies a parameter between its Min and Max, which a parameter "
                                       "takes from the range the design gives its part; give the part a range in the "
                                       "design to add it."});
    std::vector<std::string> expected = before;
    expected.insert(expected.end(), c.added.begin(), c.added.end());
    EXPECT_EQ(ParameterNames(*parameters), expected);
    EXPECT_EQ(m_pDocument->IsModified(), !c.added.empty()) << "a parameter that went again changed nothing";
    for (const std::string& text : TextsUnder(*parameters, "Min")) EXPECT_NE(text, "");
    for (const std::string& text : TextsUnder(*parameters, "Max")) EXPECT_NE(text, "");

    const std::vector<std::string> mins = TextsUnder(*parameters, "Min");
    const std::vector<std::string> maxes = TextsUnder(*parameters, "Max");
    ASSERT_TRUE(corvant::app::testing::SelectRowByItsHeader(*parameters, 1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    Pump();
    m_pTemplate->CloseAllDocuments(FALSE);
    Pump();
    m_pDocument = Open(path);
    ASSERT_NE(m_pDocument, nullptr) << "the saved profile opens";
    parameters = Show(GridNamed("optimizer parameters"));
    ASSERT_NE(parameters, nullptr);
    EXPECT_EQ(ParameterNames(*parameters), expected);
    EXPECT_EQ(TextsUnder(*parameters, "Min"), mins);
    EXPECT_EQ(TextsUnder(*parameters, "Max"), maxes);
    m_pTemplate->CloseAllDocuments(FALSE);
    Pump();
  }
}

}  // namespace
}  // namespace corvant::sensitivity::testing
