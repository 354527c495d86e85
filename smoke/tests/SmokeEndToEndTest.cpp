// The Smoke window on the amplifier example with the real server and
// simulator: the collector current at its bias, nothing near a limit, and
// the standard derating in the limits and the title; a derate type the
// check refuses, refused in the window alike.

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <QTest>

#include "platform/mfc/PropertySheet.h"
#include "platform/testing/CommandState.h"
#include "platform/testing/Examples.h"
#include "platform/testing/Sandbox.h"
#include "platform/toolkit/SECListBoxEditor.h"
#include "smoke/SmokeCommands.h"
#include "smoke/derating/QXSmokeListBoxFileEditor.h"
#include "smoke/derating/SmokePage.h"
#include "smoke/editor/DerateGridWnd.h"
#include "smoke/editor/EditDerateFileDlg.h"
#include "smoke/derating/StandardDerateTemplate.h"
#include "smoke/tests/SmokeTestSupport.h"

namespace corvant::smoke::testing {
namespace {

namespace fs = std::filesystem;

class SmokeEndToEndTest : public SmokeWindowTest {
 protected:
  SmokeEndToEndTest() {
    SmokeViewSettings::Shared() = SmokeViewSettings();
    m_fake.Uninstall();
    corvant::testing::CopyExample("ce_amplifier", m_dir.Path());
  }
  // The data row of the component, keyword and type; 0 when none.
  ROWCOL Row(const char* component, const char* keyword, const char* type) {
    for (int row = 1; row <= View()->GetDataRowCount(); ++row) {
      const ROWCOL r = static_cast<ROWCOL>(row);
      if (Cell(r, CSmokeView::kComponentColumn) == component && Cell(r, CSmokeView::kParameterColumn) == keyword &&
          Cell(r, CSmokeView::kTypeColumn) == type) {
        return r;
      }
    }
    return 0;
  }
};

TEST_F(SmokeEndToEndTest, TheAmplifiersSineRunShowsTheCollectorCurrentAtItsBiasAndNothingNearALimit) {
  m_pDocument = Open(PathOf("ce_amplifier.qxp"));
  ASSERT_NE(m_pDocument, nullptr);
  m_pDocument->ShowAnalysisFrame(AnalysisSmoke, SW_SHOW);
  ASSERT_TRUE(Manager()->SelectTransientProfile("sine"));
  ASSERT_TRUE(RunSmoke());
  ASSERT_NE(View(), nullptr);
  ASSERT_GT(View()->GetDataRowCount(), 0) << ::testing::PrintToString(Output());
  // The profile asks for the standard derating: the collector current's limit is 80 % of its rating.
  EXPECT_EQ(View()->GetTitle(), "Smoke - sine.sim  [ Standard Derating ] Component Filter = [ *] ");

  const ROWCOL current = Row("Q1", "IC", "Average");
  ASSERT_NE(current, 0u);
  const double bias = std::atof(Cell(current, CSmokeView::kMeasuredColumn).c_str());
  EXPECT_NEAR(bias, 1.38, 0.02) << Cell(current, CSmokeView::kMeasuredColumn) << " (mA)";
  EXPECT_EQ(Cell(current, CSmokeView::kMeasuredColumn).back(), 'm');
  EXPECT_EQ(Cell(current, CSmokeView::kDeratingColumn), "80");
  EXPECT_NEAR(std::atof(Cell(current, CSmokeView::kDeratedMaxColumn).c_str()), 480, 1e-6) << "mA: 80 % of 0.6 A";
  EXPECT_EQ(Style(current, CSmokeView::kBarColumn).GetTextColor(), kBarGreen);
  for (int row = 1; row <= View()->GetDataRowCount(); ++row) {
    const CGXStyle& bar = Style(static_cast<ROWCOL>(row), CSmokeView::kBarColumn);
    EXPECT_NE(bar.GetTextColor(), kBarRed) << Cell(static_cast<ROWCOL>(row), CSmokeView::kComponentColumn);
    EXPECT_NE(bar.GetTextColor(), kBarAmber) << Cell(static_cast<ROWCOL>(row), CSmokeView::kComponentColumn);
  }

  // Without derating the limits are the ratings themselves.
  Command(ID_SMOKE_NO_DERATING);
  EXPECT_EQ(View()->GetTitle(), "Smoke - sine.sim  [ No Derating ] * Component Filter = [ *] ");
  ASSERT_TRUE(RunSmoke());
  EXPECT_EQ(View()->GetTitle(), "Smoke - sine.sim  [ No Derating ] Component Filter = [ *] ");
  const ROWCOL rated = Row("Q1", "IC", "Average");
  ASSERT_NE(rated, 0u);
  EXPECT_EQ(Cell(rated, CSmokeView::kDeratingColumn), "100");
  EXPECT_NEAR(std::atof(Cell(rated, CSmokeView::kDeratedMaxColumn).c_str()), 600, 1e-6);
}

// A derate file without a derate type derates nothing: the output and the
// title say so rather than leave every limit at its rating without a word.
TEST_F(SmokeEndToEndTest, ADerateFileWithoutATypeIsSaidInTheOutputAndTheTitle) {
  const std::string empty = (m_dir / "empty.drt").string();
  m_dir.WriteFile("empty.drt", "(\"FILE_TYPE\"\t\"Derate File\")\n");
  m_pDocument = Open(PathOf("ce_amplifier.qxp"));
  ASSERT_NE(m_pDocument, nullptr);
  m_pDocument->ShowAnalysisFrame(AnalysisSmoke, SW_SHOW);
  ASSERT_TRUE(Manager()->SelectTransientProfile("sine"));
  CQXSmokeSettings& settings = Manager()->GetSmokeSettings();
  settings.AddCustomFile(empty.c_str());
  settings.SetSelectedFileIndex(settings.GetCustomFileCount() - 1);
  settings.SetDerateType(QX_DERATE_FILE);
  ASSERT_TRUE(RunSmoke());
  EXPECT_TRUE(HasLine("The derate file " + empty +
                          " holds no derate type, so nothing was derated: every limit is the rated maximum (100 %).",
                      2))
      << ::testing::PrintToString(Output());
  EXPECT_EQ(View()->GetTitle(),
            "Smoke - sine.sim  [ Derating File: empty.drt (no derate type: 100 %) ] Component Filter = [ *] ");
  const ROWCOL current = Row("Q1", "IC", "Average");
  ASSERT_NE(current, 0u);
  EXPECT_EQ(Cell(current, CSmokeView::kDeratingColumn), "100");
}

// A derate type the check refuses is no derating in the window either: the
// menu and the settings page choose none, the output says why as the
// profile opens, and the run refuses it in the same words; a derating
// chosen then runs.
TEST_F(SmokeEndToEndTest, ADerateTypeTheCheckRefusesIsNoChoiceInTheWindowAndTheRunSaysWhy) {
  const fs::path profile = PathOf("ce_amplifier.qxp");
  std::string text = corvant::testing::ReadFile(profile);
  const std::size_t type = text.find("\"DerateType\": \"1\"");
  ASSERT_NE(type, std::string::npos);
  text.replace(type, 18, "\"DerateType\": \"abc\"");
  m_dir.WriteFile("ce_amplifier.qxp", text);
  const std::string refused =
      "The smoke setting DerateType is \"abc\", not one of 0 (No Derating), 1 (Standard Derating) and 2 (Derating "
      "File).";

  m_pDocument = Open(profile.string());
  ASSERT_NE(m_pDocument, nullptr);
  m_pDocument->ShowAnalysisFrame(AnalysisSmoke, SW_SHOW);
  Pump();
  EXPECT_TRUE(HasLine(refused, 2)) << ::testing::PrintToString(Output());
  CSmokeFrame* frame = Frame();
  ASSERT_NE(frame, nullptr);
  auto checked = [&](UINT id) { return corvant::testing::UpdateCommand(*frame, id).checked; };
  EXPECT_EQ(checked(ID_SMOKE_NO_DERATING), 0);
  EXPECT_EQ(checked(ID_SMOKE_STANDARD_DERATING), 0);

  // The settings page chooses nothing, and OK leaves it so.
  int chosen = 0;
  m_interaction.QueueDialogAnswer(IDOK, [&](platform::ModalDialog& dialog) {
    auto* page = dynamic_cast<CSmokePage*>(Modal<CPropertySheet>(dialog).GetPage(0));
    ASSERT_NE(page, nullptr);
    chosen = page->GetCombo().GetCurSel();
  });
  Command(ID_SMOKE_DERATE_SETTINGS);
  EXPECT_EQ(chosen, -1);
  EXPECT_EQ(Manager()->GetSmokeSettings().GetDerateType(), QX_DERATE_REFUSED);

  ASSERT_TRUE(Manager()->SelectTransientProfile("sine"));
  ClearOutput();
  RunSmoke();
  const std::vector<corvant::app::testing::OutputLine> lines = Output();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [&](const auto& line) { return line.text.find(refused) != std::string::npos; }))
      << ::testing::PrintToString(lines);
  EXPECT_EQ(View()->GetDataRowCount(), 0);

