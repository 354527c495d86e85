// The parameter selection dialog: its order, the default sweeps it offers
// and what OK takes.

#include <gtest/gtest.h>

#include <QTest>
#include <utility>

#include "core/cells/MyComboWnd.h"
#include "pplot/PPlotParamSelectDlg.h"
#include "pplot/PPlotShared.h"
#include "pplot/SweepValuesDlg.h"
#include "pplot/sweep/SweepCount.h"
#include "platform/mfc/ModalRun.h"
#include "platform/testing/GuiApplication.h"
#include "pplot/tests/PPlotWindowTest.h"

namespace corvant::pplot::testing {
namespace {

// Sets only the component, parameter and original value; each test sets the sweep kind and values
// it needs.
CQXPropertyMap Entry(const char* component, const char* parameter, const char* original) {
  CQXPropertyMap entry;
  entry.SetRefDes(component);
  entry.SetParamName(parameter);
  entry.SetOriginal(original);
  return entry;
}

class ParamSelectDlgTest : public PPlotWindowTest {
 protected:
  // A test may already have destroyed the dialog; checking the handle avoids destroying it twice.
  ~ParamSelectDlgTest() override {
    if (dialog_ && dialog_->m_hWnd) dialog_->DestroyWindow();
  }
  // The dialog keeps a pointer to the caller's entries and writes OK's result back into them, so
  // the vector must outlive the dialog.
  void Show(std::vector<CQXPropertyMap>& entries) {
    dialog_ = std::make_unique<CPPlotParamSelectDlg>(&entries, 4, nullptr);
    ASSERT_TRUE(dialog_->Create(CPPlotParamSelectDlg::kTemplateId, nullptr));
  }
  std::string Cell(ROWCOL row, ROWCOL col) { return dialog_->GetGrid().GetValueRowCol(row, col).str(); }

  std::unique_ptr<CPPlotParamSelectDlg> dialog_;
};

// Rows sort descending by component and then by parameter: R2 before R1 before C1, and within R1,
// VALUE before TC1.
TEST_F(ParamSelectDlgTest, ListsComponentsAndParametersInDescendingOrder) {
  std::vector<CQXPropertyMap> entries = {Entry("R1", "VALUE", "1k"), Entry("R2", "VALUE", "2k"),
                                         Entry("C1", "VALUE", "1n"), Entry("R1", "TC1", "0")};
  Show(entries);
  std::vector<std::string> rows;
  for (ROWCOL row = 1; row <= dialog_->GetGrid().GetRowCount(); ++row) {
    rows.push_back(Cell(row, CParamGridWnd::kComponentCol) + "/" + Cell(row, CParamGridWnd::kParameterCol));
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"R2/VALUE", "R1/VALUE", "R1/TC1", "C1/VALUE"}));
}

// The expected defaults run from a tenth to ten times the original with the original as step: 1000
// gives 100 to 10000 step 1000. For -5 the ends swap to -50 and -0.5 with step 5; log kinds give
// 10 points per decade or 2 per octave, and 0 gives no default.
TEST_F(ParamSelectDlgTest, AnEmptySweepOpensOnTheDefaultsOfTheOriginalValue) {
  struct Case {
    const char* kind;
    const char* original;
    const char* text;  // the dialog's sweep text
  } cases[] = {
      {"Linear", "1000", "Start:100,End:10000,Step:1000"},
      {"Linear", "-5", "Start:-50,End:-0.5,Step:5"},
      {"LogarithmicDec", "1k", "Start:100,End:10000,Points/decade:10"},
      {"LogarithmicOct", "1k", "Start:100,End:10000,Points/octave:2"},
      {"Linear", "0", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.original);
    std::vector<CQXPropertyMap> entries = {Entry("R1", "VALUE", c.original)};
    entries[0].SetSweepTypeText(c.kind);
    // Each case opens a fresh dialog and destroys it at the end, so the next Show starts clean.
    Show(entries);
    CSweepValuesDlg sweep;
    // Fills the sweep dialog from row 1's kind and original value without showing it.
    dialog_->GetGrid().PrepareSweepDialog(1, sweep);
    EXPECT_EQ(sweep.GetSweepText().str(), c.text);
    dialog_->DestroyWindow();
  }
  // A discrete sweep starts with the original value as the cell shows it.
  std::vector<CQXPropertyMap> entries = {Entry("R1", "VALUE", "4.7k")};
  // No kind is set on this entry, and the test expects the dialog to treat it as discrete.
  Show(entries);
  CSweepValuesDlg sweep;
  dialog_->GetGrid().PrepareSweepDialog(1, sweep);
  // Compares with the cell's own text, so the check holds however the cell formats 4.7k.
  EXPECT_EQ(sweep.GetSweepText(), "Values:" + dialog_->GetGrid().GetValueRowCol(1, CParamGridWnd::kOriginalCol));
  EXPECT_EQ(sweep.GetKind(), kDiscreteSweep);
}

