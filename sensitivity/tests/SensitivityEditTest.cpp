// Measurements coming into the sensitivity specifications and going to the
// server: the new-measurement and import dialogs, in-place edits, rows sent
// from other grids, duplicates refused, the push when the grid is saved and
// when the window goes; and the parameters sent to the optimizer.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <utility>

#include "app/document/AnalysisWindows.h"
#include "app/document/OptimizerParametersReceiver.h"
#include "app/status/ManagerMessages.h"
#include "app/tests/GridCellClicks.h"
#include "core/grid/QXClipboardData.h"
#include "measure/dialogs/ImportMeasurementDlg.h"
#include "measure/dialogs/NewMeasurementDlg.h"
#include "measure/dialogs/tests/MeasurementDialogAnswers.h"
#include "platform/grid/GXControl.h"
#include "platform/testing/GuiApplication.h"
#include "platform/win32/ModalDialog.h"
#include "sensitivity/tests/SensitivityFixture.h"

namespace corvant::sensitivity::testing {
namespace {

using Specs = CSensitivitySpecificationsView;
using corvant::app::testing::TestAnalysisFrame;
using corvant::app::testing::TestAnalysisView;

// These are the columns SpecificationRows joins, in this order, so a row reads as "on/off profile
// measurement", e.g. "1 step.sim Risetime(V(out))". An empty profile and measurement read "1  ".
const std::vector<int> kRowColumns{Specs::kOnOffColumn, Specs::kProfileColumn, Specs::kMeasurementColumn};

// Adds the helpers these tests share to the sensitivity fixture: queued dialog answers, the grid's
// rows as text, what the fake server was pushed, and an in-place edit.
class SensitivityEditTest : public SensitivityTest {
 protected:
  void SetUp() override {
    ASSERT_NE(OpenWindow(), nullptr);
    // Emptied after opening, so CallsOf and WasCalled count only the calls a test makes itself.
    m_fake.ClearCalls();
  }
  // Queues the profile and expression the next new-measurement dialog is answered with; it must be
  // queued before the command that opens the dialog.
  void QueueNewMeasurement(const char* profile, const char* expression) {
    corvant::measure::testing::QueueNewMeasurement(m_interaction, profile, expression);
  }
  void QueueImport(std::vector<std::string> measurements) {
    corvant::measure::testing::QueueImport(m_interaction, std::move(measurements));
  }
  std::vector<std::string> SpecificationRows() { return Rows(Specifications(), kRowColumns); }
  // What the server was last given as the specifications: "state profile name".
  std::vector<std::string> Pushed() {
    // The fake's lock is held across the whole read of its data.
    auto lock = m_fake.Lock();
    std::vector<std::string> pushed;
    m_fake.Data().profile.sensitivity.specifications.ForEach([&](const CSensSpecification& specification) {
      bool state = false;
      std::string profile, name;
      specification.state(state);
      specification.profileName(profile);
      specification.name(name);
      // The state comes first as 1 or 0, in the same format as SpecificationRows, so the two lists
      // compare directly.
      pushed.push_back((state ? "1 " : "0 ") + profile + " " + name);
    });
    return pushed;
  }
  // Types a text into a cell as the user does and leaves the cell.
  bool Edit(ROWCOL row, int columnId, const char* text) {
    // FindColumn turns the column id into the grid's column index.
    const auto col = static_cast<ROWCOL>(Specifications().FindColumn(columnId));
    Specifications().SetCurrentCell(row, col);
    CGXControl* control = Specifications().GetCurrentCellControl();
    // Activates the cell's control, sets its text and marks it modified, leaving the control as a
    // person's typing would.
    control->SetActive(TRUE);
    control->SetCurrentText(text);
    control->SetModify(TRUE);
    // TRUE from the transfer means the text was stored. FALSE means it was refused, and the cell
    // stays active until TransferCurrentCell(FALSE) cancels it, as the refusal loop below does.
    return Specifications().TransferCurrentCell(TRUE) != FALSE;
  }
};

TEST_F(SensitivityEditTest, ANewMeasurementIsAddedSwitchedOnAndADuplicateIsRefusedWithAMessage) {
  QueueNewMeasurement("step.sim", "Risetime(V(out))");
  Command(Specs::ID_NEW_MEASUREMENT);
  // The new row is appended switched on, and the document is marked modified with no message
  // shown.
  EXPECT_EQ(SpecificationRows().back(), "1 step.sim Risetime(V(out))");
  EXPECT_TRUE(m_pDocument->IsModified());
  EXPECT_TRUE(m_interaction.MessageBoxes().empty());

  // The same measurement but for blanks and case.
  QueueNewMeasurement("response.sim", "highcutoff( V(OUT), 3 )");
  // Answers the refusal's message box; it is queued before the command that shows the box.
  m_interaction.QueueMessageBoxAnswer(IDOK);
  Command(Specs::ID_NEW_MEASUREMENT);
  // Still three rows: the example's two plus Risetime.
  EXPECT_EQ(SpecificationRows().size(), 3u);
  ASSERT_EQ(m_interaction.MessageBoxes().size(), 1u);
  // The message names the listed row in its stored spelling, HighCutoff, not in the typed
  // lowercase form.
  EXPECT_NE(m_interaction.MessageBoxes()[0].text.find("is listed already, in the row of response.sim HighCutoff"),
            std::string::npos)
      << m_interaction.MessageBoxes()[0].text;
}

TEST_F(SensitivityEditTest, AnImportAddsEachChosenMeasurementOnceAndSaysWhatItLeftOut) {
  // A measurements file for step.sim with three entries. Overshoot is a row already, and the 1M
  // suffix is expected back as 1Meg.
  WriteFile("step.vtl", "[MEASUREMENTS]\nTR 1 Overshoot(V(out))\nTR 1 Risetime(V(out))\nTR 1 Max(V(out))*1M\n");
  {
    // The profiles' files lie in the test's folder.
    CCorvantManager* manager = Manager();
    for (CQXProfile& profile : manager->GetSimulationProfiles())
      profile.SetProfilePath(PathOf(profile.GetProfileName().str()).c_str());
  }
  QueueImport({"Overshoot(V(out))", "Risetime(V(out))", "Max(V(out))*1M"});
  ClearOutput();
  Command(Specs::ID_IMPORT_MEASUREMENTS);
  // Overshoot stays once, still switched off. The two new entries follow it switched on.
  EXPECT_EQ(SpecificationRows(),
            (std::vector<std::string>{"1 response.sim HighCutoff(V(out),3)", "0 step.sim Overshoot(V(out))",
                                      "1 step.sim Risetime(V(out))", "1 step.sim Max(V(out))*1Meg"}));
  EXPECT_TRUE(HasLine("Already listed, not imported again: step.sim Overshoot(V(out))", 1))
      << ::testing::PrintToString(Output());

  // An import that chooses only the placeholder of a profile without measurements.
  QueueImport({"< No measurements found for this profile >"});
  Command(Specs::ID_IMPORT_MEASUREMENTS);
  // Still four rows: the placeholder holds no measurement, so nothing is added and the output says
  // so.
  EXPECT_EQ(SpecificationRows().size(), 4u);
  EXPECT_TRUE(HasLine("No measurement was imported: none of the chosen entries holds one.", 1));
}

TEST_F(SensitivityEditTest, TheInstructionsRowImportsAndClearsTheParametersPane) {
  QueueImport({});
  // The instructions row sits right after the last specification: row 3 below the example's two
  // rows.
  const ROWCOL instructions = static_cast<ROWCOL>(SpecificationRows().size() + 1);
  // The click opens the import dialog, answered by the empty queue above, and leaves the
  // parameters pane with no selection.
  EXPECT_TRUE(Specifications().OnInstructionsRowClick(instructions, 3));
  EXPECT_EQ(m_interaction.Dialogs().back().templateId, CImportMeasurementDlg::IDD);
  EXPECT_TRUE(Parameters().GetSelection().IsEmpty());
}

TEST_F(SensitivityEditTest, InPlaceEditsRefuseEmptyUnpairedAndListedMeasurementsAndFetchTheKnownValues) {
  // Selecting row 2 makes the parameters pane follow that row, as the checks of its selection
  // below show.
  SelectSpecifications({2});
  // Each refused edit is said in a box; the user then leaves the cell with Escape.
  const struct {
    // The third refusal arises only after the first edit below. Row 2 then holds
    // HighCutoff(V(out),3), and response.sim would make it the same pair as row 1.
    int columnId;
    const char* text;
    const char* says;
  } refused[] = {{Specs::kMeasurementColumn, "  ", "Measurement cannot be left empty"},
                 {Specs::kMeasurementColumn, "Overshoot(V(out)", "is not closed"},
                 {Specs::kProfileColumn, "response.sim", "is listed already"}};
  // The duplicate check pairs profile and measurement, so row 1's expression is taken under
  // step.sim. Original then goes empty instead of keeping Overshoot's value.
  EXPECT_TRUE(Edit(2, Specs::kMeasurementColumn, "HighCutoff(V(out),3)")) << "listed, but for another profile";
  EXPECT_EQ(Cell(Specifications(), 2, Specs::kOriginalColumn), "") << "the server knows no such specification";
  EXPECT_EQ(Parameters().GetSelection().GetMeasurementName(), kCorner);
  EXPECT_EQ(Parameters().GetSelection().GetProfileName(), "step.sim");
  for (const auto& edit : refused) {
    // Each refusal shows one box, so one answer is queued per edit.
    m_interaction.QueueMessageBoxAnswer(IDOK);
    EXPECT_FALSE(Edit(2, edit.columnId, edit.text)) << edit.text;
    ASSERT_FALSE(m_interaction.MessageBoxes().empty());
    EXPECT_NE(m_interaction.MessageBoxes().back().text.find(edit.says), std::string::npos)
        << m_interaction.MessageBoxes().back().text;
    // Cancels the refused edit, so the next Edit starts from the stored row.
    Specifications().TransferCurrentCell(FALSE);
  }
  EXPECT_EQ(SpecificationRows()[1], "0 step.sim HighCutoff(V(out),3)") << "nothing changed";
  EXPECT_TRUE(Edit(2, Specs::kMeasurementColumn, "Overshoot(V(out))"));
  // Back to Overshoot, a pair the server knows: its value reappears in Original and the pane
  // follows the row again.
  EXPECT_EQ(Cell(Specifications(), 2, Specs::kOriginalColumn), "1.1254k") << "the server's value comes back";
  EXPECT_EQ(Parameters().GetSelection().GetMeasurementName(), kOvershoot);
}

// One way of opening the profile editor on row 1 by keys. Typing a new profile already blanks
// Original while the editor is open; Space or opening the list does not.
struct CancelledEdit {
  const char* name;
  std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
  // What the row's Original shows while the edit is open.
  const char* originalWhileEditing;
};

// Keys as the keyboard sends them, to whichever widget has the focus: the
// grid until an edit starts, then the drop-down over the cell. Escape
// cancels the edit: the row shows what it showed, and leaving the cell
// afterwards stores nothing.
TEST_F(SensitivityEditTest, AProfileEditCancelledWithEscapeLeavesTheRowAsItWas) {
  const CancelledEdit cases[] = {
      {"Space", {{Qt::Key_Space, Qt::NoModifier}}, "1.1254k"},
      {"the list opened and closed again", {{Qt::Key_Down, Qt::AltModifier}, {Qt::Key_Escape, Qt::NoModifier}}, "1.1254k"},
      {"another profile typed", {{Qt::Key_S, Qt::NoModifier}}, ""},
  };
  CSensitivitySpecificationsView& view = Specifications();
  QWidget* grid = view.GetWidget();
  // Activating the window lets key clicks reach the focused widget. The wait asserts this before
  // any click is sent.
  grid->window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(grid->window()));
  const auto click = [&](ROWCOL row, int columnId) {
    // Clicks the centre of the cell's rectangle, carried from the grid's CPoint into a QPoint in
    // the grid's coordinates.
    const CPoint pt = view.CalcRectFromRowCol(row, static_cast<ROWCOL>(view.FindColumn(columnId))).CenterPoint();
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, QPoint(pt.x, pt.y));
    // Pending events are processed after every input, so focus changes and edits settle before the
    // next check.
    corvant::testing::ProcessPending();
  };
  const auto key = [](Qt::Key k, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(static_cast<QWidget*>(nullptr), k, modifiers);
    corvant::testing::ProcessPending();
  };
  const std::vector<int> columns{Specs::kProfileColumn, Specs::kMeasurementColumn, Specs::kOriginalColumn,
                                 Specs::kMaxColumn, Specs::kMinColumn};
  // A snapshot of the visible columns, compared after Escape and again after moving to another
  // cell.
  const std::vector<std::string> before = Rows(view, columns);
  ASSERT_EQ(Cell(view, 1, Specs::kOriginalColumn), "1.1254k");
  for (const CancelledEdit& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts by clicking the profile cell, which leaves the keyboard focus on the grid
    // with no editor open.
    click(1, Specs::kProfileColumn);
    ASSERT_EQ(QApplication::focusWidget(), grid);
    for (const auto& [k, modifiers] : c.keys) key(k, modifiers);
    EXPECT_TRUE(view.IsActiveCurrentCell());
    EXPECT_NE(QApplication::focusWidget(), grid) << "the drop-down over the cell has the keyboard";
    EXPECT_EQ(Cell(view, 1, Specs::kOriginalColumn), c.originalWhileEditing);
    key(Qt::Key_Escape, Qt::NoModifier);
    EXPECT_FALSE(view.IsActiveCurrentCell());
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(Rows(view, columns), before);
    // Clicking row 2's Original moves the current cell off row 1; this is the step where a pending
    // edit would be stored.
    click(2, Specs::kOriginalColumn);
    EXPECT_EQ(Rows(view, columns), before) << "leaving the cell stores nothing";
  }
}

