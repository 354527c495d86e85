// Cut, Copy and Paste of whole rows in the analysis grids that take rows.
// Copied rows go on the clipboard as text under a line of the grid's
// column titles, so that a paste can tell rows of a grid of this kind from
// anything else on the clipboard (another grid's rows, a cell, text from
// elsewhere). A paste never writes over a row: the rows come in as new rows
// of their own, each with the settings it was copied with and empty
// results, which the next run fills; a number cell is left empty, and the
// text named, where the clipboard holds a text it cannot read as a number,
// as a number cell refuses such a typed text. A row without a cell it
// needs (its measurement, a weight, a number such a cell refused) is not
// pasted, as Delete does not empty such a cell, and is named. A row is
// checked against the open design as a typed one is: one copied from
// another design, whose profile or part value this design has not, is not
// pasted, and is named.
// It goes through the row clipboard and the grid's own paste, as Send To
// does, so that a grid that refuses a repeated measurement refuses a pasted
// one too.

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "core/cells/NumberCellText.h"
#include "core/cells/ZWEditDoubleControl.h"
#include "core/document/QXManagerServices.h"
#include "core/grid/QXClipboardData.h"
#include "core/grid/QXGridView.h"
#include "foundation/types/ZWString.h"
#include "platform/grid/GXComboBoxWnd.h"
#include "platform/grid/GridClipboard.h"
#include "platform/mfc/AfxMessageBox.h"
#include "platform/mfc/Document.h"
#include "platform/win32/WinUser.h"

namespace {

// "Only whole rows of this grid can be pasted here ..."
constexpr UINT kNoRowsMessage = 3975;
// "The rows on the clipboard belong to another grid ...", and the same with
// the word on Send To, for measurements from another analysis's grid.
constexpr UINT kOtherGridMessage = 3976;
constexpr UINT kOtherGridMeasurementsMessage = 3988;
// The title of the grids' measurement columns.
constexpr UINT kMeasurementTitleId = 3712;
// "A row on the clipboard has another number of cells than ..."
constexpr UINT kCellCountMessage = 3977;
// "Every row on the clipboard is already in this grid ..."
constexpr UINT kAllListedMessage = 3978;
// "The pasted rows were entered without %s, which ..."
constexpr UINT kUnreadableNumbersMessage = 3981;
// "Rows of another design were not pasted: %s."
constexpr UINT kOtherDesignMessage = 3985;
// "%s (this design has no such simulation profile)"
constexpr UINT kNoSuchProfileText = 3986;
// "%s %s (this design has no such part value)"
constexpr UINT kNoSuchValueText = 3987;
// The title of the grids' profile columns.
constexpr UINT kProfileTitleId = 3711;
// "Rows that are in this grid already were not pasted: %s."
constexpr UINT kListedRowsMessage = 3992;
// "row %d of those copied": a dropped row the grid has no name for.
constexpr UINT kCopiedRowText = 3993;
// "Rows without a cell their row needs were not pasted: %s."
constexpr UINT kLackingRowsMessage = 3995;
// "%s (no %s)": a row and the cell it lacks.
constexpr UINT kLackedCellText = 3997;
// "%s (%s %s is not a number)": a row, and a number cell it needs with
// the text that cell refused.
constexpr UINT kUnreadableNeededText = 3998;

}  // namespace

bool CQXGridView::TakesPastedRows() { return false; }

bool CQXGridView::RefusesNumberText(ROWCOL nRow, ROWCOL nCol, const CString& text) {
  // A cell the user cannot edit holds what the program put there (a
  // design's value), which no typing rule judges.
  if (IsReadOnlyStyleRowCol(nRow, nCol)) return false;
  CGXControl* control = GetControl(nRow, nCol);
  return control && control->IsKindOf(CZWEditDoubleControl::GetControlClass()) &&
         !corvant::core::NumberRefusal(text, CZWEditDoubleControl::TermsOf(LookupStyleRowCol(nRow, nCol))).IsEmpty();
}

void CQXGridView::AfterRowsPasted(ROWCOL, ROWCOL) { SaveGridData(); }

