// The Smoke page of the profile settings: the derating combo following the
// list of derate files, the entries the list refuses, Reset and OK.

#include "smoke/SmokeCommands.h"
#include "platform/mfc/PropertySheet.h"
#include "platform/toolkit/SECListBoxFileEditor.h"
#include "smoke/derating/SmokePage.h"
#include "smoke/tests/SmokeTestSupport.h"

namespace corvant::smoke::testing {
namespace {

using Texts = std::vector<std::string>;

// The fixture opens the profile without running Smoke, so the page is shown over the settings as
// the test sets them.
class SmokePageTest : public SmokeWindowTest {
 protected:
  SmokePageTest() { OpenProfile(); }

  CQXSmokeSettings& Settings() { return Manager()->GetSmokeSettings(); }
  void AddFiles(std::initializer_list<const char*> names) {
    // Same file setup as in the frame tests: files are added in the order given, each holding only
    // a FILE_TYPE entry.
    for (const char* name : names) Settings().AddCustomFile(WriteFile(name, "(\"FILE_TYPE\" \"Derate File\")").c_str());
  }
  // Runs the Smoke settings sheet; the action sees the page before the button is pressed.
  void Show(const std::function<void(CSmokePage&)>& action, int button = IDOK) {
    // [&] captures action by reference; this holds because Command runs the sheet to its end
    // before Show returns. The queued button closes the sheet once action has run.
    m_interaction.QueueDialogAnswer(button, [&](platform::ModalDialog& dialog) {
      auto& sheet = Modal<CPropertySheet>(dialog);
      // Page 0 of the sheet is expected to be the Smoke page; if it is not, the ASSERT leaves only
      // the lambda, and action is not called.
      auto* page = dynamic_cast<CSmokePage*>(sheet.GetPage(0));
      ASSERT_NE(page, nullptr);
      action(*page);
    });
    Command(ID_SMOKE_DERATE_SETTINGS);
  }
  // The combo's entries, top down.
  static Texts Combo(CSmokePage& page) {
    Texts texts;
    for (int i = 0; i < page.GetCombo().GetCount(); ++i) {
      CString text;
      page.GetCombo().GetLBText(i, text);
      texts.push_back(text.str());
    }
    return texts;
  }
  static void DropDown(CSmokePage& page) {
    // Sends the combo's drop-down notification as the user's click would; the checks after each
    // list edit are made only once it has been sent.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(CSmokePage::kComboId, CBN_DROPDOWN),
                     reinterpret_cast<LPARAM>(page.GetCombo().GetSafeHwnd()));
  }
  // The user browses to the path in the list editor.
  void Browse(CSmokePage& page, const std::string& path) {
    // Queued first, because the browse button's file dialog takes this answer.
    m_interaction.QueueFileAnswer(path);
    page.GetEditor().SendMessage(WM_COMMAND, MAKEWPARAM(SECListBoxFileEditor::kBrowseButtonId, BN_CLICKED), 0);
  }
};

TEST_F(SmokePageTest, TheChosenFileStaysChosenWhileTheListChanges) {
  AddFiles({"a.drt", "b.drt", "c.drt"});
  Settings().SetDerateType(QX_DERATE_FILE);
  Settings().SetSelectedFileIndex(1);
  Show([&](CSmokePage& page) {
    // The two fixed choices come first, then the files' full paths, so the file at list index i
    // sits at combo index i + 2.
    EXPECT_EQ(Combo(page),
              (Texts{"No Derating", "Standard Derating", PathOf("a.drt"), PathOf("b.drt"), PathOf("c.drt")}));
    // The selected index 1 (b.drt) shows as combo entry 3.
    EXPECT_EQ(page.GetCombo().GetCurSel(), 3);
    page.GetEditor().DeleteItem(0);
    DropDown(page);
    // After a.drt is removed, b.drt is at list index 0, which is combo index 2.
    EXPECT_EQ(page.GetCombo().GetCurSel(), 2) << "b.drt, one place up";
    page.GetEditor().DeleteItem(0);
    DropDown(page);
    // After b.drt is removed too, the selection falls back to No Derating.
    EXPECT_EQ(page.GetCombo().GetCurSel(), 0) << "the chosen file is gone: no derating";
  });
  // OK writes back what the page showed: no derating and the one remaining file, and marks the
  // profile modified.
  EXPECT_EQ(Settings().GetDerateType(), QX_DERATE_NONE);
  ASSERT_EQ(Settings().GetCustomFileCount(), 1);
  EXPECT_EQ(Settings().GetCustomFile(0), PathOf("c.drt").c_str());
  EXPECT_TRUE(m_pDocument->IsModified());
}

TEST_F(SmokePageTest, TheListRefusesMissingFilesOtherExtensionsAndFilesItHolds) {
  AddFiles({"mine.drt"});
  // Same name stem, but with the extension in upper case.
  const std::string upper = WriteFile("UPPER.DRT", "x");
  // Differs from the listed mine.drt only in letter case.
  const std::string otherCase = WriteFile("MiNe.drt", "x");
  // One answer for each of the three refused browses.
  for (int i = 0; i < 3; ++i) m_interaction.QueueMessageBoxAnswer(IDOK);
  Show([&](CSmokePage& page) {
    Browse(page, PathOf("gone.drt"));
    Browse(page, upper);
    Browse(page, otherCase);
    // None of the three was added.
    EXPECT_EQ(page.GetEditor().GetFiles(), (std::vector<CString>{PathOf("mine.drt").c_str()}));
  });
  ASSERT_EQ(m_interaction.MessageBoxes().size(), 3u);
  // The message numbers expected, in the order of the browses above.
  const char* numbers[] = {"ZKTVRQX-2002", "ZKTVRQX-2005", "ZKTVRQX-2061"};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NE(m_interaction.MessageBoxes()[i].text.find(numbers[i]), std::string::npos)
        << m_interaction.MessageBoxes()[i].text;
  }
}

TEST_F(SmokePageTest, ResetLeavesTheTwoFixedChoicesAndAnEmptyList) {
  AddFiles({"a.drt", "b.drt", "c.drt", "d.drt"});
  Settings().SetDerateType(QX_DERATE_STANDARD);
  Show(
      [&](CSmokePage& page) {
        // RestoreDefaults clears the list, leaving only the two fixed choices, and selects No
        // Derating even though the type was Standard.
        page.RestoreDefaults();
        EXPECT_EQ(Combo(page), (Texts{"No Derating", "Standard Derating"}));
        EXPECT_EQ(page.GetCombo().GetCurSel(), 0);
        EXPECT_TRUE(page.GetEditor().GetFiles().empty());
      },
      IDCANCEL);
  EXPECT_EQ(Settings().GetCustomFileCount(), 4) << "Cancel keeps the settings";
  EXPECT_EQ(Settings().GetDerateType(), QX_DERATE_STANDARD);
  EXPECT_FALSE(m_pDocument->IsModified());
}

}  // namespace
}  // namespace corvant::smoke::testing