TEST_F(SensitivityEditTest, TheBrowseButtonEditsTheRowInTheDialogOpenedOnIt) {
  const auto measurement = static_cast<ROWCOL>(Specifications().FindColumn(Specs::kMeasurementColumn));
  std::string opened;
  // The dialog answer records the expression the dialog opened with, then replaces it with
  // Risetime before OK.
  m_interaction.QueueDialogAnswer(IDOK, [&](corvant::platform::ModalDialog& modal) {
    CWnd* dialog = CWnd::FromHandle(modal.Window());
    CString text;
    dialog->GetDlgItemText(CNewMeasurementDlg::kExpressionEdit, text);
    opened = text.str();
    dialog->SetDlgItemText(CNewMeasurementDlg::kExpressionEdit, "Risetime(V(out))");
  });
  // The button on row 2's measurement cell opens the dialog on that row, so opened receives
  // Overshoot.
  ASSERT_TRUE(corvant::app::testing::PressCellButton(Specifications(), 2, measurement));
  EXPECT_EQ(opened, kOvershoot);
  // The row keeps its profile and its off state; only the measurement changes.
  EXPECT_EQ(SpecificationRows()[1], "0 step.sim Risetime(V(out))");

  // Into the first row's profile and measurement: refused, the row stays.
  QueueNewMeasurement("response.sim", kCorner);
  m_interaction.QueueMessageBoxAnswer(IDOK);
  ASSERT_TRUE(corvant::app::testing::PressCellButton(Specifications(), 2, measurement));
  EXPECT_EQ(SpecificationRows()[1], "0 step.sim Risetime(V(out))");
  // Exactly one box is shown, the refusal, and the row is unchanged.
  EXPECT_EQ(m_interaction.MessageBoxes().size(), 1u);
}