  Command(ID_SMOKE_STANDARD_DERATING);
  EXPECT_EQ(checked(ID_SMOKE_STANDARD_DERATING), 1);
  ASSERT_TRUE(RunSmoke());
  EXPECT_EQ(View()->GetTitle(), "Smoke - sine.sim  [ Standard Derating ] Component Filter = [ *] ");
  EXPECT_GT(View()->GetDataRowCount(), 0) << ::testing::PrintToString(Output());
}

// "Derating File" with an index the list does not have is no file chosen
// in the window: neither the first file nor no derating is checked, the
// settings page chooses nothing, and the output says why as the profile
// opens, in the words the run refuses it with.
TEST_F(SmokeEndToEndTest, ADerateFileTheListDoesNotHaveIsNoFileChosenInTheWindow) {
  m_dir.WriteFile("half.drt", "(\"FILE_TYPE\" \"Derate File\")\n");
  const fs::path profile = PathOf("ce_amplifier.qxp");
  std::string text = corvant::testing::ReadFile(profile);
  const std::string type = "\"DerateType\": \"1\"";
  const std::size_t at = text.find(type);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, type.size(),
               "\"DerateType\": \"2\", \"SelectedFileIndex\": \"5\", \"CustomFileCount\": \"1\", "
               "\"CustomFile0\": \"half.drt\"");
  m_dir.WriteFile("ce_amplifier.qxp", text);

  m_pDocument = Open(profile.string());
  ASSERT_NE(m_pDocument, nullptr);
  m_pDocument->ShowAnalysisFrame(AnalysisSmoke, SW_SHOW);
  Pump();
  EXPECT_TRUE(HasLine("The smoke setting SelectedFileIndex is \"5\", not a whole number from 0 to 0.", 2))
      << ::testing::PrintToString(Output());
  CSmokeFrame* frame = Frame();
  ASSERT_NE(frame, nullptr);
  auto checked = [&](UINT id) { return corvant::testing::UpdateCommand(*frame, id).checked; };
  EXPECT_EQ(checked(ID_SMOKE_NO_DERATING), 0);
  EXPECT_EQ(checked(ID_SMOKE_STANDARD_DERATING), 0);
  EXPECT_EQ(checked(ID_SMOKE_DERATE_FILE_FIRST), 0);

  int chosen = 0;
  m_interaction.QueueDialogAnswer(IDOK, [&](platform::ModalDialog& dialog) {
    auto* page = dynamic_cast<CSmokePage*>(Modal<CPropertySheet>(dialog).GetPage(0));
    ASSERT_NE(page, nullptr);
    chosen = page->GetCombo().GetCurSel();
  });
  Command(ID_SMOKE_DERATE_SETTINGS);
  EXPECT_EQ(chosen, -1);
  EXPECT_EQ(Manager()->GetSmokeSettings().GetDerateType(), QX_DERATE_REFUSED);

  // Choosing the file chooses it.
  Command(ID_SMOKE_DERATE_FILE_FIRST);
  EXPECT_EQ(checked(ID_SMOKE_DERATE_FILE_FIRST), 1);
  EXPECT_EQ(Manager()->GetSmokeSettings().GetDerateProblem(), "");
}