void CQXGridView::SetDesignValueColumnIds(int nComponentId, int nParameterId) {
  m_nComponentColumnId = nComponentId;
  m_nParameterColumnId = nParameterId;
}

std::vector<CString> CQXGridView::PastedRowProblems(ROWCOL nFirst, ROWCOL nLast) {
  std::vector<CString> problems(nLast >= nFirst ? nLast - nFirst + 1 : 0);
  ROWCOL profileCol = 0;
  for (ROWCOL col = GetHeaderCols() + 1; col <= GetColCount(); ++col) {
    if (ColumnTitle(col) == CZWString(kProfileTitleId)) profileCol = col;
  }
  const std::vector<CString> profiles = CGXComboBoxWnd::Choices(m_strProfileChoices);
  for (ROWCOL row = nFirst; profileCol != 0 && !profiles.empty() && row <= nLast; ++row) {
    const CString profile = CString(GetValueRowCol(row, profileCol)).Trim();
    const bool known = profile.IsEmpty() || std::any_of(profiles.begin(), profiles.end(), [&](const CString& choice) {
                         return choice.CompareNoCase(profile) == 0;
                       });
    if (!known) problems[row - nFirst].Format(CZWString(kNoSuchProfileText).GetString(), profile.GetString());
  }
  CQXManagerServices* manager = GetManager();
  const int componentCol = FindColumn(m_nComponentColumnId);
  const int parameterCol = FindColumn(m_nParameterColumnId);
  if (!manager || componentCol < 1 || parameterCol < 1) return problems;
  std::vector<std::pair<CString, CString>> values;
  for (ROWCOL row = nFirst; row <= nLast; ++row) {
    values.emplace_back(GetValueRowCol(row, static_cast<ROWCOL>(componentCol)),
                        GetValueRowCol(row, static_cast<ROWCOL>(parameterCol)));
  }
  const std::vector<bool> has = manager->HasDesignValues(values);
  for (std::size_t i = 0; i < values.size() && i < has.size(); ++i) {
    if (has[i] || !problems[i].IsEmpty()) continue;
    problems[i].Format(CZWString(kNoSuchValueText).GetString(), values[i].first.GetString(),
                       values[i].second.GetString());
  }
  return problems;
}

bool CQXGridView::IsResultColumn(ROWCOL nCol) {
  if (static_cast<int>(nCol) == FindStatusTipColumn()) return true;
  for (int i = 0; GetReadOnlyColumnId(i) >= 1; ++i) {
    if (IsColumnOf(static_cast<UINT>(GetReadOnlyColumnId(i)), nCol)) return true;
  }
  return false;
}

BOOL CQXGridView::Copy() {
  if (!TakesPastedRows() || !GetParam()) return CZWGridView::Copy();
  const std::vector<ROWCOL> rows = SelectedDataRows(TRUE);
  if (rows.empty()) return CZWGridView::Copy();
  if (!TransferCurrentCell()) return FALSE;
  const ROWCOL firstCol = GetHeaderCols() + 1;
  corvant::grid::TextTable table;
  std::vector<std::string> titles;
  for (ROWCOL col = firstCol; col <= GetColCount(); ++col) titles.push_back(ColumnTitle(col).str());
  table.push_back(std::move(titles));
  for (ROWCOL row : rows) {
    std::vector<std::string> cells;
    for (ROWCOL col = firstCol; col <= GetColCount(); ++col) cells.push_back(GetValueRowCol(row, col).str());
    table.push_back(std::move(cells));
  }
  return corvant::grid::SetClipboardText(corvant::grid::FormatClipboardText(table));
}

BOOL CQXGridView::CanPaste() {
  if (!TakesPastedRows()) return CZWGridView::CanPaste();
  // Rows go in at the end when no row is current, so an empty grid takes them too.
  return GetParam() && !IsReadOnly() && corvant::grid::HasClipboardText();
}