TEST_F(SensitivityEditTest, RowsSentFromAnotherGridArriveSwitchedOnWithoutTheOnesListed) {
  CQXClipboardData& clipboard = CQXClipboardData::Instance();
  // The clipboard is a single shared instance, so it is emptied before and after the test.
  clipboard.Clear();
  const struct {
    const char* profile;
    const char* measurement;
  } copied[] = {{"response.sim", "highcutoff(v(out),3)"}, {"step.sim", "Max(V(out))"}, {"", ""},
                {"response.sim", "GainAt(V(out),100)"}};
  // Only non-empty cells are added, so the copied row at index 2 carries no cells at all.
  for (UINT i = 0; i < 4; ++i) {
    if (*copied[i].profile) clipboard.Add(i, "Profile", copied[i].profile);
    if (*copied[i].measurement) clipboard.Add(i, "Measurement", copied[i].measurement);
  }
  clipboard.SetCopiedRowCount(4);
  CDWordArray rows;
  ASSERT_TRUE(Specifications().GetPasteTargetRows(rows));
  // Removes only the first copied row, a match of row 1 but for case, leaving three of the four.
  Specifications().RemoveDuplicateClipboardRows(rows);
  EXPECT_EQ(rows.GetSize(), 3);
  // The three remaining rows go to the end switched on, the empty one included, in their copied
  // order.
  ASSERT_TRUE(Specifications().PasteRowsAtEnd(rows));
  EXPECT_EQ(SpecificationRows(),
            (std::vector<std::string>{"1 response.sim HighCutoff(V(out),3)", "0 step.sim Overshoot(V(out))",
                                      "1 step.sim Max(V(out))", "1  ", "1 response.sim GainAt(V(out),100)"}));
  clipboard.Clear();
}