TEST_F(ParamSelectDlgTest, NominalFieldsShowTheDerivedRange) {
  std::vector<CQXPropertyMap> entries = {Entry("R1", "VALUE", "1000")};
  entries[0].SetSweepTypeText("Linear");
  Show(entries);
  CSweepValuesDlg sweep;
  dialog_->GetGrid().PrepareSweepDialog(1, sweep);
  // Creating the window fills its edit fields from the prepared sweep, the same 1000 linear case
  // as above.
  ASSERT_TRUE(sweep.Create(CSweepValuesDlg::kTemplateId, nullptr));
  auto text = [&](int id) {
    CString value;
    sweep.GetDlgItem(id)->GetWindowText(value);
    return value.str();
  };
  EXPECT_EQ(text(CSweepValuesDlg::kStartEdit), "100");
  EXPECT_EQ(text(CSweepValuesDlg::kEndEdit), "10000");
  EXPECT_EQ(text(CSweepValuesDlg::kStepEdit), "1000");
  sweep.DestroyWindow();
}

TEST_F(ParamSelectDlgTest, OkTakesTheRowsWithSweepValuesAndAnotherKindEmptiesThem) {
  std::vector<CQXPropertyMap> entries = {Entry("R1", "VALUE", "1k"), Entry("R2", "VALUE", "2k")};
  entries[1].SetSweepTypeText("Discrete");
  entries[1].SetSweepValuesText("Values:1k,2k");
  Show(entries);
  // R2 sorts first, so row 1 is entries[1] and row 2 is entries[0].
  CParamGridWnd& grid = dialog_->GetGrid();
  // Row 1 is R2: its kind changes, which empties its values; row 2 (R1) gets a sweep.
  grid.SetCurrentCell(1, CParamGridWnd::kKindCol);
  // With the current cell on the kind column, this message acts as a change of the combo's entry.
  grid.SendMessage(CMyComboWnd::kEntryChangedMessage);
  EXPECT_EQ(Cell(1, CParamGridWnd::kValuesCol), "");
  CSweepValuesDlg sweep;
  sweep.SetKind(kLinearSweep);
  sweep.SetSweepText("Start:1k,End:5k,Step:1k");
  // The assertion stops the test before TakeSweep if the text does not parse.
  ASSERT_TRUE(sweep.ParseSweepText(true));
  grid.TakeSweep(2, sweep);
  dialog_->SendMessage(WM_COMMAND, IDOK);
  // Only R1's row has values, so one row is taken; afterwards the entries follow the grid's order,
  // R2 then R1.
  EXPECT_EQ(dialog_->GetTakenCount(), 1);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].GetRefDes(), "R2");
  EXPECT_EQ(entries[0].GetSweepValuesText(), "Values:1k,2k") << "a row without values keeps its entry";
  EXPECT_EQ(entries[1].GetRefDes(), "R1");
  EXPECT_EQ(entries[1].GetSelected(), 1);
  EXPECT_EQ(entries[1].GetSweepTypeText(), "Linear");
  EXPECT_EQ(entries[1].GetSweepValuesText(), "Start:1k,End:5k,Step:1k");
}

