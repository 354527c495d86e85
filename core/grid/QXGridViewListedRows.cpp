// The rows of an analysis grid that names each of its rows once: the texts
// typed, picked or edited into a cell that names the row are refused when
// they make the row name what another row names. A profile whose list named
// one entry twice would not open again, so the user hears of it at the
// cell, not when the save is refused.

#include <string>

#include "core/grid/QXGridView.h"
#include "foundation/types/ListedName.h"
#include "foundation/types/ZWString.h"
#include "platform/grid/GXControl.h"
#include "platform/mfc/AfxMessageBox.h"
#include "platform/win32/ElidedText.h"
#include "platform/win32/WinUser.h"

namespace {

// "%s is listed already, in the row of %s, so it was not taken: ..."
constexpr UINT kListedRowId = 3944;

std::string KeyOf(const CString& first, const CString& second) {
  return corvant::ComparedName(corvant::JoinedName(first.str(), second.str()));
}

// A row as the message names it, as a paste names the rows it leaves out.
std::string ShownRowName(const CString& first, const CString& second) {
  return corvant::platform::EchoedText((CString(first).Trim() + " " + CString(second).Trim()).Trim().str());
}

}  // namespace

void CQXGridView::SetRowNameColumnIds(int nFirstId, int nSecondId) {
  m_nFirstNameColumnId = nFirstId;
  m_nSecondNameColumnId = nSecondId;
}

ROWCOL CQXGridView::FindNamedRow(const CString& first, const CString& second, ROWCOL nSkipRow) {
  const int firstCol = FindColumn(m_nFirstNameColumnId);
  const int secondCol = FindColumn(m_nSecondNameColumnId);
  const std::string wanted = KeyOf(first, second);
  if (firstCol < 0 || secondCol < 0 || wanted.empty() || !GetParam()) return 0;
  for (ROWCOL row = 1; row <= static_cast<ROWCOL>(m_nDataRowCount); ++row) {
    if (row == nSkipRow) continue;
    if (KeyOf(GetValueRowCol(row, static_cast<ROWCOL>(firstCol)), GetValueRowCol(row, static_cast<ROWCOL>(secondCol))) ==
        wanted) {
      return row;
    }
  }
  return 0;
}

bool CQXGridView::RefusesListedRowName(ROWCOL nRow, ROWCOL nCol) {
  const int firstCol = FindColumn(m_nFirstNameColumnId);
  const int secondCol = FindColumn(m_nSecondNameColumnId);
  const bool firstEdit = firstCol >= 0 && nCol == static_cast<ROWCOL>(firstCol);
  if (!firstEdit && (secondCol < 0 || nCol != static_cast<ROWCOL>(secondCol))) return false;
  CGXControl* control = GetCurrentCellControl();
  CString text;
  // An emptied cell is the required cell's to refuse.
  if (!control || !control->GetCurrentText(text) || CString(text).Trim().IsEmpty()) return false;
  const CString first = firstEdit ? text : GetValueRowCol(nRow, static_cast<ROWCOL>(firstCol));
  const CString second = firstEdit ? GetValueRowCol(nRow, static_cast<ROWCOL>(secondCol)) : text;
  return RefusesListedName(first, second, nRow);
}

bool CQXGridView::RefusesListedName(const CString& first, const CString& second, ROWCOL nSkipRow) {
  const ROWCOL listed = FindNamedRow(first, second, nSkipRow);
  if (listed == 0) return false;
  const auto firstCol = static_cast<ROWCOL>(FindColumn(m_nFirstNameColumnId));
  const auto secondCol = static_cast<ROWCOL>(FindColumn(m_nSecondNameColumnId));
  CString message;
  message.Format(CZWString(kListedRowId).GetString(), ShownRowName(first, second).c_str(),
                 ShownRowName(GetValueRowCol(listed, firstCol), GetValueRowCol(listed, secondCol))
                     .c_str());
  AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
  return true;
}

BOOL CQXGridView::OnValidateCell(ROWCOL nRow, ROWCOL nCol) {
  if (RefusesListedRowName(nRow, nCol)) return FALSE;
  return CZWGridView::OnValidateCell(nRow, nCol);
}
