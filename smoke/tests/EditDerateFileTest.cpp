// The derate-file editor over the server's derate objects: opening, what
// the grids accept, committing types, saving and closing.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "app/tests/GridCellClicks.h"
#include "app/tests/GridClipboard.h"
#include "app/tests/GridRowDeletion.h"
#include "platform/mfc/DialogFrame.h"
#include "platform/mfc/QtInteraction.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/WindowInput.h"
#include "platform/testing/Sandbox.h"
#include "platform/win32/TempFile.h"
#include "server/engines/smoke/DerateFile.h"
#include "smoke/derating/StandardDerateTemplate.h"
#include "smoke/editor/DerateValue.h"
#include "smoke/editor/EditDerateFileDlg.h"
#include "smoke/tests/SmokeTestSupport.h"

namespace corvant::smoke::testing {
namespace {

using Names = std::vector<std::string>;

// The middle of a cell of a grid, where a click on it lands.
QPoint CentreOf(CGXGridCore& grid, ROWCOL row, ROWCOL col) {
  // CalcRectFromRowCol gives the cell's rectangle in the grid widget's own coordinates, the frame
  // QTest and ClickAt expect; for a cell spanning (10,20)-(110,40) the click lands at (60,30).
  const CPoint centre = grid.CalcRectFromRowCol(row, col).CenterPoint();
  return QPoint(centre.x, centre.y);
}

// Engineering suffixes scale the number ("800m" becomes 0.8, "1meg" becomes 1000000), and
// surrounding blanks are trimmed. Text that does not parse, a negative value and empty text all
// come back as a bare "1", not "1.0000". The grid itself treats such text differently, as
// AFactorTheEditorCannotReadIsRefusedByNameAndNeverSaved shows.
TEST(DerateValue, FactorsAreEngineeringNumbersShownWithFourDecimals) {
  const std::pair<const char*, const char*> cases[] = {
      {"800m", "0.8000"}, {"0.8", "0.8000"}, {" .55 ", "0.5500"}, {"1meg", "1000000.0000"},
      {"2", "2.0000"},    {"abc", "1"},      {"-0.5", "1"},       {"", "1"},
  };
  // Streaming the typed text names the case that failed, since the loop runs every case under one
  // test.
  for (const auto& [typed, shown] : cases) EXPECT_EQ(NormalizeDerateValueText(typed), shown) << typed;
  // Empty text parses to 1, the same default NormalizeDerateValueText shows.
  EXPECT_EQ(ParseDerateValue(""), 1);
  EXPECT_EQ(ParseDerateValue("800m"), 0.8);
}

// Two types in a fixed order, Hot (RES, PDM .4) then Caps (CAP, CV .7). Tests below rely on Hot
// being type row 1 and Caps row 2, and on PDM being factor row 1 while Hot is the current type.
constexpr const char* kMyDerateFile =
    "(\"FILE_TYPE\" \"Derate File\"\n"
    " (\"Hot\" (\"Category\" \"RES\") (\"PDM\" \".4\"))\n"
    " (\"Caps\" (\"Category\" \"CAP\") (\"CV\" \".7\")))\n";

// Each test gets an open profile and a fresh copy of the standard template, which the editor
// offers names and standard values from.
class EditDerateFileTest : public SmokeWindowTest {
 protected:
  EditDerateFileTest() {
    OpenProfile();
    // EXPECT rather than ASSERT lets a test go on without a template. Tests that need one then
    // fail at HasTemplate or at the values the template supplies.
    EXPECT_TRUE(WriteStandardDerateTemplate(m_templatePath));
  }
  // A test that already deleted the template, as AValueWithoutAFactorNameIsRefusedWhenItIsTyped
  // does, leaves nothing here, and remove then just returns false.
  ~EditDerateFileTest() override { std::filesystem::remove(m_templatePath.GetString()); }

  using Action = std::function<void(CEditDerateFileDlg&)>;
  // Runs the editor on the file; each action runs before its button is pressed.
  INT_PTR Edit(const std::string& file, std::vector<std::pair<Action, int>> steps, const char* choice = "No Derating") {
    // The answers are queued in order before the editor exists. Each time the editor waits for a
    // press, the next answer is taken. So a later step runs only if the press before it left the
    // editor open.
    for (auto& [action, button] : steps) {
      // A step with no action is a bare press. The action is moved into the answer so it lives as
      // long as the queued entry.
      m_interaction.QueueDialogAnswer(button, [action = std::move(action)](platform::ModalDialog& dialog) {
        if (action) action(Modal<CEditDerateFileDlg>(dialog));
      });
    }
    // The fourth argument is the derating choice. SavingTheChosenDeratingsFileSetsTheChangedFlag
    // passes a file's path here to watch the changed flag.
    CEditDerateFileDlg dialog(m_pFrame, file.c_str(), m_templatePath, choice, 0);
    const INT_PTR result = dialog.DoModal();
    // Both are read after DoModal returns, so they cover the whole session, including saves made
    // inside the actions.
    m_changed = dialog.GetChangedFlag();
    m_saved = dialog.GetSavedPaths();
    return result;
  }
  // Types the text into a cell, as the user does, and leaves the cell.
  static void Type(CDerateGridWnd& grid, ROWCOL row, ROWCOL col, const char* text) {
    // ASSERT in a void helper only returns from Type; the calling test carries on.
    ASSERT_TRUE(grid.SetCurrentCell(row, col));
    grid.StartEditing();
    grid.GetCurrentCellControl()->SetCurrentText(text);
    // Storing the cell runs the editor's checks on the text. A refused name, category or value
    // shows its message at this point, and the cell keeps what it held before.
    grid.TransferCurrentCell(TRUE);
  }
  // Data rows start at 1, because row 0 holds the column titles. A grid with no data rows gives an
  // empty list.
  static Names Column(CDerateGridWnd& grid, ROWCOL col) {
    Names texts;
    for (int row = 1; row <= grid.GetDataRowCount(); ++row) {
      texts.push_back(grid.CellText(static_cast<ROWCOL>(row), col).str());
    }
    return texts;
  }
  // The file is read through the server's own reader. On failure the error text is shown and an
  // empty table is returned, so later size checks fail as well.
  corvant::server::DerateTable Read(const std::string& path) {
    corvant::server::DerateTable table;
    std::string error;
    EXPECT_TRUE(corvant::server::ReadDerateFile(path, table, error)) << error;
    return table;
  }
  // The messages shown, by their catalog numbers.
  std::vector<int> Messages() {
    std::vector<int> numbers;
    for (const auto& box : m_interaction.MessageBoxes()) {
      const std::size_t at = box.text.find("ZKTVRQX-");
      // The four characters after the marker are read as the number; a box without the marker
      // counts as 0. So text with the marker followed by "2086" yields 2086.
      numbers.push_back(at == std::string::npos ? 0 : std::stoi(box.text.substr(at + 8, 4)));
    }
    return numbers;
  }

