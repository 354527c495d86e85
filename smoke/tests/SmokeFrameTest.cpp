// The Smoke window's frame: the analysis selector, and the derating commands
// of the Smoke menu with the grid's title following them.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/mfc/CmdUI.h"
#include "platform/mfc/Menu.h"
#include "platform/mfc/QtInteraction.h"
#include "platform/win32/TempFile.h"
#include "smoke/SmokeCommands.h"
#include "smoke/editor/EditDerateFileDlg.h"
#include "smoke/tests/SmokeTestSupport.h"

namespace corvant::smoke::testing {
namespace {

using Names = std::vector<std::string>;

// What the derate files' dialogs offer to choose from.
constexpr const char* kDerateFilesShown = "Derate Files (*.drt);;All Files (*.*)";

// Each test starts from one result record (Q1, IC), an open profile with the Smoke window shown
// and one finished run, so that the title and the derating already reflect a run.
class SmokeFrameTest : public SmokeWindowTest {
 protected:
  SmokeFrameTest() {
    // The results must be in the fake server before RunSmoke, because the run reads them from
    // there.
    SetResults({{"Q1", "IC", 2}});
    OpenProfile();
    RunSmoke();
    // Cleared after the run, so any later IsModified check sees only what the test's own commands
    // changed.
    m_pDocument->SetModifiedFlag(FALSE);
  }
  // The same settings object the Smoke commands change, so the tests can set it up and read back
  // its effects.
  CQXSmokeSettings& Settings() { return Manager()->GetSmokeSettings(); }
  // Derate files that exist in the test's folder.
  void AddFiles(std::initializer_list<const char*> names) {
    // Files are added in the order given, so a file's index in the custom list is its place in
    // names; for example {"hot.drt", "cool.drt"} puts hot.drt at 0 and cool.drt at 1. Each file
    // holds only a FILE_TYPE entry, which is why a run later reports that it has no derate type.
    for (const char* name : names) Settings().AddCustomFile(WriteFile(name, "(\"FILE_TYPE\" \"Derate File\")").c_str());
  }
  std::string Title() { return View()->GetTitle().str(); }
  // The names in a folder, sorted.
  static Names FilesOf(const std::string& folder) {
    Names names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    // directory_iterator gives no fixed order, so the names are sorted to make two listings
    // comparable with ==.
    std::sort(names.begin(), names.end());
    return names;
  }
  // The filters of the file dialogs shown, as the person sees them.
  Names ShownFilters() const {
    Names filters;
    // One entry for each file dialog shown so far, in the order shown, turned into the Qt form so
    // it can be compared with kDerateFilesShown.
    for (const auto& dialog : m_interaction.FileDialogs())
      filters.push_back(mfc::QtFileFilter(dialog.filter).toStdString());
    return filters;
  }
  // The derating templates in the private temporary folder.
  static Names Templates() {
    Names names;
    for (const std::string& name : FilesOf(platform::PrivateTempDirectory())) {
      // Only names that IsExclusiveFileName accepts for the prefix "standard-" and the suffix
      // ".drt" count, so other files in the shared temporary folder are ignored.
      if (platform::IsExclusiveFileName(name, "standard-", ".drt")) names.push_back(name);
    }
    return names;
  }
};

TEST_F(SmokeFrameTest, TheActiveSmokeWindowShowsSmokeInTheAnalysisSelector) {
  // Cleared so that only the selector values set by the two showings below are recorded.
  m_pFrame->selectedAnalyses.clear();
  m_pDocument->ShowAnalysisFrame(AnalysisSensitivity, SW_SHOW);
  Pump();
  m_pDocument->ShowAnalysisFrame(AnalysisSmoke, SW_SHOW);
  Pump();
  // At least two values must be recorded before front and back are read.
  ASSERT_GE(m_pFrame->selectedAnalyses.size(), 2u);
  EXPECT_EQ(m_pFrame->selectedAnalyses.front(), 0) << "leaving the Smoke window clears it";
  EXPECT_EQ(m_pFrame->selectedAnalyses.back(), AnalysisSmoke);
}

TEST_F(SmokeFrameTest, ChoosingADeratingShowsItInTheTitleAndMarksTheProfileModified) {
  AddFiles({"hot.drt", "cool.drt"});
  // The title reads "Smoke - <simulation profile>  [ <derating> ] Component Filter = [ <filter>]
  // ".
  EXPECT_EQ(Title(), "Smoke - tran.sim  [ No Derating ] Component Filter = [ *] ");
  Command(ID_SMOKE_NO_DERATING);
  // Choosing the derating that is already in force must not mark the profile modified.
  EXPECT_FALSE(m_pDocument->IsModified()) << "chosen already: nothing changes";

  Command(ID_SMOKE_STANDARD_DERATING);
  EXPECT_EQ(Settings().GetDerateType(), QX_DERATE_STANDARD);
  // The " *" after the brackets marks a derating that has been chosen but not yet used by a run.
  EXPECT_EQ(Title(), "Smoke - tran.sim  [ Standard Derating ] * Component Filter = [ *] ");
  EXPECT_TRUE(m_pDocument->IsModified());

  // ID_SMOKE_DERATE_FILE_FIRST + n picks the custom file at index n, so + 1 picks cool.drt, the
  // second file added.
  Command(ID_SMOKE_DERATE_FILE_FIRST + 1);
  EXPECT_EQ(Settings().GetDerateType(), QX_DERATE_FILE);
  EXPECT_EQ(Settings().GetSelectedFileIndex(), 1);
  EXPECT_EQ(Title(), "Smoke - tran.sim  [ Derating File: cool.drt ] * Component Filter = [ *] ");

  // An entry past the list is no file: nothing is chosen.
  Command(ID_SMOKE_DERATE_FILE_FIRST + 5);
  // With two files, + 5 points past the list, so the earlier choice (index 1) stays.
  EXPECT_EQ(Settings().GetSelectedFileIndex(), 1);
  Command(ID_SMOKE_NO_DERATING);
  // Starting from No Derating, a file command past the list must not switch the type to File.
  Command(ID_SMOKE_DERATE_FILE_FIRST + 4);
  EXPECT_EQ(Settings().GetDerateType(), QX_DERATE_NONE) << "never \"Derating File\" without a file";

  // The next run shows the derating it used, without the mark; these files
  // hold no derate type, which the title says.
  Command(ID_SMOKE_DERATE_FILE_FIRST);
  ASSERT_TRUE(RunSmoke());
  // After the run the " *" is gone, and the note in parentheses comes from the file holding only a
  // FILE_TYPE entry.
  EXPECT_EQ(Title(), "Smoke - tran.sim  [ Derating File: hot.drt (no derate type: 100 %) ] Component Filter = [ *] ");
  // The last Smoke.Run call to the fake server takes the chosen file's full path as its second
  // argument.
  EXPECT_EQ(m_fake.CallsOf("Smoke.Run").back().arguments[1], PathOf("hot.drt"));
}

TEST_F(SmokeFrameTest, TheDeratingPopupListsAtMostSevenFilesAfterItsCommands) {
  // Eight files are added, but the popup is expected to list only seven of them.
  AddFiles({"f1.drt", "f2.drt", "f3.drt", "f4.drt", "f5.drt", "f6.drt", "f7.drt", "f8.drt"});
  Settings().SetDerateType(QX_DERATE_FILE);
  Settings().SetSelectedFileIndex(2);
  CMenu popup;
  ASSERT_TRUE(popup.CreatePopupMenu());
  for (UINT id : {ID_SMOKE_NO_DERATING, ID_SMOKE_STANDARD_DERATING, ID_SMOKE_ADD_DERATE_FILE,
                  ID_SMOKE_CREATE_DERATE_FILE, ID_SMOKE_DERATE_SETTINGS}) {
    popup.AppendMenu(MF_STRING, id, "item");
  }
  // The entries of an earlier showing go first.
  popup.AppendMenu(MF_STRING, ID_SMOKE_DERATE_FILE_FIRST, "old");
  // The update is aimed at the settings item at index 4, with m_nIndexMax set to the current count
  // of six items; DoUpdate sends it through the frame's update handler, which rebuilds the file
  // entries after that item.
  CCmdUI update;
  update.m_pMenu = &popup;
  update.m_nID = ID_SMOKE_DERATE_SETTINGS;
  update.m_nIndex = 4;
  update.m_nIndexMax = popup.GetMenuItemCount();
  update.DoUpdate(Frame(), TRUE);

  // Five fixed items plus seven files make 12, so the stale "old" entry was replaced rather than
  // kept (keeping it would give 13).
  ASSERT_EQ(popup.GetMenuItemCount(), 12u);
  // The handler must raise m_nIndexMax to the new count, or the menu's update loop would stop
  // before the inserted entries.
  EXPECT_EQ(update.m_nIndexMax, 12u);
  for (int i = 0; i < 7; ++i) {
    // File entries fill positions 5 to 11 with ids FIRST + 0 to FIRST + 6.
    EXPECT_EQ(popup.GetMenuItemID(5 + i), ID_SMOKE_DERATE_FILE_FIRST + i);
    CString text;
    popup.GetMenuString(static_cast<UINT>(5 + i), text, MF_BYPOSITION);
    // Each entry starts with a mnemonic number from 1 to 7 ("&1 ", "&2 " ...) and ends with the
    // file's name; "fN.drt" is six characters long.
    EXPECT_EQ(text.Left(3), CString(FormatString("&%d ", i + 1).c_str()));
    EXPECT_EQ(text.Right(6), CString(FormatString("f%d.drt", i + 1).c_str()));
    // Only the selected index 2 (f3.drt) is checked.
    EXPECT_EQ((popup.GetMenuState(ID_SMOKE_DERATE_FILE_FIRST + i, MF_BYCOMMAND) & MF_CHECKED) != 0, i == 2);
  }
}

TEST_F(SmokeFrameTest, AddDerateFileTakesExistingDrtFilesOnlyAndEachOnce) {
  AddFiles({"mine.drt"});
  // The file exists but lacks the .drt extension.
  const std::string other = WriteFile("other.txt", "x");
  // A path to a file that does not exist; the queued IDOK answers the message box this raises.
  m_interaction.QueueFileAnswer(PathOf("gone.drt"));
  m_interaction.QueueMessageBoxAnswer(IDOK);
  Command(ID_SMOKE_ADD_DERATE_FILE);
  m_interaction.QueueFileAnswer(other);
  m_interaction.QueueMessageBoxAnswer(IDOK);
  Command(ID_SMOKE_ADD_DERATE_FILE);
  // mine.drt is already in the list; no message box answer is queued, and the count of two boxes
  // below shows that the duplicate is refused without one.
  m_interaction.QueueFileAnswer(PathOf("mine.drt"));
  Command(ID_SMOKE_ADD_DERATE_FILE);
  ASSERT_EQ(m_interaction.MessageBoxes().size(), 2u);
  // The first message carries the number 2002 and names the missing file; the second carries 2005.
  EXPECT_NE(m_interaction.MessageBoxes()[0].text.find("2002"), std::string::npos);
  EXPECT_NE(m_interaction.MessageBoxes()[0].text.find("gone.drt"), std::string::npos);
  EXPECT_NE(m_interaction.MessageBoxes()[1].text.find("2005"), std::string::npos);
  // None of the three attempts added anything: only mine.drt is listed.
  EXPECT_EQ(Settings().GetCustomFileCount(), 1);
  const std::string second = WriteFile("second.drt", "x");
  m_interaction.QueueFileAnswer(second);
  Command(ID_SMOKE_ADD_DERATE_FILE);
  // A new, existing .drt file is accepted.
  EXPECT_EQ(Settings().GetCustomFileCount(), 2);
  EXPECT_EQ(Settings().GetDerateType(), QX_DERATE_NONE) << "adding chooses nothing";
  EXPECT_FALSE(m_pDocument->IsModified());
  // Four Add dialogs were shown, and each lists the filter text exactly once.
  EXPECT_EQ(ShownFilters(), Names(4, kDerateFilesShown)) << "the pattern shown once";
}

// The template the editor reads goes to the private temporary folder: while
// the editor is open the profile's folder holds what it held before, and
// the template is gone with the editor.
TEST_F(SmokeFrameTest, CreatingADerateFileHandsTheChosenFileToTheEditorAndListsWhatItSaved) {
  AddFiles({"first.drt"});
  Settings().SetDerateType(QX_DERATE_FILE);
  // PathOf("") is the test's folder, which also holds the profile.
  const Names before = FilesOf(PathOf(""));
  CString choice;
  Names besideTheProfile;
  Names templates;
  // The handler runs while the editor is open and reads its state before kClose closes it.
  m_interaction.QueueDialogAnswer(CEditDerateFileDlg::kClose, [&](platform::ModalDialog& dialog) {
    auto& editor = Modal<CEditDerateFileDlg>(dialog);
    // No file index is set; the editor is expected to be handed first.drt, the only custom file,
    // with the derate type set to File.
    choice = editor.GetChoiceText();
    EXPECT_TRUE(editor.HasTemplate());
    // Snapshots taken while the editor is still open, to compare with the state after it closes.
    besideTheProfile = FilesOf(PathOf(""));
    templates = Templates();
    // Answers the Save As file dialog with a new file in the test's folder.
    m_interaction.QueueFileAnswer(PathOf("made.drt"));
    EXPECT_TRUE(editor.SaveAs());
  });
  Command(ID_SMOKE_CREATE_DERATE_FILE);
  EXPECT_EQ(choice, PathOf("first.drt").c_str());
  EXPECT_EQ(besideTheProfile, before) << "nothing is written beside the profile while the editor is open";
  ASSERT_EQ(templates.size(), 1u) << "the template is in the private temporary folder";
  // After the editor closes, no template is left in the private temporary folder.
  EXPECT_TRUE(Templates().empty()) << "the template goes with the editor";
  Names after = before;
  after.push_back("made.drt");
  std::sort(after.begin(), after.end());
  // The only file added beside the profile is made.drt.
  EXPECT_EQ(FilesOf(PathOf("")), after) << "the one file the user named";
  ASSERT_EQ(Settings().GetCustomFileCount(), 2);
  // The saved file is appended to the list at index 1, after first.drt.
  EXPECT_EQ(Settings().GetCustomFile(1), PathOf("made.drt").c_str());
  EXPECT_FALSE(m_pDocument->IsModified()) << "another file than the chosen one was saved";
  // Only the Save As dialog was shown, with the filter text once.
  EXPECT_EQ(ShownFilters(), Names{kDerateFilesShown}) << "the editor's Save As shows the pattern once";
}

}  // namespace
}  // namespace corvant::smoke::testing
