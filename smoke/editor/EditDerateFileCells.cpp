// The derate-file editor's grids: checking and following the user's edits,
// moving between types, adding rows and sorting.

#include <algorithm>
#include <string>
#include <vector>

#include "messages/CatalogMessageBox.h"
#include "messages/CatalogPrefixes.h"
#include "server/interface/IQXDerate.h"
#include "smoke/editor/DerateValue.h"
#include "smoke/editor/EditDerateFileDlg.h"

namespace {

constexpr unsigned long kEmptyTypeName = 2030;
constexpr unsigned long kTypeNameTaken = 2031;
constexpr unsigned long kTypeNameReserved = 2032;
constexpr unsigned long kCategoryChangeQuestion = 2035;
constexpr unsigned long kFactorWithoutName = 2073;
constexpr unsigned long kFactorWithoutCategory = 2074;
constexpr unsigned long kEveryFactorPresent = 2075;
constexpr unsigned long kTypeNotWritable = 2079;
constexpr unsigned long kFactorValueUnreadable = 2089;
constexpr unsigned long kFactorValueWithoutName = 2091;

// The two grids share column numbers: 1 is the type name or the factor, and 2 is the category or
// the value.
constexpr ROWCOL kNameColumn = 1;
constexpr ROWCOL kCategoryColumn = 2;
constexpr ROWCOL kFactorColumn = 1;
constexpr ROWCOL kValueColumn = 2;

bool EqualNoCase(const std::string& a, const CString& b) { return b.CompareNoCase(a.c_str()) == 0; }

// Whether a data row other than `except` holds the text in the column (case ignored).
bool OtherRowHolds(CDerateGridWnd& grid, ROWCOL nCol, const CString& text, ROWCOL except) {
  // Only data rows are searched, and empty cells never match. Passing 0 as except excludes no row,
  // since data rows start at 1.
  for (int i = 1; i <= grid.GetDataRowCount(); ++i) {
    const ROWCOL row = static_cast<ROWCOL>(i);
    if (row == except) continue;
    const CString held = grid.CellText(row, nCol);
    if (!held.IsEmpty() && held.CompareNoCase(text) == 0) return true;
  }
  return false;
}

bool IsDataRow(CDerateGridWnd& grid, ROWCOL nRow) {
  return nRow >= 1 && nRow <= static_cast<ROWCOL>(grid.GetDataRowCount());
}

}  // namespace

bool CEditDerateFileDlg::TemplateFactors(const CString& category, std::vector<std::string>& names,
                                         std::vector<double>& values) {
  // The outputs are cleared first, so a false return leaves them empty.
  names.clear();
  values.clear();
  // True only with a template, a non-empty category and a zero result from GetCategoryFactors.
  return m_pTemplate && !category.IsEmpty() && m_pTemplate->GetCategoryFactors(category.str(), names, values) == 0;
}

BOOL CEditDerateFileDlg::ValidateGridCell(CDerateGridWnd& grid, ROWCOL nRow, ROWCOL nCol) {
  // The instructions and spare rows are never checked.
  if (!IsDataRow(grid, nRow)) return TRUE;
  const CString stored = grid.GetValueRowCol(nRow, nCol);
  CString text = grid.EditText();
  // Refusing puts the stored value back as unmodified and returns FALSE, so the grid keeps the
  // cell.
  auto refuse = [&] {
    grid.ReplaceEditText(stored, false);
    return FALSE;
  };
  if (&grid == &m_factorGrid) {
    // In the factor grid only the value column is checked. Factor names come from choice lists.
    if (nCol != kValueColumn) return TRUE;
    // An empty value stands for 1. A text that is no factor is refused,
    // not swapped for another number that a save would write.
    if (CString(text).Trim().IsEmpty()) return TRUE;
    // A value belongs to a factor: one without its name could not be saved.
    if (grid.CellText(nRow, kFactorColumn).IsEmpty()) {
      ShowCatalogMessage(kCorvantCatalog, kFactorValueWithoutName, 0, 0, CString(text).Trim().GetString());
      return refuse();
    }
    if (!corvant::smoke::IsDerateValueText(text)) {
      ShowCatalogMessage(kCorvantCatalog, kFactorValueUnreadable, 0, 0, text.GetString());
      return refuse();
    }
    // An accepted value is rewritten in the edit: "800m" becomes "0.8000".
    grid.ReplaceEditText(corvant::smoke::NormalizeDerateValueText(text), true);
    return TRUE;
  }
  // Category edits are handled in ModifyGridCell. A name equal to the stored text, untrimmed,
  // passes unchecked.
  if (nCol != kNameColumn || text == stored) return TRUE;
  text.Trim();
  if (text.IsEmpty()) {
    ShowCatalogMessage(kCorvantCatalog, kEmptyTypeName, 0, 0);
    return refuse();
  }
  // A name no derate file could hold.
  if (text.Find('"') >= 0) {
    ShowCatalogMessage(kCorvantCatalog, kTypeNotWritable, 0, 0, text.GetString());
    return refuse();
  }
  std::vector<std::string> reserved;
  // Reserved names are the template's type names. Taking one needs a Yes from the user.
  if (m_pTemplate) m_pTemplate->GetTypeNames(reserved);
  const bool isReserved =
      std::any_of(reserved.begin(), reserved.end(), [&](const std::string& name) { return EqualNoCase(name, text); });
  if (isReserved && ShowCatalogMessage(kCorvantCatalog, kTypeNameReserved, MB_YESNO | MB_ICONWARNING, 0,
                                       text.GetString(), text.GetString()) != IDYES) {
    return refuse();
  }
  // Case is ignored, so "fan" is refused when another row holds "Fan".
  if (OtherRowHolds(grid, kNameColumn, text, nRow)) {
    ShowCatalogMessage(kCorvantCatalog, kTypeNameTaken, 0, 0, text.GetString());
    return refuse();
  }
  // The trimmed name replaces the typed one in the edit.
  grid.ReplaceEditText(text, true);
  return TRUE;
}