// A save of a hundred thousand measurements that nobody changed pushed and
// pulled them all. A push that would change nothing is left out: the first
// save still hands on what the server lacks (the status texts of
// measurements never run, as a save always wrote them), later ones push
// nothing, and the first change of a row is pushed again.
TEST_F(SensitivityEditTest, SavingPushesTheRowsOnlyWhileThatChangesWhatTheServerHolds) {
  m_fake.ClearCalls();
  m_pDocument->UpdateAllViewsHint(HintStoreGrids);
  EXPECT_EQ(m_fake.CallsOf("Sensitivity.SetSpecifications").size(), 1u) << "the status texts are the server's news";

  m_fake.ClearCalls();
  m_pDocument->UpdateAllViewsHint(HintStoreGrids);
  EXPECT_FALSE(m_fake.WasCalled("Sensitivity.SetSpecifications"));

  // Switching row 2 on is a change, so the next store pushes again, once, with both rows as they
  // now stand.
  Specifications().SetValueRange(CGXRange(2, static_cast<ROWCOL>(Specifications().FindColumn(Specs::kOnOffColumn))),
                                 "1");
  m_pDocument->UpdateAllViewsHint(HintStoreGrids);
  EXPECT_EQ(m_fake.CallsOf("Sensitivity.SetSpecifications").size(), 1u);
  EXPECT_EQ(Pushed(),
            (std::vector<std::string>{"1 response.sim HighCutoff(V(out),3)", "1 step.sim Overshoot(V(out))"}));
}