  CString m_templatePath;
  // Holds GetChangedFlag from the last Edit; each Edit overwrites it. Tests compare it with 0 and
  // 1.
  BYTE m_changed = 0;
  // The paths the last Edit saved to; it stays empty when nothing was written.
  std::vector<CString> m_saved;
};

TEST_F(EditDerateFileTest, ANewFileFromTheTemplateKeepsAFactorTypedAsAnEngineeringNumber) {
  // The file dialog is answered below with "made", without an extension, so this path is also the
  // check that the default extension is added.
  const std::string made = PathOf("made.drt");
  // An empty path opens a new, unnamed file. Its Save therefore has to ask for a name.
  ASSERT_EQ(Edit("",
                 {{[&](CEditDerateFileDlg& editor) {
                     EXPECT_TRUE(editor.HasTemplate());
                     CDerateGridWnd& types = editor.TypeGrid();
                     editor.AddGridRow(types);
                     // Row 1 is the row just added, because a new file starts with no types.
                     Type(types, 1, 1, "MyResistors");
                     Type(types, 1, 2, "RES");
                     CDerateGridWnd& factors = editor.FactorGrid();
                     editor.AddGridRow(factors);
                     Type(factors, 1, 1, "PDM");
                     // Naming the factor fills in the template's value for it before anything is
                     // typed in the value cell.
                     EXPECT_EQ(factors.CellText(1, 2), "0.5500") << "the template's value comes with the name";
                     // "800m" is stored as 0.8 and shown with four decimals.
                     Type(factors, 1, 2, "800m");
                     EXPECT_EQ(factors.CellText(1, 2), "0.8000");
                     // The file answer is queued inside the action, just before the Save that asks
                     // for it.
                     m_interaction.QueueFileAnswer(PathOf("made"));
                     EXPECT_TRUE(editor.Save()) << "a new file is saved as";
                   },
                   CEditDerateFileDlg::kClose}}),
            IDCANCEL);
  EXPECT_EQ(m_saved, (std::vector<CString>{made.c_str()})) << "the default extension";
  const corvant::server::DerateTable table = Read(made);
  ASSERT_EQ(table.types.size(), 1u);
  EXPECT_EQ(table.types[0].category, "RES");
  ASSERT_NE(table.types[0].Find("PDM"), nullptr);
  EXPECT_EQ(table.types[0].Find("PDM")->value, 0.8);

  // The file is reopened and closed with no change made, so the close asks nothing.
  Edit(made, {{[](CEditDerateFileDlg& editor) {
                 EXPECT_EQ(Column(editor.TypeGrid(), 1), (Names{"MyResistors"}));
                 EXPECT_EQ(Column(editor.FactorGrid(), 1), (Names{"PDM"}));
                 EXPECT_EQ(Column(editor.FactorGrid(), 2), (Names{"0.8000"}));
               },
               CEditDerateFileDlg::kClose}});
  EXPECT_TRUE(m_interaction.MessageBoxes().empty()) << "nothing changed, nothing asked";
}

// A type the file cannot hold is named, with why, before anything is chosen
// or written; the file stays as it was until the type is mended.
TEST_F(EditDerateFileTest, ATypeWithoutACategoryIsRefusedByNameBeforeAnythingIsWritten) {
  const std::string mine = WriteFile("mine.drt", kMyDerateFile);
  // An empty category and a blank one must be refused alike.
  for (const char* category : {"", "  "}) {
    SCOPED_TRACE(std::string("category \"") + category + "\"");
    // Three answers per run: OK for the refusal from SaveAs, OK for the one from Save, and No for
    // the save question at the close.
    m_interaction.QueueMessageBoxAnswer(IDOK);
    m_interaction.QueueMessageBoxAnswer(IDOK);
    m_interaction.QueueMessageBoxAnswer(IDNO);
    Edit(mine, {{[&](CEditDerateFileDlg& editor) {
                   CDerateGridWnd& types = editor.TypeGrid();
                   editor.AddGridRow(types);
                   Type(types, 3, 1, "Fresh");
                   // With the empty case the category cell is never touched; with the blank case
                   // two spaces are stored in it.
                   if (*category) Type(types, 3, 2, category);
                   // Away to another type and back: the new one was never written.
                   ASSERT_TRUE(types.SetCurrentCell(1, 1));
                   // SaveAs fails before its file dialog, which is why no file answer is queued
                   // for it.
                   EXPECT_FALSE(editor.SaveAs()) << "no file is asked for";
                   EXPECT_FALSE(editor.Save());
                   EXPECT_EQ(Column(types, 1), (Names{"Hot", "Caps", "Fresh"})) << "the grid keeps the type";
                 },
                 CEditDerateFileDlg::kClose}});
    // The two refusals come first, then the question at the close.
    EXPECT_EQ(Messages(), (std::vector<int>{2086, 2086, 2072}));
    for (const auto& box : m_interaction.MessageBoxes()) {
      if (box.text.find("2086") != std::string::npos) {
        // Each refusal names the offending type.
        EXPECT_NE(box.text.find("Fresh"), std::string::npos) << box.text;
      }
    }
    EXPECT_EQ(Read(mine).types.size(), 2u) << "nothing was written";
    EXPECT_TRUE(m_saved.empty());
    // Clearing between the two runs keeps Messages and MessageBoxes to the current run only.
    m_interaction.ClearShown();
  }

  // Once the type has a category, the same edit saves, and the new type is written after the two
  // already in the file.
  Edit(mine, {{[&](CEditDerateFileDlg& editor) {
                 CDerateGridWnd& types = editor.TypeGrid();
                 editor.AddGridRow(types);
                 Type(types, 3, 1, "Fresh");
                 Type(types, 3, 2, "RES");
                 EXPECT_TRUE(editor.Save());
               },
               CEditDerateFileDlg::kClose}});
  const corvant::server::DerateTable table = Read(mine);
  ASSERT_EQ(table.types.size(), 3u);
  EXPECT_EQ(table.types[2].name, "Fresh");
  EXPECT_EQ(table.types[2].category, "RES");
}

TEST_F(EditDerateFileTest, AFileWithASyntaxErrorIsRefusedWithItsLine) {
  const std::string broken =
      WriteFile("broken.drt", "(\"FILE_TYPE\" \"Derate File\"\n (\"Hot\" (\"Category\" RES))\n)");
  // A single OK dismisses the error. The editor never opens, so no dialog answer is needed.
  m_interaction.QueueMessageBoxAnswer(IDOK);
  EXPECT_EQ(Edit(broken, {}), IDCANCEL);
  EXPECT_TRUE(m_interaction.Dialogs().empty()) << "the editor does not open";
  ASSERT_EQ(Messages(), (std::vector<int>{2077}));
  EXPECT_NE(m_interaction.MessageBoxes()[0].text.find("line 2"), std::string::npos)
      << m_interaction.MessageBoxes()[0].text;
}

// Both grids fit their columns in their width, for a new file and for one
// with types: nothing scrolls sideways, the titles show whole, and a type's
// name stays in view as the keyboard moves on to its category.
TEST_F(EditDerateFileTest, TheColumnsFitTheGridsAndATypeStaysInViewWhileItsCategoryIsChosen) {
  // An empty path gives a new file with no types; the other entry writes kMyDerateFile first.
  const std::pair<const char*, std::string> files[] = {{"a new file", ""},
                                                       {"a file with types", WriteFile("mine.drt", kMyDerateFile)}};
  for (const auto& [what, file] : files) {
    SCOPED_TRACE(what);
    // The new file's type is left unsaved.
    if (file.empty()) m_interaction.QueueMessageBoxAnswer(IDNO);
    Edit(file, {{[](CEditDerateFileDlg& editor) {
                   for (CDerateGridWnd* grid : {&editor.TypeGrid(), &editor.FactorGrid()}) {
                     CRect client;
                     grid->GetClientRect(&client);
                     // The widths of columns 0 to 2, the row header included, must fit the client
                     // width, so no sideways scroll bar is needed. The first title is printed when
                     // the check fails.
                     EXPECT_LE(grid->CalcSumOfColWidths(0, 2), client.Width()) << grid->GetValueRowCol(0, 1);
                     // The test reads a true result as the titles needing wider columns than they
                     // have.
                     EXPECT_FALSE(grid->ResizeColWidthsToFit(CGXRange(0, 1, 0, 2), FALSE))
                         << "a title wider than its column: " << grid->GetValueRowCol(0, 1);
                   }
                   CDerateGridWnd& types = editor.TypeGrid();
                   // The new file gets a long name, so that its column is at its widest when the
                   // keyboard moves on.
                   if (types.GetDataRowCount() == 0) {
                     editor.AddGridRow(types);
                     Type(types, 1, 1, "Resistors of the output stage");
                   }
                   const CPoint name = types.CalcRectFromRowCol(1, 1).CenterPoint();
                   // The click lands on the name cell's centre, in the widget's coordinates.
                   QTest::mouseClick(types.GetWidget(), Qt::LeftButton, {}, QPoint(name.x, name.y));
                   EXPECT_TRUE(types.IsCurrentCell(1, 1));
                   QTest::keyClick(types.GetWidget(), Qt::Key_Right);
                   EXPECT_TRUE(types.IsCurrentCell(1, 2));
                   // A left column still at 1 shows the name column did not scroll away when the
                   // category cell became current.
                   EXPECT_EQ(types.GetLeftCol(), 1u) << "the type's name scrolled out of view";
                 },
                 CEditDerateFileDlg::kClose}});
  }
}

TEST_F(EditDerateFileTest, RenamingATypeMovesItAndACaseChangeKeepsIt) {
  const std::string path = WriteFile("mine.drt", kMyDerateFile);
  Edit(path, {{[](CEditDerateFileDlg& editor) {
                 // Renaming Hot must move its factors to the new name rather than leave a type
                 // under the old one.
                 Type(editor.TypeGrid(), 1, 1, "Warm");
                 ASSERT_TRUE(editor.TypeGrid().SetCurrentCell(2, 1));
                 // A change of case only: "CAPS" is accepted over "Caps" and not refused as a name
                 // already taken.
                 Type(editor.TypeGrid(), 2, 1, "CAPS");
                 // A factor without a value is written as 1.
                 Type(editor.FactorGrid(), 1, 2, "");
                 EXPECT_TRUE(editor.Save());
               },
               CEditDerateFileDlg::kClose}});
  const corvant::server::DerateTable table = Read(path);
  ASSERT_EQ(table.types.size(), 2u) << "no type under the old name";
  ASSERT_NE(table.FindType("Warm"), nullptr);
  EXPECT_EQ(table.FindType("Warm")->Find("PDM")->value, 0.4) << "the renamed type keeps its factors";
  // FindType("caps") finds the type saved as "CAPS", so the lookup ignores case.
  ASSERT_NE(table.FindType("caps"), nullptr);
  EXPECT_EQ(table.FindType("caps")->name, "CAPS");
  EXPECT_EQ(table.FindType("caps")->Find("CV")->value, 1);
}

TEST_F(EditDerateFileTest, TypeNamesMustBeGivenUniqueAndWritable) {
  const std::string path = WriteFile("mine.drt", kMyDerateFile);
  // One answer per box, in the order the names below raise them.
  m_interaction.QueueMessageBoxAnswer(IDOK);   // empty
  m_interaction.QueueMessageBoxAnswer(IDOK);   // taken
  m_interaction.QueueMessageBoxAnswer(IDOK);   // quote
  m_interaction.QueueMessageBoxAnswer(IDNO);   // the template's name, refused
  m_interaction.QueueMessageBoxAnswer(IDYES);  // the template's name, taken
  Edit(path, {{[](CEditDerateFileDlg& editor) {
                 CDerateGridWnd& types = editor.TypeGrid();
                 // The four names are refused in turn: a blank name, "caps" (taken by Caps,
                 // ignoring case), a name with a quote, and "npn", a template type name whose
                 // Yes/No question is answered No.
                 for (const char* refused : {" ", "caps", "Hot\"", "npn"}) {
                   Type(types, 1, 1, refused);
                   // After each refusal the cell keeps "Hot" and stays current.
                   EXPECT_EQ(types.CellText(1, 1), "Hot") << refused;
                   EXPECT_TRUE(types.IsCurrentCell(1, 1)) << refused;
                 }
                 // The blanks are trimmed to "npn". The same question shows again and is answered
                 // Yes this time.
                 Type(types, 1, 1, " npn ");
                 EXPECT_EQ(types.CellText(1, 1), "npn");
                 EXPECT_TRUE(editor.Save());
               },
               CEditDerateFileDlg::kClose}});
  EXPECT_EQ(Messages(), (std::vector<int>{2030, 2031, 2079, 2032, 2032}));
  EXPECT_NE(Read(path).FindType("npn"), nullptr);
  // Hot is gone from the file, so the rename replaced the type rather than adding one.
  EXPECT_EQ(Read(path).FindType("Hot"), nullptr);
}

TEST_F(EditDerateFileTest, ChangingTheCategoryOfATypeWithFactorsAsksFirst) {
  const std::string path = WriteFile("mine.drt", kMyDerateFile);
  // No for the first category change, Yes for the second.
  m_interaction.QueueMessageBoxAnswer(IDNO);
  m_interaction.QueueMessageBoxAnswer(IDYES);
  Edit(path, {{[](CEditDerateFileDlg& editor) {
                 Type(editor.TypeGrid(), 1, 2, "CAP");
                 // The No puts the category back to RES and leaves Hot's one factor.
                 EXPECT_EQ(editor.TypeGrid().CellText(1, 2), "RES");
                 EXPECT_EQ(editor.FactorGrid().GetDataRowCount(), 1);
                 Type(editor.TypeGrid(), 1, 2, "CAP");
                 EXPECT_EQ(editor.TypeGrid().CellText(1, 2), "CAP");
                 // The Yes takes the new category and removes all of Hot's factors.
                 EXPECT_EQ(editor.FactorGrid().GetDataRowCount(), 0);
                 editor.AddGridRow(editor.TypeGrid());
                 // The new row has a category but no name and no factors. It raises no question
                 // and is dropped when the file is saved.
                 Type(editor.TypeGrid(), 3, 2, "IND");
                 EXPECT_TRUE(editor.Save());
               },
               CEditDerateFileDlg::kClose}});
  EXPECT_EQ(Messages(), (std::vector<int>{2035, 2035})) << "a type without factors is not asked about";
  const corvant::server::DerateTable table = Read(path);
  // Two types: Caps and the changed Hot; the nameless row is not written.
  ASSERT_EQ(table.types.size(), 2u) << "a type without a name is not written";
  EXPECT_EQ(table.types[0].category, "CAP");
  EXPECT_TRUE(table.types[0].factors.empty());
}

TEST_F(EditDerateFileTest, AFactorRowNeedsANamedTypeWithACategoryAndAFactorLeftToAdd) {
  // Three OK answers for the three refused adds, then No for the save question raised by IDCANCEL.
  for (int i = 0; i < 3; ++i) m_interaction.QueueMessageBoxAnswer(IDOK);
  m_interaction.QueueMessageBoxAnswer(IDNO);
  Edit("", {{[](CEditDerateFileDlg& editor) {
               CDerateGridWnd& types = editor.TypeGrid();
               CDerateGridWnd& factors = editor.FactorGrid();
               editor.AddGridRow(types);
               // Refused while the type has no name.
               editor.AddGridRow(factors);
               Type(types, 1, 1, "Caps");
               // Refused while the type has a name but no category.
               editor.AddGridRow(factors);
               Type(types, 1, 2, "CAP");
               // Accepted once the category is set; the row then gets CV.
               editor.AddGridRow(factors);
               Type(factors, 1, 1, "CV");
               // Refused, leaving the single factor row.
               editor.AddGridRow(factors);
               EXPECT_EQ(factors.GetDataRowCount(), 1);
             },
             IDCANCEL}});
  EXPECT_EQ(Messages(), (std::vector<int>{2073, 2074, 2075, 2071}));
}

TEST_F(EditDerateFileTest, DeletingABlankRowDeletesNoTypeAndDeletingTheLastTypeEmptiesTheFactors) {
  const std::string path = WriteFile("mine.drt", kMyDerateFile);
  // The blank row's delete asks nothing. No answers the delete of Caps, and Yes answers the delete
  // of both types.
  m_interaction.QueueMessageBoxAnswer(IDNO);
  m_interaction.QueueMessageBoxAnswer(IDYES);
  Edit(path, {{[&](CEditDerateFileDlg& editor) {
                 CDerateGridWnd& types = editor.TypeGrid();
                 editor.AddGridRow(types);
                 ASSERT_TRUE(types.SetCurrentCell(3, 1));
                 // Deleting the added blank row asks no question and does not change the file.
                 editor.DeleteTypes();
                 EXPECT_EQ(Column(types, 1), (Names{"Hot", "Caps"}));
                 EXPECT_TRUE(editor.IsSaved()) << "no question, no change";
                 ASSERT_TRUE(types.SetCurrentCell(2, 1));
                 editor.DeleteTypes();
                 EXPECT_EQ(types.GetDataRowCount(), 2) << "No keeps them";
                 // Selects rows 1 and 2 together, so one delete takes both types after one
                 // question.
                 types.SelectRange(CGXRange().SetRows(1, 2));
                 editor.DeleteTypes();
                 EXPECT_EQ(types.GetDataRowCount(), 0);
                 // With no type left there is no current type, and the factor grid is emptied too.
                 EXPECT_EQ(editor.FactorGrid().GetDataRowCount(), 0);
                 // Saving writes a file with no types at all.
                 EXPECT_TRUE(editor.Save());
               },
               CEditDerateFileDlg::kClose}});
  EXPECT_TRUE(Read(path).types.empty());
}

// Three RES types, T1 to T3, each with one PDM factor: .4, .5 and .6. A middle row is then
// available for deletion.
constexpr const char* kThree =
    "(\"FILE_TYPE\" \"Derate File\"\n"
    " (\"T1\" (\"Category\" \"RES\") (\"PDM\" \".4\"))\n"
    " (\"T2\" (\"Category\" \"RES\") (\"PDM\" \".5\"))\n"
    " (\"T3\" (\"Category\" \"RES\") (\"PDM\" \".6\")))\n";

// A type or a factor selected by a click on its row header goes with the
// Delete key, after the question that deleting it asks; the key itself
// types nothing into the row that becomes current, and the other rows stay
// as they were.
TEST_F(EditDerateFileTest, ARowSelectedByItsHeaderGoesWithTheDeleteKey) {
  struct Grid {
    const char* name;
    const char* file;
    // Picks which of the editor's grids a case works on.
    CDerateGridWnd& (CEditDerateFileDlg::*grid)();
    ROWCOL row;
    Names left;
  };
  const Grid grids[] = {
      {"the last type", kMyDerateFile, &CEditDerateFileDlg::TypeGrid, 2, Names{"Hot"}},
      {"a type between two", kThree, &CEditDerateFileDlg::TypeGrid, 2, Names{"T1", "T3"}},
      {"the factor", kMyDerateFile, &CEditDerateFileDlg::FactorGrid, 1, Names{}},
  };
  for (const Grid& grid : grids) {
    SCOPED_TRACE(grid.name);
    const std::string path = WriteFile("mine.drt", grid.file);
    // Yes answers the delete question; No answers the save question at the close. The check below
    // expects exactly these two boxes.
    m_interaction.QueueMessageBoxAnswer(IDYES);
    m_interaction.QueueMessageBoxAnswer(IDNO);
    Edit(path, {{[&](CEditDerateFileDlg& editor) {
                   CDerateGridWnd& rows = (editor.*grid.grid)();
                   ASSERT_TRUE(corvant::app::testing::SelectRowByItsHeader(rows, rows, grid.row));
                   // The Delete key goes to the focused widget, not to a cell picked by the test.
                   corvant::app::testing::PressDelete();
                   EXPECT_EQ(Column(rows, 1), grid.left);
                   // A Delete that started editing would leave an active cell in the row that
                   // became current.
                   EXPECT_FALSE(rows.IsActiveCurrentCell()) << "the key started no editing";
                   // The delete counts as an unsaved change, which is why the close asks whether
                   // to save.
                   EXPECT_FALSE(editor.IsSaved());
                 },
                 CEditDerateFileDlg::kClose}});
    EXPECT_EQ(m_interaction.MessageBoxes().size(), 2u) << "the question, then whether to save";
    m_interaction.ClearShown();
  }
}

// One type with three factors, so a middle factor can be deleted and one kept in between.
constexpr const char* kThreeFactors =
    "(\"FILE_TYPE\" \"Derate File\"\n"
    " (\"Hot\" (\"Category\" \"RES\") (\"PDM\" \".4\") (\"TMAX\" \".8\") (\"RV\" \".7\")))\n";

// Message boxes as the program shows them, to be answered by a person's
// keys; dialogs answered from the script as in the other tests.
class ShownBoxes : public corvant::testing::ScriptedInteraction {
 protected:
  int AnswerMessageBox(const platform::MessageBoxRequest& request) override { return boxes_.MessageBox(request); }