// Results derated with a derate file of the user's own are out of date once
// that file is edited and saved (Derate File Settings, its Edit button, a
// factor changed, Save): the title says so, as it does when the design
// changed, until the check runs again with the new factors.
TEST_F(SmokeEndToEndTest, ResultsAreOutOfDateOnceTheirDerateFileIsEditedAndSaved) {
  const std::string custom = (m_dir / "custom.drt").string();
  std::filesystem::copy_file(corvant::testing::SourceDir() / "install/tools/tevra/lib/standard.drt", custom);
  m_pDocument = Open(PathOf("ce_amplifier.qxp"));
  ASSERT_NE(m_pDocument, nullptr);
  m_pDocument->ShowAnalysisFrame(AnalysisSmoke, SW_SHOW);
  ASSERT_TRUE(Manager()->SelectTransientProfile("sine"));
  CQXSmokeSettings& settings = Manager()->GetSmokeSettings();
  settings.AddCustomFile(custom.c_str());
  settings.SetSelectedFileIndex(settings.GetCustomFileCount() - 1);
  settings.SetDerateType(QX_DERATE_FILE);
  ASSERT_TRUE(RunSmoke()) << ::testing::PrintToString(Output());
  const std::string current = "Smoke - sine.sim  [ Derating File: custom.drt ] Component Filter = [ *] ";
  ASSERT_EQ(View()->GetTitle(), current);

  for (int button : {IDOK, IDCANCEL}) {
    SCOPED_TRACE(button == IDOK ? "the settings kept" : "the settings cancelled");
    // The settings: the file chosen in the list, and its Edit button pressed.
    m_interaction.QueueDialogAnswer(button, [&](platform::ModalDialog& dialog) {
      auto* page = dynamic_cast<CSmokePage*>(Modal<CPropertySheet>(dialog).GetPage(0));
      ASSERT_NE(page, nullptr);
      CListBox* list = page->GetEditor().GetListBoxPtr();
      ASSERT_NE(list, nullptr);
      ASSERT_EQ(list->GetCount(), 1);
      list->SetCurSel(0);
      CWnd* edit = page->GetEditor().GetDlgItem(CQXSmokeListBoxFileEditor::kEditButtonId);
      ASSERT_NE(edit, nullptr);
      QTest::mouseClick(edit->GetWidget(), Qt::LeftButton);
    });
    // The editor: the first type's first factor changed, then Save and Close.
    m_interaction.QueueDialogAnswer(CEditDerateFileDlg::kClose, [](platform::ModalDialog& dialog) {
      auto& editor = Modal<CEditDerateFileDlg>(dialog);
      CDerateGridWnd& factors = editor.FactorGrid();
      ASSERT_TRUE(factors.SetCurrentCell(1, 2));
      factors.StartEditing();
      factors.GetCurrentCellControl()->SetCurrentText("0.42");
      factors.TransferCurrentCell(TRUE);
      EXPECT_TRUE(editor.Save());
    });
    Command(ID_SMOKE_DERATE_SETTINGS);
    EXPECT_NE(corvant::testing::ReadFile(custom).find("0.42"), std::string::npos) << "the editor saved the file";
    EXPECT_NE(View()->GetTitle().Find("( out of date )"), -1) << View()->GetTitle().str();

    ASSERT_TRUE(RunSmoke()) << ::testing::PrintToString(Output());
    EXPECT_EQ(View()->GetTitle(), current) << "checked again with the new factors";
  }
}

