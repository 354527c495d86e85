// The Discrete engine's tables: the aliases new files get, aliases typed
// over another table's, and the three lists following the file list as its
// lines are added, moved, renamed and deleted.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "optimizer/settings/DiscreteTableAlias.h"
#include "optimizer/settings/OptimizerDiscreteDlg.h"
#include "optimizer/tests/OptimizerSettingsFixture.h"
#include "platform/testing/GuiApplication.h"
#include "platform/toolkit/SECListBoxFileEditor.h"

namespace corvant::optimizer::testing {
namespace {

// Copies the C strings into a CZWStringArray in the given order, the form in which
// MakeUniqueTableAlias takes the aliases already in use.
CZWStringArray Aliases(const std::vector<const char*>& aliases) {
  CZWStringArray array;
  for (const char* alias : aliases) array.Add(alias);
  return array;
}

TEST(DiscreteTableAlias, ANewFileIsNamedAfterItselfOrNumberedPastTheAliasesTaken) {
  struct AliasCase {
    const char* file;
    std::vector<const char*> taken;
    const char* alias;
  };
  // The alias is the upper-cased file name without its last extension, and a taken name gets the
  // lowest free two-digit counter. Traced: "/lib/e12.table" with "E12" and "E12-01" taken yields
  // "E12-00", not "E12-02". Lower-case "e12" and "e12-00" still count as taken. "/lib/E24" has no
  // extension to drop, and "parts.v2.table" loses only ".table". Both separator styles are
  // covered.
  const AliasCase cases[] = {
      {"D:\\lib\\e12.table", {}, "E12"},
      {"D:\\other\\E12.table", {"E12"}, "E12-00"},
      {"/lib/e12.table", {"E12", "E12-00"}, "E12-01"},
      {"e12.table", {"e12", "e12-00"}, "E12-01"},
      {"/lib/e12.table", {"E12", "E12-01"}, "E12-00"},
      {"/lib/E24", {"E12"}, "E24"},
      {"/lib/parts.v2.table", {}, "PARTS.V2"},
  };
  for (const AliasCase& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(MakeUniqueTableAlias(c.file, Aliases(c.taken)), std::optional<CString>(c.alias));
  }
}

TEST(DiscreteTableAlias, AFileIsRefusedRatherThanGivenATakenAlias) {
  CZWStringArray taken = Aliases({"E12"});
  // Takes the bare alias and every numbered one from 0 up to kMaxNumberedAliases minus one, so no
  // counter is left.
  for (int counter = 0; counter < kMaxNumberedAliases; ++counter) {
    CString numbered;
    numbered.Format("E12-%02d", counter);
    taken.Add(numbered);
  }
  EXPECT_EQ(MakeUniqueTableAlias("e12.table", taken), std::nullopt);
  // Frees only the highest counter, which must then be given; "%02d" is a minimum width, so that
  // counter prints with all its digits.
  taken.RemoveAt(taken.GetSize() - 1);
  EXPECT_EQ(MakeUniqueTableAlias("e12.table", taken), std::optional<CString>("E12-32766"));
}

class DiscreteDialogTest : public OptimizerSettingsTest {
 protected:
  void SetUp() override {
    // A visible popup gives the dialog a parent window of known size.
    ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "page", WS_POPUP | WS_VISIBLE, 0, 0, 400, 400, nullptr, nullptr));
  }
  void TearDown() override {
    // The dialog goes before its parent window is destroyed.
    m_dialog.reset();
    m_parent.DestroyWindow();
  }