 private:
  corvant::mfc::QtInteraction boxes_;
};

// Escape on a Yes/No question of the editor answers No, as on every
// question of the program: the delete leaves the rows picked, the category
// change leaves the category and its factors, and the file stays as it was
// (the question whether to save the changes at the close answered No).
TEST_F(EditDerateFileTest, EscapeOnTheEditorsYesNoQuestionsAnswersNo) {
  using Step = std::function<void(CEditDerateFileDlg&)>;
  // ask raises the Yes/No question; check confirms that answering it with Escape changed nothing
  // in the editor.
  const struct Case {
    const char* name;
    const char* file;
    const char* question;
    Step ask;
    Step check;
  } cases[] = {
      {"delete a type", kThree, "Do you want to delete the selected derate types?",
       [](CEditDerateFileDlg& editor) {
         ASSERT_TRUE(corvant::app::testing::SelectRowByItsHeader(editor.TypeGrid(), editor.TypeGrid(), 2));
         corvant::app::testing::PressDelete();
       },
       [](CEditDerateFileDlg& editor) { EXPECT_EQ(Column(editor.TypeGrid(), 1), (Names{"T1", "T2", "T3"})); }},
      {"delete a factor", kThreeFactors, "Do you want to delete the selected derating factors?",
       [](CEditDerateFileDlg& editor) {
         ASSERT_TRUE(corvant::app::testing::SelectRowByItsHeader(editor.FactorGrid(), editor.FactorGrid(), 1));
         corvant::app::testing::PressDelete();
       },
       [](CEditDerateFileDlg& editor) { EXPECT_EQ(Column(editor.FactorGrid(), 1), (Names{"PDM", "TMAX", "RV"})); }},
      {"change a category", kMyDerateFile, "Changing the category removes the derating factors",
       [](CEditDerateFileDlg& editor) { Type(editor.TypeGrid(), 1, 2, "CAP"); },
       [](CEditDerateFileDlg& editor) {
         EXPECT_EQ(editor.TypeGrid().CellText(1, 2), "RES");
         EXPECT_EQ(editor.FactorGrid().GetDataRowCount(), 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = WriteFile("mine.drt", c.file);
    // A fresh interaction per case starts each run with no queued answers left from the last one.
    ShownBoxes boxes;
    std::vector<std::string> asked;
    // Escape on the question as it shows; No on a box after it.
    bool answering = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      // Ticks with no visible box showing do nothing.
      if (answering || !box || !box->isVisible()) return;
      answering = true;
      asked.push_back(box->text().toStdString());
      // Only the first box, the question under test, gets Escape.
      if (asked.size() == 1) {
        box->activateWindow();
        // The box is made active and the test waits until it is, so the Escape reaches the box
        // rather than the editor.
        EXPECT_TRUE(corvant::testing::ProcessUntil([&] { return QApplication::activeWindow() == box; }));
        corvant::testing::PressThroughWindow(box, Qt::Key_Escape);
        EXPECT_FALSE(box->isVisible()) << "Escape left the question up";
      }
      // A box still showing is answered with its No button, matched by its text with the mnemonic.
      // That is the save question at the close.
      for (QAbstractButton* button : box->buttons())
        if (box->isVisible() && button->text() == "&No") button->click();
      answering = false;
    });
    watch.start(10);
    // Once the question has been asked and checked, kClose closes the editor, with any save
    // question answered No by the timer.
    boxes.QueueDialogAnswer(CEditDerateFileDlg::kClose, [&](platform::ModalDialog& dialog) {
      CEditDerateFileDlg& editor = Modal<CEditDerateFileDlg>(dialog);
      c.ask(editor);
      c.check(editor);
    });
    // A temporary editor is enough; its result is not needed, because the file on disk is what is
    // checked.
    CEditDerateFileDlg(m_pFrame, path.c_str(), m_templatePath, "No Derating", 0).DoModal();
    ASSERT_FALSE(asked.empty()) << "the question was asked";
    EXPECT_NE(asked.front().find(c.question), std::string::npos) << asked.front();
    // The file must match what was written byte for byte, so nothing was saved.
    EXPECT_EQ(corvant::testing::ReadFile(path), c.file);
  }
}

// Two rows picked apart by Ctrl+click on their headers go, by the Delete
// key or by the grid's Delete button, after the question; the row between
// them stays, in the editor and in the file saved.
TEST_F(EditDerateFileTest, OnlyTheRowsPickedByTheirHeadersGo) {
  struct Grid {
    const char* name;
    const char* file;
    CDerateGridWnd& (CEditDerateFileDlg::*grid)();
    // The command id of that grid's Delete button, used when the case goes by button.
    UINT button;
    Names left;
  };
  const Grid grids[] = {
      {"types", kThree, &CEditDerateFileDlg::TypeGrid, CEditDerateFileDlg::kDeleteTypes, Names{"T2"}},
      {"factors", kThreeFactors, &CEditDerateFileDlg::FactorGrid, CEditDerateFileDlg::kDeleteFactors, Names{"TMAX"}},
  };
  for (const Grid& grid : grids) {
    for (bool byButton : {false, true}) {
      SCOPED_TRACE(std::string(grid.name) + (byButton ? ", the Delete button" : ", the Delete key"));
      const std::string path = WriteFile("mine.drt", grid.file);
      // The queue is cleared for each run, because Messages is compared in full below.
      m_interaction.ClearShown();
      // A single Yes for the delete question. The save happens inside the action, so the close
      // asks nothing.
      m_interaction.QueueMessageBoxAnswer(IDYES);
      Edit(path, {{[&](CEditDerateFileDlg& editor) {
                     CDerateGridWnd& rows = (editor.*grid.grid)();
                     ASSERT_TRUE(corvant::app::testing::SelectRowByItsHeader(rows, rows, 1));
                     // Adds row 3 to the selection that row 1 started, leaving row 2 between them
                     // unpicked. That leaves T2 among the types and TMAX among the factors.
                     corvant::app::testing::AddRowByItsHeader(rows, rows, 3);
                     if (byButton) {
                       corvant::mfc::PressButton(editor, static_cast<int>(grid.button));
                     } else {
                       corvant::app::testing::PressDelete();
                     }
                     EXPECT_EQ(Column(rows, 1), grid.left);
                     EXPECT_TRUE(editor.Save());
                   },
                   CEditDerateFileDlg::kClose}});
      // The expected number is 2069 for the types grid and 2069 + 1 = 2070 for the factors grid.
      EXPECT_EQ(Messages(), (std::vector<int>{2069 + (grid.button == CEditDerateFileDlg::kDeleteFactors ? 1 : 0)}));
      const corvant::server::DerateTable table = Read(path);
      Names saved;
      // For types the saved names are compared; for factors, the keys of the file's only type.
      if (grid.button == CEditDerateFileDlg::kDeleteTypes) {
        for (const auto& type : table.types) saved.push_back(type.name);
      } else {
        ASSERT_EQ(table.types.size(), 1u);
        for (const auto& factor : table.types[0].factors) saved.push_back(factor.key);
      }
      EXPECT_EQ(saved, grid.left);
    }
  }
}

// A factor added by a click on the instructions row holds the name its
// list shows and that factor's standard value; a value typed over it by
// keys is the one saved, and picking the same factor from the list again
// keeps it.
TEST_F(EditDerateFileTest, ANewFactorHoldsTheNameItShowsAndTheValueTypedForIt) {
  const std::string path = WriteFile("mine.drt", kMyDerateFile);
  Edit(path, {{[&](CEditDerateFileDlg& editor) {
                 CDerateGridWnd& factors = editor.FactorGrid();
                 // Hot is the current type, so the grid shows its one factor.
                 ASSERT_EQ(Column(factors, 1), (Names{"PDM"}));
                 ASSERT_TRUE(corvant::app::testing::SelectRowByItsHeader(factors, factors, 1));
                 // A click on the instructions row adds a factor row. Its name is the first one in
                 // the list that the type lacks, TMAX here, next to PDM.
                 corvant::app::testing::ClickAt(factors.GetWidget(), CentreOf(factors, factors.InstructionsRow(), 1));
                 ASSERT_EQ(Column(factors, 1), (Names{"PDM", "TMAX"})) << "the list's first free factor";
                 // The new row brings that factor's standard value with it.
                 EXPECT_EQ(factors.CellText(2, 2), "1.0000") << "with its standard value";
                 // 0.5 is typed by keys and shown with four decimals.
                 ASSERT_TRUE(corvant::app::testing::TypeIntoCell(factors, factors.GetWidget(), 2, 2, "0.5"));
                 EXPECT_EQ(factors.CellText(2, 2), "0.5000");
                 // The row's own factor picked again from its list: Alt+Down, Enter.
                 ASSERT_TRUE(corvant::app::testing::SelectRowByItsHeader(factors, factors, 2));
                 corvant::app::testing::ClickAt(factors.GetWidget(), CentreOf(factors, 2, 1));
                 // Alt+Down opens the name cell's list. The first Return picks the row's own
                 // factor again, and the second ends the edit.
                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                 EXPECT_EQ(Column(factors, 1), (Names{"PDM", "TMAX"}));
                 // Picking the same name again does not reset the value to the standard one.
                 EXPECT_EQ(factors.CellText(2, 2), "0.5000") << "the value typed for it stays";
                 EXPECT_TRUE(editor.Save());
               },
               CEditDerateFileDlg::kClose}});
  // No box at all: the added factor, the typed value and the save all went through unasked.
  EXPECT_TRUE(m_interaction.MessageBoxes().empty());
  const corvant::server::DerateTable table = Read(path);
  ASSERT_EQ(table.types.size(), 2u);
  ASSERT_NE(table.types[0].Find("TMAX"), nullptr) << "the factor shown is the factor saved";
  EXPECT_EQ(table.types[0].Find("TMAX")->value, 0.5);
}

// A value typed into a factor's value cell already picked replaces its
// text, as in a spreadsheet: a click, a second click, the keys and Enter.
TEST_F(EditDerateFileTest, AValueTypedIntoAPickedCellReplacesIt) {
  const std::string path = WriteFile("mine.drt", kMyDerateFile);
  Edit(path, {{[&](CEditDerateFileDlg& editor) {
                 CDerateGridWnd& factors = editor.FactorGrid();
                 ASSERT_EQ(factors.CellText(1, 2), "0.4000");
                 ASSERT_TRUE(corvant::app::testing::SelectRowByItsHeader(factors, factors, 1));
                 // The first click makes the cell current; the second, on a cell already picked,
                 // starts typing over it.
                 for (int click = 0; click < 2; ++click) {
                   corvant::app::testing::ClickAt(factors.GetWidget(), CentreOf(factors, 1, 2));
                 }
                 for (const char c : std::string("800m")) {
                   // The characters are sent one by one to whatever holds the focus, as keys are
                   // typed.
                   QTest::keyClicks(QApplication::focusWidget(), QString(QChar(c)));
                 }
                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                 // "0.8000" rather than text appended to "0.4000" shows the typing replaced the
                 // old value.
                 EXPECT_EQ(factors.CellText(1, 2), "0.8000") << "typed over, not added to";
                 EXPECT_TRUE(editor.Save());
               },
               CEditDerateFileDlg::kClose}});
  EXPECT_TRUE(m_interaction.MessageBoxes().empty());
  EXPECT_EQ(Read(path).types[0].Find("PDM")->value, 0.8);
}

// Without the template a new factor row has no name to show: a value typed
// there is refused by name, so nothing a save would drop is ever entered.
TEST_F(EditDerateFileTest, AValueWithoutAFactorNameIsRefusedWhenItIsTyped) {
  // Without the template file the editor has no factor names or standard values to offer.
  std::filesystem::remove(m_templatePath.GetString());
  const std::string path = WriteFile("mine.drt", kMyDerateFile);
  m_interaction.QueueMessageBoxAnswer(IDOK);
  Edit(path, {{[&](CEditDerateFileDlg& editor) {
                 EXPECT_FALSE(editor.HasTemplate());
                 CDerateGridWnd& factors = editor.FactorGrid();
                 ASSERT_TRUE(corvant::app::testing::SelectRowByItsHeader(factors, factors, 1));
                 corvant::app::testing::ClickAt(factors.GetWidget(), CentreOf(factors, factors.InstructionsRow(), 1));
                 // The added row has an empty name, because there is no list to take one from.
                 ASSERT_EQ(Column(factors, 1), (Names{"PDM", ""}));
                 ASSERT_TRUE(corvant::app::testing::TypeIntoCell(factors, factors.GetWidget(), 2, 2, "0.5"));
                 // The cell is stored with FALSE, which brings up the refusal at once.
                 factors.TransferCurrentCell(FALSE);
                 // The refused value is cleared, leaving the nameless row empty.
                 EXPECT_EQ(factors.CellText(2, 2), "");
                 EXPECT_TRUE(editor.Save());
               },
               CEditDerateFileDlg::kClose}});
  // The one refusal names the value typed, "0.5".
  EXPECT_EQ(Messages(), (std::vector<int>{2091}));
  EXPECT_NE(m_interaction.MessageBoxes()[0].text.find("0.5"), std::string::npos);
  const corvant::server::DerateTable table = Read(path);
  ASSERT_EQ(table.types.size(), 2u);
  // The nameless row is not written, so Hot keeps only PDM.
  EXPECT_EQ(table.types[0].factors.size(), 1u);
}

// A factor typed as a person types it, keys and all, that no derate file
// can hold is refused at once with a message naming it; the cell keeps its
// factor, and a save writes that factor, not another number in its place.
TEST_F(EditDerateFileTest, AFactorTheEditorCannotReadIsRefusedByNameAndNeverSaved) {
  struct Case {
    const char* typed;
    // A message of 0 means the typed text is accepted with no box.
    int message;  // 0: taken
    const char* shown;
    double saved;
  };
  // "abc" and "-0.5" are refused here, though NormalizeDerateValueText turns them into "1". The
  // cell keeps 0.4000 and the file keeps 0.4. Empty text is accepted, shown empty and saved as 1.
  const Case cases[] = {
      {"40%", 2089, "0.4000", 0.4}, {"abc", 2089, "0.4000", 0.4}, {"0,3", 2089, "0.4000", 0.4},
      {"-0.5", 2089, "0.4000", 0.4}, {"800m", 0, "0.8000", 0.8},
      // No factor stands for 1, as the file has it.
      {"", 0, "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
    const std::string path = WriteFile("mine.drt", kMyDerateFile);
    m_interaction.ClearShown();
    // Only a refused value needs an OK answer.
    if (c.message) m_interaction.QueueMessageBoxAnswer(IDOK);
    Edit(path, {{[&](CEditDerateFileDlg& editor) {
                   CDerateGridWnd& factors = editor.FactorGrid();
                   ASSERT_EQ(Column(factors, 1), (Names{"PDM"}));
                   ASSERT_TRUE(corvant::app::testing::SelectRowByItsHeader(factors, factors, 1));
                   ASSERT_TRUE(corvant::app::testing::TypeIntoCell(factors, factors.GetWidget(), 1, 2, c.typed));
                   factors.TransferCurrentCell(FALSE);
                   EXPECT_EQ(factors.CellText(1, 2), c.shown);
                   // Accepted values show no box at all.
                   EXPECT_EQ(Messages(), c.message ? std::vector<int>{c.message} : std::vector<int>{});
                   // The refusal's text has to contain what was typed.
                   if (c.message && *c.typed) {
                     EXPECT_NE(m_interaction.MessageBoxes().front().text.find(c.typed), std::string::npos);
                   }
                   EXPECT_TRUE(editor.Save());
                 },
                 CEditDerateFileDlg::kClose}});
    const corvant::server::DerateTable table = Read(path);
    ASSERT_FALSE(table.types.empty());
    ASSERT_NE(table.types[0].Find("PDM"), nullptr);
    EXPECT_EQ(table.types[0].Find("PDM")->value, c.saved);
  }
}

// The grids take no pasted text: Ctrl+V on a row copied with Ctrl+C says
// so and changes nothing, and Ctrl+X takes no row.
TEST_F(EditDerateFileTest, CtrlVIsRefusedWithAMessageAndCtrlXTakesNothing) {
  using corvant::app::testing::ClipboardKey;
  const std::string path = WriteFile("mine.drt", kMyDerateFile);
  // One OK for the single refusal, from the paste.
  m_interaction.QueueMessageBoxAnswer(IDOK);
  Edit(path, {{[&](CEditDerateFileDlg& editor) {
                 CDerateGridWnd& factors = editor.FactorGrid();
                 ASSERT_TRUE(corvant::app::testing::SelectRowByItsHeader(factors, factors, 1));
                 // The copy and the cut raise no box; only the paste is refused.
                 corvant::app::testing::PressClipboardKey(ClipboardKey::Copy);
                 corvant::app::testing::PressClipboardKey(ClipboardKey::Paste);
                 corvant::app::testing::PressClipboardKey(ClipboardKey::Cut);
                 EXPECT_EQ(Column(factors, 1), (Names{"PDM"}));
                 EXPECT_EQ(Column(factors, 2), (Names{"0.4000"}));
                 // The grid is unchanged and still counts as saved.
                 EXPECT_TRUE(editor.IsSaved()) << "nothing changed";
               },
               CEditDerateFileDlg::kClose}});
  EXPECT_EQ(Messages(), (std::vector<int>{2090}));
}

TEST_F(EditDerateFileTest, CloseAndEscapeAskAndAnAnsweredYesThatSavesNothingKeepsTheEditorOpen) {
  // Yes to the first save question, then the file dialog cancelled; Cancel to the second question;
  // No to the third.
  m_interaction.QueueMessageBoxAnswer(IDYES);
  m_interaction.QueueFileAnswer(std::nullopt);
  m_interaction.QueueMessageBoxAnswer(IDCANCEL);
  m_interaction.QueueMessageBoxAnswer(IDNO);
  int presses = 0;
  // The action runs at every press but only edits the first time; the later presses find the same
  // unsaved type.
  const auto edit = [&](CEditDerateFileDlg& editor) {
    ++presses;
    if (presses > 1) return;
    editor.AddGridRow(editor.TypeGrid());
    Type(editor.TypeGrid(), 1, 1, "Mine");
    Type(editor.TypeGrid(), 1, 2, "RES");
  };
  // kClose is followed by two IDCANCEL presses. The first two presses leave the editor open, and
  // only the third's No closes it.
  EXPECT_EQ(Edit("", {{edit, CEditDerateFileDlg::kClose}, {edit, IDCANCEL}, {edit, IDCANCEL}}), IDCANCEL);
  // The counter shows that the cancelled Save As and the Cancel answer both kept the editor open
  // for another press.
  EXPECT_EQ(presses, 3) << "Yes with a cancelled Save As, Cancel, then No";
  EXPECT_EQ(Messages(), (std::vector<int>{2071, 2071, 2071}));
  // Nothing was written at any point.
  EXPECT_TRUE(m_saved.empty());
}

TEST_F(EditDerateFileTest, ASaveThatFailsKeepsTheChangesAndTheFileOnDisk) {
  const std::string path = WriteFile("mine.drt", kMyDerateFile);
  // The fake server returns this result for the save call, and the editor treats it as a failed
  // save.
  m_fake.SetResult("Server.SaveDerateFile", 10336);
  // OK for the failure of the explicit Save, Yes to the first save question (which fails too), OK
  // for that failure, and No to the second question.
  m_interaction.QueueMessageBoxAnswer(IDOK);
  m_interaction.QueueMessageBoxAnswer(IDYES);
  m_interaction.QueueMessageBoxAnswer(IDOK);
  m_interaction.QueueMessageBoxAnswer(IDNO);
  Edit(path, {{[&](CEditDerateFileDlg& editor) {
                 Type(editor.FactorGrid(), 1, 2, "0.3");
                 // After the failed save the typed value stays in the grid and the editor still
                 // counts as unsaved.
                 EXPECT_FALSE(editor.Save());
                 EXPECT_FALSE(editor.IsSaved());
                 EXPECT_EQ(editor.FactorGrid().CellText(1, 2), "0.3000");
               },
               CEditDerateFileDlg::kClose},
              {[&](CEditDerateFileDlg& editor) {
                 // The Yes tried to save, failed, and left the editor open with the change, so the
                 // second step's press happens.
                 EXPECT_FALSE(editor.IsSaved()) << "Yes did not save: the editor stays, with the changes";
                 EXPECT_EQ(editor.FactorGrid().CellText(1, 2), "0.3000");
               },
               CEditDerateFileDlg::kClose}});
  // The failure and save question appear twice, once for the Save and once for the Yes at the
  // close, then once more as the final question.
  EXPECT_EQ(Messages(), (std::vector<int>{2078, 2072, 2078, 2072}));
  // The file on disk is exactly as written before the test.
  EXPECT_EQ(corvant::testing::ReadFile(path), kMyDerateFile) << "the file is as it was";
}

TEST_F(EditDerateFileTest, SavingTheChosenDeratingsFileSetsTheChangedFlag) {
  const std::string chosen = WriteFile("chosen.drt", kMyDerateFile);
  const std::string other = WriteFile("other.drt", kMyDerateFile);
  // The chosen file is saved unchanged, which does not set the flag.
  Edit(chosen, {{[](CEditDerateFileDlg& editor) { EXPECT_TRUE(editor.Save()); }, CEditDerateFileDlg::kClose}},
       chosen.c_str());
  EXPECT_EQ(m_changed, 0) << "saved without changes";
  Edit(other,
       {{[&](CEditDerateFileDlg& editor) {
          // The file answer is queued right before SaveAs asks for it; the other file is written
          // over the chosen one.
          m_interaction.QueueFileAnswer(chosen);
          EXPECT_TRUE(editor.SaveAs());
        },
        CEditDerateFileDlg::kClose}},
       chosen.c_str());
  // Writing another file over the chosen one sets the flag.
  EXPECT_EQ(m_changed, 1) << "another file saved over the chosen one";
  Edit(chosen,
       {{[](CEditDerateFileDlg& editor) {
          // A real change saved into the chosen file sets the flag as well.
          Type(editor.FactorGrid(), 1, 2, "0.5");
          EXPECT_TRUE(editor.Save());
        },
        CEditDerateFileDlg::kClose}},
       chosen.c_str());
  EXPECT_EQ(m_changed, 1);
}

TEST_F(EditDerateFileTest, TheTemplateIsTheInstalledStandardFileInThePrivateFolderAndNeverReplacesOne) {
  // The template must be a byte copy of the installed standard file in the source tree.
  const std::string installed =
      corvant::testing::ReadFile(corvant::testing::SourceDir() / "install/tools/tevra/lib/standard.drt");
  const std::filesystem::path made(m_templatePath.GetString());
  // The fixture's template is written into the private temporary directory, not beside the
  // profile.
  EXPECT_EQ(made.parent_path(), std::filesystem::path(platform::PrivateTempDirectory()));
  EXPECT_FALSE(std::filesystem::exists(PathOf("standard.drt"))) << "nothing beside the profile";
  EXPECT_EQ(corvant::testing::ReadFile(m_templatePath.GetString()), installed);
  const corvant::server::DerateTable table = Read(m_templatePath.GetString());
  // The counts tie the test to the installed standard file's contents.
  ASSERT_EQ(table.types.size(), 25u);
  EXPECT_EQ(table.FindType("XFRM")->factors.size(), 7u);
  EXPECT_EQ(table.FindType("SWITCH")->factors.size(), 3u);

  // A "standard.drt" of the user's beside the profile stays as it is, and a
  // second template goes to a file of its own.
  const std::string mine = WriteFile("standard.drt", kMyDerateFile);
  CString second;
  ASSERT_TRUE(WriteStandardDerateTemplate(second));
  // The second template gets a path of its own rather than reusing the first.
  EXPECT_NE(second, m_templatePath);
  EXPECT_EQ(corvant::testing::ReadFile(second.GetString()), installed);
  std::filesystem::remove(second.GetString());
  // Removing the second template leaves the first one in place.
  EXPECT_TRUE(std::filesystem::exists(m_templatePath.GetString()));
  // The user's file beside the profile is not touched by writing a template.
  EXPECT_EQ(corvant::testing::ReadFile(mine), kMyDerateFile);
}

}  // namespace
}  // namespace corvant::smoke::testing