UINT CQXGridView::LoadPastedRows(const std::string& text, std::vector<std::vector<std::string>>& aRows,
                                 std::vector<ROWCOL>& aColumns) {
  corvant::grid::TextTable table = corvant::grid::ParseClipboardText(text);
  if (table.size() < 2) return kNoRowsMessage;
  std::vector<std::string> own;
  std::vector<ROWCOL> ownCols;
  for (ROWCOL col = GetHeaderCols() + 1; col <= GetColCount(); ++col) {
    own.push_back(ColumnTitle(col).str());
    ownCols.push_back(col);
  }
  // The title line must name this grid's columns, each once, in any order
  // (the user may have dragged columns since the copy).
  const std::vector<std::string>& titles = table.front();
  std::vector<std::string> ownSorted = own;
  std::vector<std::string> given = titles;
  std::sort(ownSorted.begin(), ownSorted.end());
  std::sort(given.begin(), given.end());
  if (given != ownSorted) {
    const bool anyOwn = std::any_of(titles.begin(), titles.end(), [&](const std::string& title) {
      return !title.empty() && std::binary_search(ownSorted.begin(), ownSorted.end(), title);
    });
    if (!anyOwn) return kNoRowsMessage;
    // Send To is spoken of only to one pasting measurements where it takes them.
    const std::string measurement = CZWString(kMeasurementTitleId).str();
    const bool measurements = std::find(titles.begin(), titles.end(), measurement) != titles.end() &&
                              std::binary_search(ownSorted.begin(), ownSorted.end(), measurement);
    return measurements ? kOtherGridMeasurementsMessage : kOtherGridMessage;
  }
  for (std::size_t i = 1; i < table.size(); ++i) {
    if (table[i].size() != titles.size()) return kCellCountMessage;
  }
  // Each clipboard column's grid column: by title, and the untitled ones
  // (check boxes under an icon, the extra column) in their order.
  aColumns.clear();
  std::vector<bool> taken(own.size(), false);
  for (const std::string& title : titles) {
    std::size_t k = 0;
    while (own[k] != title || taken[k]) ++k;
    taken[k] = true;
    aColumns.push_back(ownCols[k]);
  }
  aRows.assign(table.begin() + 1, table.end());
  // The row clipboard serves the grid's own checks and paste, as for Send
  // To; each row carries its place on the clipboard under a title that no
  // column bears, so that the rows a grid drops can be told.
  CQXClipboardData& clipboard = CQXClipboardData::Instance();
  clipboard.Clear();
  for (std::size_t i = 0; i < aRows.size(); ++i) {
    const UINT row = static_cast<UINT>(i);
    clipboard.Add(row, kSourceRowTitle, CString(std::to_string(i)));
    for (std::size_t j = 0; j < titles.size(); ++j) {
      if (titles[j].empty() || IsResultColumn(aColumns[j])) continue;
      clipboard.Add(row, CString(titles[j]), CString(aRows[i][j]));
    }
  }
  clipboard.SetCopiedRowCount(static_cast<int>(aRows.size()));
  return 0;
}

std::vector<std::size_t> CQXGridView::KeepUnlistedCopiedRows(CDWordArray& aRows, std::string& listed) {
  CQXClipboardData& clipboard = CQXClipboardData::Instance();
  const std::size_t copied = static_cast<std::size_t>(std::max(clipboard.GetCopiedRowCount(), 0));
  m_droppedRowNames.clear();
  RemoveDuplicateClipboardRows(aRows);
  std::vector<std::size_t> sources;
  for (int i = 0; i < clipboard.GetCopiedRowCount(); ++i) {
    const CString place = clipboard.GetValue(static_cast<UINT>(i), kSourceRowTitle);
    const std::size_t source = std::strtoul(place.GetString(), nullptr, 10);
    if (source < copied) sources.push_back(source);
  }
  // The rows left out are named, in the order they were copied.
  for (std::size_t source = 0; source < copied; ++source) {
    if (std::find(sources.begin(), sources.end(), source) != sources.end()) continue;
    const auto named = m_droppedRowNames.find(std::to_string(source));
    CString name;
    if (named != m_droppedRowNames.end() && !named->second.empty()) {
      name = named->second.c_str();
    } else {
      name.Format(CZWString(kCopiedRowText).GetString(), static_cast<int>(source + 1));
    }
    listed += (listed.empty() ? "" : ", ") + name.str();
  }
  m_droppedRowNames.clear();
  return sources;
}