void CEditDerateFileDlg::ModifyGridCell(CDerateGridWnd& grid, ROWCOL nRow, ROWCOL nCol) {
  // Any change, even outside the data rows, marks the file unsaved.
  m_bSaved = false;
  if (!IsDataRow(grid, nRow)) return;
  if (&grid == &m_typeGrid && nCol == kCategoryColumn) {
    const CString stored = grid.GetValueRowCol(nRow, nCol);
    const CString chosen = grid.EditText();
    // There is nothing to ask when the category is the same apart from case, or when the type has
    // no factor rows yet.
    if (chosen.CompareNoCase(stored) == 0 || m_factorGrid.GetDataRowCount() == 0) return;
    if (ShowCatalogMessage(kCorvantCatalog, kCategoryChangeQuestion, MB_YESNO | MB_ICONQUESTION, 0) == IDYES) {
      // A Yes drops every factor row, because those factors belonged to the old category. A No
      // restores the stored category.
      m_factorGrid.SetDataRowCount(0);
    } else {
      grid.ReplaceEditText(stored, false);
    }
    return;
  }
  if (&grid == &m_factorGrid && nCol == kFactorColumn) {
    std::vector<std::string> names;
    std::vector<double> values;
    // max guards the cast when no type is current. The next line then returns.
    const CString category = m_typeGrid.CellText(static_cast<ROWCOL>(std::max(m_nCurrentTypeRow, 0)), kCategoryColumn);
    if (m_nCurrentTypeRow < 1 || !TemplateFactors(category, names, values)) return;
    const CString chosen = grid.EditText();
    // The factor the row holds already keeps the value typed for it.
    if (chosen.CompareNoCase(grid.GetValueRowCol(nRow, nCol)) == 0) return;
    for (std::size_t i = 0; i < names.size() && i < values.size(); ++i) {
      // A factor found in the template gets the template's value, replacing what the row held.
      if (EqualNoCase(names[i], chosen)) grid.PutCell(nRow, kValueColumn, corvant::smoke::FormatDerateValue(values[i]));
    }
  }
}

void CEditDerateFileDlg::GridCellEntered(CDerateGridWnd& grid, ROWCOL nRow, ROWCOL nCol) {
  if (&grid == &m_typeGrid) {
    // Re-entering the current type row, or a row outside the data, changes nothing.
    if (!IsDataRow(grid, nRow) || static_cast<int>(nRow) == m_nCurrentTypeRow) return;
    // The current type is committed before another type's factors are loaded into the factor grid.
    Commit();
    LoadFactors(grid.CellText(nRow, kNameColumn), static_cast<int>(nRow));
    return;
  }
  // Entering a factor cell refreshes its choice list, so it offers only factors no other row has
  // taken.
  if (nCol == kFactorColumn && IsDataRow(grid, nRow)) RenewFactorChoices(nRow);
}

bool CEditDerateFileDlg::FreeTemplateFactor(CString& name, double& value) {
  std::vector<std::string> names;
  std::vector<double> values;
  if (m_nCurrentTypeRow < 1) return false;
  const CString category = m_typeGrid.CellText(static_cast<ROWCOL>(m_nCurrentTypeRow), kCategoryColumn);
  if (!TemplateFactors(category, names, values)) return false;
  // Template order decides. If the template lists A, B and C and the grid holds A and C, B is
  // returned.
  for (std::size_t i = 0; i < names.size() && i < values.size(); ++i) {
    if (OtherRowHolds(m_factorGrid, kFactorColumn, names[i].c_str(), 0)) continue;
    name = names[i].c_str();
    value = values[i];
    return true;
  }
  return false;
}