TEST_F(SensitivityEditTest, SavingPushesTheRowsAndClosingTheProfilePushesThemOnceMore) {
  QueueNewMeasurement("step.sim", "Risetime(V(out))");
  Command(Specs::ID_NEW_MEASUREMENT);
  // The store pushes all three rows, the new one included, and then reads the server's values
  // back.
  m_pDocument->UpdateAllViewsHint(HintStoreGrids);
  EXPECT_EQ(Pushed(), (std::vector<std::string>{"1 response.sim HighCutoff(V(out),3)", "0 step.sim Overshoot(V(out))",
                                                "1 step.sim Risetime(V(out))"}));
  EXPECT_TRUE(m_fake.WasCalled("Sensitivity.GetSpecifications")) << "the server's values come back";

  // Row 3, the new Risetime, is switched off after the last store, so only the closing push
  // carries that change.
  Specifications().SetValueRange(CGXRange(3, static_cast<ROWCOL>(Specifications().FindColumn(Specs::kOnOffColumn))),
                                 "0");
  m_fake.ClearCalls();
  m_pTemplate->CloseAllDocuments(FALSE);
  Pump();
  // Closing the documents pushes once more but reads nothing back.
  EXPECT_EQ(m_fake.CallsOf("Sensitivity.SetSpecifications").size(), 1u);
  EXPECT_FALSE(m_fake.WasCalled("Sensitivity.GetSpecifications")) << "no refresh from a closing profile";
  EXPECT_EQ(Pushed().back(), "0 step.sim Risetime(V(out))");
}