void CQXGridView::DropRowsLackingCells(ROWCOL nFirst, const std::vector<std::size_t>& sources,
                                       const std::vector<std::pair<CString, CString>>& refused, std::string& lacking) {
  if (!GetParam() || nFirst < 1) return;
  BulkChange change(*this, true);
  std::vector<std::string> named;
  for (ROWCOL row = static_cast<ROWCOL>(m_nDataRowCount); row >= nFirst; --row) {
    const std::size_t i = row - nFirst;
    if (i >= sources.size()) continue;
    const bool numberRefused = i < refused.size() && !refused[i].first.IsEmpty();
    const ROWCOL empty = numberRefused ? 0 : FirstEmptyRequiredCell(row);
    if (!numberRefused && empty == 0) continue;
    CString why;
    if (numberRefused) {
      why.Format(CZWString(kUnreadableNeededText).GetString(), IncomingRowName(row, sources[i]).GetString(),
                 refused[i].first.GetString(), refused[i].second.GetString());
    } else {
      why.Format(CZWString(kLackedCellText).GetString(), IncomingRowName(row, sources[i]).GetString(),
                 ColumnTitle(empty).GetString());
    }
    named.insert(named.begin(), why.str());
    RemoveRows(row, row, GX_NOREDRAW);
    SetDataRowCount(m_nDataRowCount - 1);
  }
  for (const std::string& name : named) lacking += (lacking.empty() ? "" : ", ") + name;
}

bool CQXGridView::RefuseRowsLackingCells(ROWCOL nFirst, UINT nMessageId) {
  if (!GetParam() || nFirst < 1 || nFirst > static_cast<ROWCOL>(m_nDataRowCount)) return false;
  std::vector<std::size_t> sources(static_cast<std::size_t>(m_nDataRowCount) - nFirst + 1);
  for (std::size_t i = 0; i < sources.size(); ++i) sources[i] = i;
  std::string lacking;
  DropRowsLackingCells(nFirst, sources, {}, lacking);
  if (lacking.empty()) return false;
  CString message;
  message.Format(CZWString(nMessageId).GetString(), lacking.c_str());
  AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
  return true;
}

CString CQXGridView::IncomingRowName(ROWCOL nRow, std::size_t source) {
  CString name;
  int needed = 0;
  for (ROWCOL col = GetHeaderCols() + 1; col <= GetColCount() && needed < 2; ++col) {
    if (!IsRequiredCell(nRow, col)) continue;
    ++needed;
    const CString text = CString(GetValueRowCol(nRow, col)).Trim();
    if (!text.IsEmpty()) name += (name.IsEmpty() ? "" : " ") + text;
  }
  if (name.IsEmpty()) name.Format(CZWString(kCopiedRowText).GetString(), static_cast<int>(source + 1));
  return name;
}