void CEditDerateFileDlg::RenewFactorChoices(ROWCOL nRow) {
  std::vector<std::string> names;
  std::vector<double> values;
  if (m_nCurrentTypeRow < 1) return;
  const CString category = m_typeGrid.CellText(static_cast<ROWCOL>(m_nCurrentTypeRow), kCategoryColumn);
  if (!TemplateFactors(category, names, values)) return;
  CString choices;
  for (const std::string& name : names) {
    // The row's own factor stays in its list. With A in row 1 and C in row 2 of A, B and C, row 1
    // gets "A\nB\n".
    if (!OtherRowHolds(m_factorGrid, kFactorColumn, name.c_str(), nRow)) choices += (name + "\n").c_str();
  }
  m_factorGrid.SetChoices(nRow, kFactorColumn, choices);
}

void CEditDerateFileDlg::AddGridRow(CDerateGridWnd& grid) {
  if (&grid == &m_typeGrid) {
    const int row = grid.AddRows(1);
    // The whole category column gets the list again, since the new row has no choices yet.
    grid.SetChoices(0, kCategoryColumn, m_strCategoryList);
    // The new row becomes current even where the current cell already was
    // (the instructions row of an empty grid).
    grid.ResetCurrentCell();
    grid.SetCurrentCell(static_cast<ROWCOL>(row), kNameColumn);
    return;
  }
  const ROWCOL typeRow = static_cast<ROWCOL>(std::max(m_nCurrentTypeRow, 0));
  // A factor needs a current type, and that type must have a name.
  if (m_nCurrentTypeRow < 1 || m_typeGrid.CellText(typeRow, kNameColumn).IsEmpty()) {
    ShowCatalogMessage(kCorvantCatalog, kFactorWithoutName, 0, 0);
    return;
  }
  const CString category = m_typeGrid.CellText(typeRow, kCategoryColumn);
  if (category.IsEmpty()) {
    ShowCatalogMessage(kCorvantCatalog, kFactorWithoutCategory, 0, 0);
    return;
  }
  CString name;
  double value = 1;
  const bool named = FreeTemplateFactor(name, value);
  // With a template but no free factor, no row is added. Without a template, an empty row is
  // added.
  if (m_pTemplate && !named) {
    ShowCatalogMessage(kCorvantCatalog, kEveryFactorPresent, 0, 0);
    return;
  }
  const ROWCOL row = static_cast<ROWCOL>(grid.AddRows(1));
  // The row holds the factor its list shows first, with that factor's
  // standard value: what the row shows is what a save writes.
  if (named) {
    grid.PutCell(row, kFactorColumn, name);
    grid.PutCell(row, kValueColumn, corvant::smoke::FormatDerateValue(value));
    // Only a pre-filled row makes the file unsaved. An empty row writes nothing.
    m_bSaved = false;
  }
  grid.ResetCurrentCell();
  grid.SetCurrentCell(row, kValueColumn);
  // The current cell ends in the factor column, so GridCellEntered renews the new row's choice
  // list.
  grid.SetCurrentCell(row, kFactorColumn);
}

void CEditDerateFileDlg::DeleteGridRows(CDerateGridWnd& grid) {
  if (&grid == &m_typeGrid) {
    // Which rows go is up to DeleteTypes or DeleteFactors. The grid passes no rows.
    DeleteTypes();
  } else {
    DeleteFactors();
  }
}

void CEditDerateFileDlg::SortGrid(CDerateGridWnd& grid, ROWCOL nCol) {
  if (&grid != &m_typeGrid) {
    // Factor rows carry no state beyond their cells, so they are sorted directly.
    grid.SortDataRows(nCol);
    return;
  }
  // The current type is written first, so that its row is found by its name afterwards.
  Commit();
  grid.SortDataRows(nCol);
  // A type without a name was never written; its row cannot be told after the sort.
  if (m_strCurrentType.IsEmpty()) {
    // With no type loaded, row 0, the factor grid shows no type's factors.
    LoadFactors(CString(), 0);
    return;
  }
  for (int i = 1; i <= grid.GetDataRowCount(); ++i) {
    // There is no break, so the last row whose name matches, case ignored, becomes current. If
    // none matches, the old row number stays.
    if (grid.CellText(static_cast<ROWCOL>(i), kNameColumn).CompareNoCase(m_strCurrentType) == 0) m_nCurrentTypeRow = i;
  }
}