  COptimizerDiscreteDlg& Show() {
    // The dialog is built over m_record, so AddTable must run before Show for its tables to be
    // loaded.
    m_dialog = std::make_unique<COptimizerDiscreteDlg>(&m_record, &m_parent);
    EXPECT_TRUE(m_dialog->CreateChild());
    m_dialog->ShowWindow(SW_SHOW);
    return *m_dialog;
  }
  CListBox& List() { return *m_dialog->GetEditor().GetListBoxPtr(); }
  // Browses to the file, as the editor's "..." button does.
  void Browse(const std::string& file) {
    // The queued path answers the file dialog that the browse click opens.
    m_interaction.QueueFileAnswer(file);
    m_dialog->GetEditor().GetDlgItem(SECListBoxFileEditor::kBrowseButtonId)->SendMessage(BM_CLICK);
  }
  // The copy's tables, one "file alias type" text each, in list order.
  std::vector<std::string> Tables() const {
    // Reads the dialog's copy, not m_record, and treats the three arrays as parallel: alias and
    // type are looked up at each file's index.
    const CQXOptimizerDiscreteSettings& copy = m_dialog->GetCopy();
    std::vector<std::string> tables;
    for (INT_PTR i = 0; i < copy.GetTableFiles().GetSize(); ++i) {
      tables.push_back(copy.GetTableFiles()[i].str() + " " + copy.GetTableAliases()[i].str() + " [" +
                       copy.GetPartTypes()[i].str() + "]");
    }
    return tables;
  }
  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    for (int i = 0; i < List().GetCount(); ++i) {
      CString text;
      List().GetText(i, text);
      lines.push_back(text.str());
    }
    return lines;
  }
  void Select(int line) {
    // SetCurSel does not notify, so the LBN_SELCHANGE the list would send is sent to the dialog
    // directly, with the list's handle.
    List().SetCurSel(line);
    m_dialog->SendMessage(WM_COMMAND, MAKEWPARAM(COptimizerDiscreteDlg::kFileList, LBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(List().m_hWnd));
  }
  void AddTable(const char* file, const char* alias, const char* type) {
    // Appends to the three parallel arrays of m_record together, so that index i stays one table.
    m_record.GetTableFiles().Add(file);
    m_record.GetTableAliases().Add(alias);
    m_record.GetPartTypes().Add(type);
  }

  CWnd m_parent;
  CQXOptimizerDiscreteSettings m_record;
  std::unique_ptr<COptimizerDiscreteDlg> m_dialog;
};

TEST_F(DiscreteDialogTest, FilesBrowsedToGetAliasesOfTheirOwnAndTheTypeShown) {
  COptimizerDiscreteDlg& dialog = Show();
  // Before any file, the alias edit is disabled and the type combo shows a single space.
  EXPECT_FALSE(dialog.GetDlgItem(COptimizerDiscreteDlg::kAliasEdit)->IsWindowEnabled()) << "no table to name";
  EXPECT_EQ(TextOf(dialog, COptimizerDiscreteDlg::kPartTypeCombo), " ");
  Browse("D:\\lib\\e12.table");
  EXPECT_EQ(TextOf(dialog, COptimizerDiscreteDlg::kAliasEdit), "E12");
  EXPECT_EQ(CWnd::GetFocus(), dialog.GetDlgItem(COptimizerDiscreteDlg::kAliasEdit)) << "ready to be typed over";
  EXPECT_TRUE(dialog.GetDlgItem(COptimizerDiscreteDlg::kPartTypeCombo)->IsWindowEnabled());
  dialog.GetDlgItem(COptimizerDiscreteDlg::kPartTypeCombo)->SetFocus();
  Type(dialog, COptimizerDiscreteDlg::kPartTypeCombo, "Resistance");
  // Focus leaves the combo before the next browse; the expected tables below show that the typed
  // type was taken and carried to both later files.
  List().SetFocus();
  Browse("D:\\other\\E12.table");
  Browse("/lib/e12.table");
  // The second and third files share the base name, so they get counters 00 and 01 in turn.
  EXPECT_EQ(Tables(), (std::vector<std::string>{"D:\\lib\\e12.table E12 [Resistance]",
                                                "D:\\other\\E12.table E12-00 [Resistance]",
                                                "/lib/e12.table E12-01 [Resistance]"}))
      << "a new table takes the type shown";
  ASSERT_EQ(m_interaction.FileDialogs().size(), 3u);
  // Only the first file dialog's filter and title are checked, though three were opened.
  EXPECT_EQ(m_interaction.FileDialogs()[0].filter, "Discrete Files (*.table)|*.table|All Files (*.*)|*.*||");
  EXPECT_EQ(m_interaction.FileDialogs()[0].title, "Discrete Files: ");
  // The browses change only the dialog's copy; m_record gets the tables at SaveToCaller.
  EXPECT_EQ(m_record.GetTableFiles().GetSize(), 0) << "the record waits for the page's OK";
  EXPECT_TRUE(dialog.SaveToCaller());
  EXPECT_EQ(m_record.GetTableAliases()[2], "E12-01");
}