ROWCOL CQXGridView::InsertPastedRows(ROWCOL nBefore, const std::vector<std::vector<std::string>>& aRows,
                                     const std::vector<ROWCOL>& aColumns, std::string& unreadable,
                                     std::string& lacking, std::string& otherDesign, std::string& listed) {
  CDWordArray rows;
  if (!GetPasteTargetRows(rows)) return 0;
  const std::vector<std::size_t> sources = KeepUnlistedCopiedRows(rows, listed);
  if (sources.empty() || !PasteRowsAtEnd(rows)) return 0;
  BulkChange change(*this, true);
  const BOOL lock = GetParam()->SetLockReadOnly(FALSE);
  // The grid's paste gives a row arriving from another analysis its
  // defaults (switched on, a goal of weight 1, ...); a row pasted here
  // keeps every setting it was copied with, untitled columns too, but for
  // a text its number cell cannot read (a spreadsheet's "40%"), which
  // would stand for another number than the one meant. A row cannot be
  // without such a number where it needs one: of each row, the first
  // needed number cell whose text was refused, its title and the text.
  std::vector<std::pair<CString, CString>> refused(sources.size());
  for (std::size_t i = 0; i < sources.size() && i < static_cast<std::size_t>(rows.GetSize()); ++i) {
    const ROWCOL row = rows[static_cast<INT_PTR>(i)];
    const std::vector<std::string>& cells = aRows[sources[i]];
    for (std::size_t j = 0; j < aColumns.size(); ++j) {
      if (IsResultColumn(aColumns[j])) continue;
      CString text(cells[j]);
      if (RefusesNumberText(row, aColumns[j], text)) {
        if (!IsRequiredCell(row, aColumns[j])) {
          unreadable += (unreadable.empty() ? "" : ", ") + cells[j] + " (" + ColumnTitle(aColumns[j]).str() + ")";
        } else if (refused[i].first.IsEmpty()) {
          refused[i] = {ColumnTitle(aColumns[j]), CString(text).Trim()};
        }
        text.Empty();
      }
      SetValueRange(CGXRange(row, aColumns[j]), text);
    }
  }
  const ROWCOL firstNew = static_cast<ROWCOL>(m_nDataRowCount) - static_cast<ROWCOL>(sources.size()) + 1;
  DropRowsLackingCells(firstNew, sources, refused, lacking);
  // A row copied from another design is checked against this one, as a
  // typed row is: one this design cannot run goes again, named.
  const std::vector<CString> problems = PastedRowProblems(firstNew, static_cast<ROWCOL>(m_nDataRowCount));
  for (ROWCOL row = static_cast<ROWCOL>(m_nDataRowCount); row >= firstNew; --row) {
    const CString& problem = problems[row - firstNew];
    if (problem.IsEmpty()) continue;
    otherDesign = problem.str() + (otherDesign.empty() ? "" : "; ") + otherDesign;
    RemoveRows(row, row, GX_NOREDRAW);
    SetDataRowCount(m_nDataRowCount - 1);
  }
  const ROWCOL last = static_cast<ROWCOL>(m_nDataRowCount);
  ROWCOL first = last < firstNew ? 0 : firstNew;
  if (first != 0 && nBefore >= 1 && nBefore < first && MoveRows(first, last, nBefore, GX_NOREDRAW)) first = nBefore;
  GetParam()->SetLockReadOnly(lock);
  return first;
}

BOOL CQXGridView::Paste() {
  if (!TakesPastedRows()) return CZWGridView::Paste();
  if (!CanPaste() || !TransferCurrentCell()) return FALSE;
  std::vector<std::vector<std::string>> pasted;
  std::vector<ROWCOL> columns;
  const UINT refusal = LoadPastedRows(corvant::grid::GetClipboardText(), pasted, columns);
  if (refusal != 0) {
    AfxMessageBox(refusal, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  const std::vector<ROWCOL> selected = SelectedDataRows();
  const ROWCOL before = selected.empty() ? 0 : selected.front();
  const int rowsBefore = m_nDataRowCount;
  const BOOL wasModified = GetDocument() && GetDocument()->IsModified();
  std::string unreadable;
  std::string lacking;
  std::string otherDesign;
  std::string listed;
  const ROWCOL first = InsertPastedRows(before, pasted, columns, unreadable, lacking, otherDesign, listed);
  if (!lacking.empty()) {
    CString message;
    message.Format(CZWString(kLackingRowsMessage).GetString(), lacking.c_str());
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
  }
  if (!otherDesign.empty()) {
    CString message;
    message.Format(CZWString(kOtherDesignMessage).GetString(), otherDesign.c_str());
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
  }
  if (first == 0) {
    // Rows that came in and went again changed nothing.
    if (!otherDesign.empty() || !lacking.empty()) SetModified(wasModified);
    else AfxMessageBox(kAllListedMessage, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  const ROWCOL last = first + static_cast<ROWCOL>(m_nDataRowCount - rowsBefore) - 1;
  SetModified(TRUE);
  AfterRowsPasted(first, last);
  // The pasted rows show selected, the first of them current.
  ClearSelection(FALSE);
  SetCurrentCell(first, GetHeaderCols() + 1);
  SelectRange(CGXRange().SetRows(first, last));
  InvalidateGrid(GX_INVALIDATE);
  if (!listed.empty()) {
    CString message;
    message.Format(CZWString(kListedRowsMessage).GetString(), listed.c_str());
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
  }
  if (!unreadable.empty()) {
    CString message;
    message.Format(CZWString(kUnreadableNumbersMessage).GetString(), unreadable.c_str());
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
  }
  return TRUE;
}