// A derate file beside the profile, typed into the settings page's list
// by its name and chosen, is the file the run reads, as it is once the
// profile is saved and opened again: not a name looked for along the
// library path, which has none such.
TEST_F(SmokeEndToEndTest, ADerateFileTypedByItsNameBesideTheProfileIsTheOneTheRunReads) {
  m_dir.WriteFile("mine.drt", std::string(StandardDerateText()));
  m_pDocument = Open(PathOf("ce_amplifier.qxp"));
  ASSERT_NE(m_pDocument, nullptr);
  m_pDocument->ShowAnalysisFrame(AnalysisSmoke, SW_SHOW);
  Pump();
  m_interaction.QueueDialogAnswer(IDOK, [&](platform::ModalDialog& dialog) {
    auto* page = dynamic_cast<CSmokePage*>(Modal<CPropertySheet>(dialog).GetPage(0));
    ASSERT_NE(page, nullptr);
    CQXSmokeListBoxFileEditor& editor = page->GetEditor();
    editor.GetDlgItem(static_cast<int>(SECListBoxEditor::kNewButtonId))->SendMessage(BM_CLICK);
    CWnd* edit = editor.GetListBoxPtr()->GetDlgItem(1);
    ASSERT_NE(edit, nullptr);
    edit->SetWindowText("mine.drt");
    MSG enter{};
    enter.hwnd = edit->m_hWnd;
    enter.message = WM_KEYDOWN;
    enter.wParam = VK_RETURN;
    EXPECT_TRUE(edit->PreTranslateMessage(&enter));
    page->SendMessage(WM_COMMAND, MAKEWPARAM(CSmokePage::kComboId, CBN_DROPDOWN),
                      reinterpret_cast<LPARAM>(page->GetCombo().GetSafeHwnd()));
    const int entry = page->GetCombo().FindStringExact(-1, "mine.drt");
    ASSERT_GE(entry, 0);
    page->GetCombo().SetCurSel(entry);
  });
  Command(ID_SMOKE_DERATE_SETTINGS);
  ASSERT_EQ(Manager()->GetSmokeSettings().GetDerateType(), QX_DERATE_FILE);
  EXPECT_EQ(Manager()->GetSmokeSettings().GetCustomFile(0), PathOf("mine.drt").c_str());

  ASSERT_TRUE(Manager()->SelectTransientProfile("sine"));
  ClearOutput();
  ASSERT_TRUE(RunSmoke()) << ::testing::PrintToString(Output());
  EXPECT_EQ(View()->GetTitle(), "Smoke - sine.sim  [ Derating File: mine.drt ] Component Filter = [ *] ");
  EXPECT_GT(View()->GetDataRowCount(), 0) << ::testing::PrintToString(Output());
}

}  // namespace
}  // namespace corvant::smoke::testing