// ---- Send to Optimizer ---------------------------------------------------------------------

class ReceivingView : public TestAnalysisView, public CQXOptimizerParametersReceiver {
  // An analysis view that records what the optimizer is sent, one string per parameter, so the
  // test can register it as the optimizer window.
  DECLARE_DYNCREATE(ReceivingView)

 public:
  // Each parameter becomes "refdes name min value max", the form the expectations below compare
  // against.
  void AddParameters(const std::vector<CQXOptimizerParams>& parameters) override {
    for (CQXOptimizerParams parameter : parameters) {
      received.push_back((parameter.GetRefDes() + " " + parameter.GetParamName() + " " + parameter.GetMinText() + " " +
                          parameter.GetValueText() + " " + parameter.GetMaxText())
                             .str());
    }
  }
  void AddParametersFromList(const char*) override {}
  // Static, so the test reads it without a handle to the view the framework creates from the
  // runtime class.
  static std::vector<std::string> received;
};
IMPLEMENT_DYNCREATE(ReceivingView, TestAnalysisView)
std::vector<std::string> ReceivingView::received;

TEST_F(SensitivityEditTest, TheSelectedParametersGoToTheOptimizerWithTheDesignsRanges) {
  {
    auto lock = m_fake.Lock();
    // The fake design gives R1 a range of 1k to 100k around 10k. It lists C2 but not C1, so C1
    // finds no entry.
    m_fake.Data().design.parts = {{"R1", "R", {{"r", "10k", "1k", "100k", "1", "gauss", ""}}},
                                  {"C2", "C", {{"c", "10n", "1n", "100n", "5", "gauss", ""}}}};
  }
  ClearOutput();
  CSensitivityParametersView& parameters = Parameters();
  parameters.ClearSelection(FALSE);
  // The R1 and C1 rows are selected together in the parameters pane.
  parameters.SelectRange(CGXRange().SetRows(RowOf(parameters, "R1")));
  parameters.SelectRange(CGXRange().SetRows(RowOf(parameters, "C1")));
  // With no optimizer window registered, the send only writes a line to the output.
  Command(CSensitivityParametersView::ID_SEND_TO_OPTIMIZER);
  EXPECT_TRUE(HasLine("The Optimizer window is not available in this version of Corvant.", 2))
      << ::testing::PrintToString(Output());

  // Registers the recording view as the optimizer window, so the next send has a receiver.
  RegisterAnalysisWindow(AnalysisOptimizer, RUNTIME_CLASS(ReceivingView),
                         RUNTIME_CLASS(TestAnalysisFrame));
  m_pDocument->ShowSensitivityFrame(SW_SHOW);
  ReceivingView::received.clear();
  Command(CSensitivityParametersView::ID_SEND_TO_OPTIMIZER);
  EXPECT_TRUE(m_pDocument->IsOptimizerFrameVisible());
  // R1 carries the design's range. C1's empty min, value and max texts leave "C1 c" followed by
  // three spaces.
  EXPECT_EQ(ReceivingView::received, (std::vector<std::string>{"R1 r 1k 10k 100k", "C1 c   "}))
      << "a parameter the design's map lacks keeps the record's defaults";
}

}  // namespace
}  // namespace corvant::sensitivity::testing