// A table without a part type the parameters' kinds know is offered to
// .param parameters only: the dialog says so under the part type while such
// a table is selected, and no more once a known part type is typed or
// picked from the list.
TEST_F(DiscreteDialogTest, ATableWithoutAKnownPartTypeSaysWhereItIsOffered) {
  AddTable("/lib/e12.table", "E12", "Resistance");
  AddTable("/lib/e24.table", "E24", " ");
  AddTable("/lib/c.table", "C", "Ceramic");
  COptimizerDiscreteDlg& dialog = Show();
  // True while the note under the type shows the no-part-type text.
  const auto said = [&] {
    return TextOf(dialog, COptimizerDiscreteDlg::kPartTypeNote) == COptimizerDiscreteDlg::kNoPartTypeNote;
  };
  const std::pair<int, bool> lines[] = {{0, false}, {1, true}, {2, true}, {0, false}};
  for (const auto& [line, note] : lines) {
    SCOPED_TRACE(line);
    Select(line);
    EXPECT_EQ(said(), note);
  }
  Select(1);
  // The control is backed by a Qt widget; the cast gives null if it is not a combo box, and the
  // typing below needs its line edit.
  auto* combo = qobject_cast<QComboBox*>(dialog.GetDlgItem(COptimizerDiscreteDlg::kPartTypeCombo)->GetWidget());
  ASSERT_NE(combo, nullptr);
  ASSERT_NE(combo->lineEdit(), nullptr);
  const auto typeOver = [&](const char* text) {
    // Selecting everything first makes the key clicks replace the text rather than add to it.
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), text);
  };
  typeOver("Capacitance");
  EXPECT_FALSE(said());
  // A prefix of a known type still counts as unknown.
  typeOver("Cap");
  EXPECT_TRUE(said()) << "not yet a part type";
  // The list's first entry, "Capacitance", picked with the keys.
  combo->setFocus();
  // Alt+Down opens the popup, and pending events are processed so it is visible before the next
  // keys reach its view.
  QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
  corvant::testing::ProcessPending();
  ASSERT_TRUE(combo->view()->isVisible());
  QTest::keyClick(combo->view(), Qt::Key_Home);
  QTest::keyClick(combo->view(), Qt::Key_Return);
  corvant::testing::ProcessPending();
  EXPECT_EQ(combo->currentText().toStdString(), "Capacitance");
  EXPECT_FALSE(said());
}