// A click on a row's Sweep Values opens the sweep dialog on the row's kind:
// an octave sweep opens on Octave whatever the original value, also 0,
// where no default sweep is offered, and OK keeps the octave.
TEST_F(ParamSelectDlgTest, AnOctaveSweepOpensOnOctaveAndOkKeepsIt) {
  struct Case {
    const char* kind;
    const char* original;
    bool octave;  // the dialog opens with Octave checked
    const char* values;
  };
  const Case cases[] = {
      {"LogarithmicOct", "0", true, "Start:1,End:16,Points/octave:2"},
      {"LogarithmicOct", "1k", true, "Start:1,End:16,Points/octave:2"},
      {"LogarithmicDec", "0", false, "Start:1,End:16,Points/decade:2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.original);
    std::vector<CQXPropertyMap> entries = {Entry("VS", "VALUE", c.original)};
    entries[0].SetSweepTypeText(c.kind);
    Show(entries);
    CParamGridWnd& grid = dialog_->GetGrid();
    // The click goes through real mouse events, so the dialog must be visible and active.
    dialog_->ShowWindow(SW_SHOW);
    QWidget* widget = grid.GetWidget();
    widget->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(widget->window()));
    bool octaveChecked = false;
    // The count before the click lets the test check that exactly one modal dialog ran.
    const std::size_t shown = m_interaction.Dialogs().size();
    // Runs inside the next modal dialog: it records whether Octave is checked, types 1, 16 and 2,
    // then answers OK. Each EN_CHANGE lets the dialog react as it would to typing.
    m_interaction.QueueDialogAnswer(IDOK, [&](platform::ModalDialog& run) {
      auto* sweep = DYNAMIC_DOWNCAST(CSweepValuesDlg, corvant::mfc::ModalWindow(run));
      ASSERT_NE(sweep, nullptr);
      octaveChecked = sweep->IsDlgButtonChecked(CSweepValuesDlg::kOctaveRadio) == BST_CHECKED;
      for (const auto& [id, text] : {std::pair{CSweepValuesDlg::kLogStartEdit, "1"},
                                     std::pair{CSweepValuesDlg::kLogEndEdit, "16"},
                                     std::pair{CSweepValuesDlg::kPointsEdit, "2"}}) {
        CWnd* edit = sweep->GetDlgItem(id);
        edit->SetWindowText(text);
        sweep->SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_CHANGE), reinterpret_cast<LPARAM>(edit->GetSafeHwnd()));
      }
    });
    const CRect cell = grid.CalcRectFromRowCol(1, CParamGridWnd::kValuesCol);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(cell.CenterPoint().x, cell.CenterPoint().y));
    corvant::testing::ProcessPending();
    ASSERT_EQ(m_interaction.Dialogs().size(), shown + 1) << "the sweep dialog";
    EXPECT_EQ(octaveChecked, c.octave);
    // The kind stays as set, and the values text names points per octave or per decade to match
    // it.
    EXPECT_EQ(Cell(1, CParamGridWnd::kKindCol), c.kind);
    EXPECT_EQ(Cell(1, CParamGridWnd::kValuesCol), c.values);
    dialog_->DestroyWindow();
  }
}

// The kind column shows every kind whole, whichever the user picks.
TEST_F(ParamSelectDlgTest, TheKindColumnFitsEveryKind) {
  std::vector<CQXPropertyMap> entries = {Entry("R1", "VALUE", "1k")};
  Show(entries);
  CParamGridWnd& grid = dialog_->GetGrid();
  for (const char* kind : {"Discrete", "Linear", "LogarithmicDec", "LogarithmicOct"}) {
    SCOPED_TRACE(kind);
    // For each kind, the column is at least as wide as that text needs in row 1.
    EXPECT_GE(grid.GetColWidth(CParamGridWnd::kKindCol), grid.FittedColWidth(1, CParamGridWnd::kKindCol, kind));
  }
  CRect client;
  grid.GetClientRect(&client);
  // The sum starts at column 0, so the row header's width counts too.
  EXPECT_LE(grid.CalcSumOfColWidths(0, grid.GetColCount()), client.Width()) << "no column pushed out of sight";
}

}  // namespace
}  // namespace corvant::pplot::testing
