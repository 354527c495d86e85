// The measurement grid: its rows, values and types, new rows without
// duplicates, dialogs left without a change, the import's help beside its
// dialog, On/Off and its hints, and saving back by full name.

#include <gtest/gtest.h>

#include <QTest>
#include <functional>

#include "app/tests/AppTestSupport.h"
#include "app/tests/GridCellClicks.h"
#include "core/help/ZWWebBrowserPopupDlg.h"
#include "measure/dialogs/ImportMeasurementDlg.h"
#include "measure/dialogs/NewMeasurementDlg.h"
#include "platform/mfc/ComboBox.h"
#include "platform/mfc/FrameworkIds.h"
#include "platform/mfc/ModalRun.h"
#include "platform/testing/GuiApplication.h"
#include "platform/win32/Environment.h"
#include "pplot/PPlotShared.h"
#include "pplot/tests/PPlotWindowTest.h"

namespace corvant::pplot::testing {
namespace {

using MsmtView = CPplotmsmtView;

// Fixture with one swept parameter and two measurements in profile "ac"; the fake's data is filled
// before any test opens the window.
class PplotmsmtViewTest : public PPlotWindowTest {
 protected:
  PplotmsmtViewTest() {
    // r1 takes the values 1, 2 and 3, so the sweep has three runs.
    SetParameters({{"r1", "r", 0, "1,2,3"}});
    // The second entry is the one the grid shows as a Trace switched off, as the first test checks
    // in its Type and On/Off columns.
    SetMeasurements({{"ac", "max(db(v(out)))"}, {"ac", "v(out)", false, true}});
    // The lock is held until the constructor ends, so the fake's data is written while nothing
    // else reads it.
    auto lock = m_fake.Lock();
    // Per-run values: r1 gives 1, 2, 3 and the measurement gives -3, 4.5, 1. The trace gets none,
    // so its Min and Max cells stay empty.
    m_fake.Data().profile.parametricPlot.runValues = {{"r1::r", {1, 2, 3}}, {"ac::max(db(v(out)))", {-3, 4.5, 1}}};
  }
  // The new-measurement dialog answered with the profile and expression.
  void AnswerNew(const char* expression) {
    // The expression pointer is captured, not copied, so its text must still exist when the dialog
    // runs; callers pass string literals.
    m_interaction.QueueDialogAnswer(IDOK, [expression](platform::ModalDialog& run) {
      auto* dialog = dynamic_cast<CNewMeasurementDlg*>(mfc::ModalWindow(run));
      ASSERT_NE(dialog, nullptr);
      // Only the expression is set; the profile is left as the dialog chooses it.
      dialog->SetDlgItemText(CNewMeasurementDlg::kExpressionEdit, expression);
    });
  }
};

// Min and Max come from the run values -3, 4.5, 1, giving -3 and 4.5. The trace has no run values,
// so both cells are blank.
TEST_F(PplotmsmtViewTest, ShowsEachMeasurementWithItsTypeAndItsRangeOverTheRuns) {
  ASSERT_TRUE(OpenWindow());
  EXPECT_EQ(MeasurementColumn(MsmtView::kProfileColumn), (std::vector<std::string>{"ac", "ac"}));
  EXPECT_EQ(MeasurementColumn(MsmtView::kTypeColumn), (std::vector<std::string>{"Measurement", "Trace"}));
  EXPECT_EQ(MeasurementColumn(MsmtView::kOnOffColumn), (std::vector<std::string>{"1", "0"}));
  EXPECT_EQ(MeasurementColumn(MsmtView::kMinColumn), (std::vector<std::string>{"-3", ""}));
  EXPECT_EQ(MeasurementColumn(MsmtView::kMaxColumn), (std::vector<std::string>{"4.5", ""}));
}

// The row below the measurements says what a click on it does: it opens the
// choice of measurements to import.
TEST_F(PplotmsmtViewTest, AClickOnTheInstructionsRowOpensTheImport) {
  ASSERT_TRUE(OpenWindow());
  bool importOpened = false;
  // The Cancel answer only records which dialog opened, so no measurement is imported.
  m_interaction.QueueDialogAnswer(IDCANCEL, [&importOpened](platform::ModalDialog& run) {
    importOpened = dynamic_cast<CImportMeasurementDlg*>(mfc::ModalWindow(run)) != nullptr;
  });
  ClickInstructionsRow(Measurements(), Measurements().Col(MsmtView::kProfileColumn));
  EXPECT_TRUE(importOpened);
  EXPECT_EQ(m_interaction.Dialogs().size(), 1u);
  // Still the two original rows, so Cancel took nothing.
  EXPECT_EQ(MeasurementColumn(MsmtView::kProfileColumn), (std::vector<std::string>{"ac", "ac"})) << "nothing was taken";
}

// A dialog that the user leaves with Cancel or Escape adds no row, and the
// values of a measurement that waits for the next Start are neither asked
// for nor said to come with it, whichever way the dialog was opened.
TEST_F(PplotmsmtViewTest, ALeftDialogAsksForNoValues) {
  // Three rows here, so each round below expects a count of 3.
  SetMeasurements({{"ac", "max(db(v(out)))"}, {"ac", "v(out)", false, true}, {"ac", "min(db(v(out)))"}});
  ASSERT_TRUE(OpenWindow());
  MsmtView& view = Measurements();
  // Builds a callable per command, so menu ways sit in the same table as the click ways.
  auto menu = [this](UINT command) { return [this, command] { EXPECT_TRUE(ChooseCommand(command)); }; };
  const struct {
    const char* way;
    std::function<void()> open;
  } ways[] = {
      {"a click on the instructions row", [&] { ClickInstructionsRow(view, view.Col(MsmtView::kProfileColumn)); }},
      {"Import Measurements in the menu", menu(kImportMeasurementsCommand)},
      {"Create New Measurement in the menu", menu(kNewMeasurementCommand)},
      {"Create New Trace in the menu", menu(kNewTraceCommand)},
      {"Import Measurements in the grid's context menu",
       [&] {
         m_interaction.QueuePopupMenuAnswer(kImportMeasurementsPopupCommand);
         const CPoint at = view.CalcRectFromRowCol(1, view.Col(MsmtView::kMeasurementColumn)).CenterPoint();
         corvant::app::testing::ClickAt(view.GetWidget(), QPoint(at.x, at.y), Qt::RightButton);
         corvant::testing::ProcessPending();
       }},
  };
  // Each of the five ways runs twice, first left with Cancel, then with Escape: ten rounds in all.
  // Calls and output are cleared at the start of each round, so a round is judged alone.
  for (bool escape : {false, true}) {
    for (const auto& way : ways) {
      SCOPED_TRACE(std::string(way.way) + (escape ? ", left with Escape" : ", left with Cancel"));
      m_fake.ClearCalls();
      ClearOutput();
      const std::size_t before = m_interaction.Dialogs().size();
      // On an Escape round the key goes to the dialog's own widget while it is running. The queued
      // answer is Cancel in both kinds of round.
      m_interaction.QueueDialogAnswer(IDCANCEL, [escape](platform::ModalDialog& run) {
        if (escape) QTest::keyClick(mfc::ModalWindow(run)->GetWidget(), Qt::Key_Escape);
      });
      way.open();
      Pump();
      // Counted against the size taken before the round, so dialogs from earlier rounds do not
      // matter.
      EXPECT_EQ(m_interaction.Dialogs().size(), before + 1) << "the dialog opened";
      EXPECT_EQ(view.GetDataRowCount(), 3);
      EXPECT_TRUE(m_fake.CallsOf("PPlot.EvaluateMeasurement").empty());
      EXPECT_TRUE(Output().empty());
    }
  }
  // A row the dialog does add is evaluated at once.
  AnswerNew("min(v(out))");
  menu(kNewMeasurementCommand)();
  Pump();
  ASSERT_EQ(view.GetDataRowCount(), 4);
  EXPECT_FALSE(m_fake.CallsOf("PPlot.EvaluateMeasurement").empty());
}

// The import dialog's Help button opens its page beside the dialog, where
// the screen has room (the dialog moved to the screen's corner), so that
// the page does not cover the list it explains.
TEST_F(PplotmsmtViewTest, TheImportsHelpOpensBesideTheDialog) {
  // Help files are written under a test install root, which the environment variable at the next
  // step points the program to.
  WriteFile("install/bin/help/topics.map", "107;import.html;popup\n");
  WriteFile("install/bin/help/import.html", "<html><body><p>Import</p></body></html>");
  corvant::platform::SetEnv("CORVANT_INSTALL_ROOT", PathOf("install"));
  ASSERT_TRUE(OpenWindow());
  CRect dialogRect;
  CRect helpRect;
  bool popup = false;
  m_interaction.QueueDialogAnswer(IDCANCEL, [&](platform::ModalDialog& run) {
    CWnd* dialog = mfc::ModalWindow(run);
    ASSERT_NE(dynamic_cast<CImportMeasurementDlg*>(dialog), nullptr);
    // Moves the dialog to the screen's top-left corner at 0,0 and keeps its size, so the free room
    // lies to its right and below.
    dialog->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    dialog->GetWindowRect(&dialogRect);
    // Queued from inside the import dialog's run, because the help page opens while that dialog is
    // still up.
    m_interaction.QueueDialogAnswer(IDOK, [&](platform::ModalDialog& help) {
      CWnd* shown = mfc::ModalWindow(help);
      popup = dynamic_cast<CZWWebBrowserPopupDlg*>(shown) != nullptr;
      shown->GetWindowRect(&helpRect);
    });
    CWnd* button = dialog->GetDlgItem(ID_HELP);
    ASSERT_NE(button, nullptr);
    const QPoint middle = button->GetWidget()->rect().center();
    QTest::mouseClick(button->GetWidget(), Qt::LeftButton, Qt::NoModifier, middle);
    corvant::testing::ProcessPending();
  });
  ClickInstructionsRow(Measurements(), Measurements().Col(MsmtView::kProfileColumn));
  ASSERT_TRUE(popup) << "the Help button showed its page";
  // IntersectRect returns false when the two rectangles do not overlap.
  EXPECT_FALSE(CRect().IntersectRect(&helpRect, &dialogRect)) << "the page covers none of the dialog";
}

TEST_F(PplotmsmtViewTest, ANewMeasurementThatDiffersOnlyInBlanksOrCaseIsNotAdded) {
  ASSERT_TRUE(OpenWindow());
  // Same as the existing max(db(v(out))) once case and blanks are ignored, so the count stays at
  // 2.
  AnswerNew("MAX( db(v(out)) )");
  Measurements().OnNewMeasurement();
  EXPECT_EQ(Measurements().GetDataRowCount(), 2);
  // This one is new, so it is added with its outer blanks trimmed. Because it came from New Trace,
  // its row shows Trace and On.
  AnswerNew(" min(db(v(out))) ");
  Measurements().OnNewTrace();
  ASSERT_EQ(Measurements().GetDataRowCount(), 3);
  EXPECT_EQ(MeasurementColumn(MsmtView::kMeasurementColumn)[2], "min(db(v(out)))");
  EXPECT_EQ(MeasurementColumn(MsmtView::kTypeColumn)[2], "Trace");
  EXPECT_EQ(MeasurementColumn(MsmtView::kOnOffColumn)[2], "1");
  // Writes the rows back to the fake; the third specification carries the trimmed name.
  ASSERT_TRUE(Measurements().ApplyMeasurementChanges());
  auto lock = m_fake.Lock();
  const auto& list = m_fake.Data().profile.parametricPlot.specifications;
  ASSERT_EQ(list.size(), 3u);
  std::string name;
  list[2].name(name);
  EXPECT_EQ(name, "min(db(v(out)))");
}

TEST_F(PplotmsmtViewTest, SavingKeepsEachRecordsValuesByFullNameWhateverTheRowOrder) {
  ASSERT_TRUE(OpenWindow());
  MsmtView& view = Measurements();
  // Sorting reorders the rows away from record order, so saving has to match rows to records by
  // full name.
  view.SortByColumn(view.Col(MsmtView::kMeasurementColumn), 1);
  ASSERT_TRUE(view.SaveGridData());
  const auto& records = Manager()->GetPPlotData().GetMeasurements();
  ASSERT_EQ(records.size(), 2u);
  for (const auto& record : records) {
    if (record.GetName() == "max(db(v(out)))") {
      // Only max(db(v(out))) had run values: three, one per run. The trace has none.
      EXPECT_EQ(record.GetRunValues().size(), 3u);
    } else {
      EXPECT_TRUE(record.GetRunValues().empty());
    }
  }
}

TEST_F(PplotmsmtViewTest, SwitchingARowOffTakesItOutOfTheEvaluation) {
  ASSERT_TRUE(OpenWindow());
  MsmtView& view = Measurements();
  ASSERT_EQ(view.GetValueRowCol(1, view.Col(MsmtView::kOnOffColumn)), "1");
  // A click on the On/Off cell turns row 1 from 1 to 0, and the fake's first specification then
  // reads state 0.
  ASSERT_TRUE(corvant::app::testing::ClickCell(view, 1, view.Col(MsmtView::kOnOffColumn)));
  auto lock = m_fake.Lock();
  int state = -1;
  m_fake.Data().profile.parametricPlot.specifications[0].state(state);
  EXPECT_EQ(state, 0);
}

}  // namespace
}  // namespace corvant::pplot::testing