TEST_F(DiscreteDialogTest, AnAliasTypedOverAnotherTablesIsRefusedAndTheTableKeepsItsOwn) {
  AddTable("/lib/e12.table", "E12", "Resistance");
  AddTable("/lib/e24.table", "E24", "Capacitance");
  COptimizerDiscreteDlg& dialog = Show();
  Select(1);
  EXPECT_EQ(TextOf(dialog, COptimizerDiscreteDlg::kAliasEdit), "E24");
  EXPECT_EQ(TextOf(dialog, COptimizerDiscreteDlg::kPartTypeCombo), "Capacitance");
  struct TypedCase {
    const char* typed;
    bool refused;
    const char* kept;
  };
  // Traced in order: "e12" clashes with the other table's alias regardless of case and is refused.
  // "e24" differs from the table's own alias only in case, so it is taken without a message, but
  // "E24" stays stored. "CERAMIC" is new and stored as typed, and "Ceramic" again leaves it. "E12"
  // is refused, and "CERAMIC" stays.
  const TypedCase cases[] = {{"e12", true, "E24"}, {"e24", false, "E24"}, {"CERAMIC", false, "CERAMIC"},
                             {"Ceramic", false, "CERAMIC"}, {"E12", true, "CERAMIC"}};
  for (const TypedCase& c : cases) {
    SCOPED_TRACE(c.typed);
    m_interaction.ClearShown();
    // Each refusal shows one message box, answered by the queued OK.
    if (c.refused) m_interaction.QueueMessageBoxAnswer(IDOK);
    dialog.GetDlgItem(COptimizerDiscreteDlg::kAliasEdit)->SetFocus();
    // Focus is put on the edit before typing and moved to the list after, and the checks follow
    // that move.
    Type(dialog, COptimizerDiscreteDlg::kAliasEdit, c.typed);
    List().SetFocus();
    EXPECT_EQ(m_interaction.MessageBoxes().size(), c.refused ? 1u : 0u);
    if (c.refused) {
      // The refusal message must contain the code string and carry the error icon.
      EXPECT_NE(m_interaction.MessageBoxes()[0].text.find("ZKTVRQX-2164"), std::string::npos);
      EXPECT_EQ(m_interaction.MessageBoxes()[0].style & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
    }
    EXPECT_EQ(dialog.GetCopy().GetTableAliases()[1], c.kept);
    EXPECT_EQ(TextOf(dialog, COptimizerDiscreteDlg::kAliasEdit), c.kept);
  }
  // The other table's alias is never touched by a refusal.
  EXPECT_EQ(dialog.GetCopy().GetTableAliases()[0], "E12");
}

TEST_F(DiscreteDialogTest, TheListsFollowTheLinesAsTheyMoveAreRenamedAndGo) {
  AddTable("/a.table", "A", "Resistance");
  AddTable("/b.table", "B", "Capacitance");
  AddTable("/c.table", "C", "Inductance");
  COptimizerDiscreteDlg& dialog = Show();
  SECListBoxEditor& editor = dialog.GetEditor();
  struct Step {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> tables;
    const char* aliasShown;
  };
  const Step steps[] = {
      {"the first line down", [&] {
         Select(0);
         // Moving the selected line carries its alias and type with it, and the alias edit keeps
         // showing the moved table's alias.
         editor.MoveItem(0, 1);
       },
       {"/b.table B [Capacitance]", "/a.table A [Resistance]", "/c.table C [Inductance]"}, "A"},
      {"the last line up", [&] {
         Select(2);
         editor.MoveItem(2, -1);
       },
       {"/b.table B [Capacitance]", "/c.table C [Inductance]", "/a.table A [Resistance]"}, "C"},
      {"a line renamed in place",
       [&] {
         editor.EditItem(0);
         List().GetDlgItem(1)->SetWindowText("/b2.table");
         editor.EndEditing(TRUE);
       },
       {"/b2.table B [Capacitance]", "/c.table C [Inductance]", "/a.table A [Resistance]"}, "B"},
      {"a type typed for the middle line",
       [&] {
         Select(1);
         dialog.GetDlgItem(COptimizerDiscreteDlg::kPartTypeCombo)->SetFocus();
         Type(dialog, COptimizerDiscreteDlg::kPartTypeCombo, "Film");
         List().SetFocus();
       },
       {"/b2.table B [Capacitance]", "/c.table C [Film]", "/a.table A [Resistance]"}, "C"},
      {"the middle line deleted", [&] { editor.DeleteItem(1); },
       {"/b2.table B [Capacitance]", "/a.table A [Resistance]"}, "A"},
      {"an empty new line", [&] {
         // Editing at the index one past the last line starts a new line; ending it with nothing
         // typed adds no table, so the arrays keep two entries.
         editor.EditItem(List().GetCount());
         editor.EndEditing(TRUE);
       },
       {"/b2.table B [Capacitance]", "/a.table A [Resistance]"}, "A"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_EQ(Tables(), step.tables);
    std::vector<std::string> files;
    // The file column is the text before the first space, so the expected paths must not contain
    // spaces.
    for (const std::string& table : step.tables) files.push_back(table.substr(0, table.find(' ')));
    EXPECT_EQ(Lines(), files);
    EXPECT_EQ(TextOf(dialog, COptimizerDiscreteDlg::kAliasEdit), step.aliasShown);
  }
}

TEST_F(DiscreteDialogTest, ResetEmptiesTheTablesAndOnlyTheCopy) {
  AddTable("/a.table", "A", "Resistance");
  COptimizerDiscreteDlg& dialog = Show();
  // Reset empties the copy's tables and the list, and shows an empty alias and the single-space
  // type.
  dialog.RestoreDefaults();
  EXPECT_TRUE(Tables().empty());
  EXPECT_TRUE(Lines().empty());
  EXPECT_EQ(TextOf(dialog, COptimizerDiscreteDlg::kAliasEdit), "");
  EXPECT_EQ(TextOf(dialog, COptimizerDiscreteDlg::kPartTypeCombo), " ");
  // m_record keeps its table until SaveToCaller writes the empty copy over it.
  EXPECT_EQ(m_record.GetTableFiles().GetSize(), 1);
  EXPECT_TRUE(dialog.SaveToCaller());
  EXPECT_EQ(m_record.GetTableFiles().GetSize(), 0);
  EXPECT_EQ(m_record.GetPartTypes().GetSize(), 0);
}

}  // namespace
}  // namespace corvant::optimizer::testing
