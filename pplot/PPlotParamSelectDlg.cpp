/*
 * Shows a modal grid of property-map entries in which the user gives each parameter a sweep kind
 * and sweep values. The constructor copies and sorts the caller's entries. OnInitDialog subclasses
 * the grid, and FillGrid writes one row per entry with the kind column as a drop-down. OnOK
 * matches each row that has sweep values back to its entry by component and parameter, marks it
 * selected, copies the kind and values, then writes the whole list back to the caller. Cancelling
 * never touches the caller's vector.
 */
#include "pplot/PPlotParamSelectDlg.h"

#include <algorithm>
#include <utility>

#include "app/commands/HelpLibrary.h"
#include "foundation/types/ZWString.h"
#include "platform/grid/GXComboBoxWnd.h"
#include "platform/grid/GXGridParam.h"
#include "platform/mfc/AfxMessageBox.h"
#include "platform/mfc/FrameworkIds.h"
#include "pplot/PPlotShared.h"

IMPLEMENT_DYNAMIC(CPPlotParamSelectDlg, CDialog)

BEGIN_MESSAGE_MAP(CPPlotParamSelectDlg, CDialog)
  ON_BN_CLICKED(ID_HELP, OnHelp)
  ON_BN_CLICKED(IDHELP, OnHelp)
END_MESSAGE_MAP()

namespace {
constexpr const char* kKindChoices = "Discrete\nLinear\nLogarithmicDec\nLogarithmicOct";
constexpr const char* kHeaders[] = {"", "Component", "Parameter", "Sweep Type", "Original Value", "Sweep Values"};
}  // namespace

CPPlotParamSelectDlg::CPPlotParamSelectDlg(std::vector<CQXPropertyMap>* pEntries, int nMode, CWnd* pParent)
    : CDialog(kTemplateId, pParent), m_pCallerEntries(pEntries), m_nMode(nMode) {
  // A null pointer leaves m_entries empty, so OnInitDialog shows the empty-map message and OnOK
  // writes nothing back.
  if (m_pCallerEntries) m_entries = *m_pCallerEntries;
  SortEntries(m_entries);
}

void CPPlotParamSelectDlg::SortEntries(std::vector<CQXPropertyMap>& entries) {
  // An exchange sort over all pairs, as the list has always been ordered.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    for (std::size_t j = i + 1; j < entries.size(); ++j) {
      const CString& ci = entries[i].GetRefDes();
      const CString& cj = entries[j].GetRefDes();
      // A swap happens whenever the later entry sorts above the earlier one, which puts larger
      // names first. Identical component names fall back to the parameter names, compared without
      // case. Components that are equal only when case is ignored are neither swapped nor ordered
      // by parameter.
      const bool swap = ci == cj ? entries[i].GetParamName().CompareNoCase(entries[j].GetParamName()) < 0
                                 : ci.CompareNoCase(cj) < 0;
      if (swap) std::swap(entries[i], entries[j]);
    }
  }
}

void CPPlotParamSelectDlg::DoDataExchange(CDataExchange* pDX) { CDialog::DoDataExchange(pDX); }

BOOL CPPlotParamSelectDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Initialize runs only when the grid control was found on the template; FillGrid checks GetParam
  // for the same reason.
  if (m_grid.SubclassDlgItem(kGridId, this)) m_grid.Initialize();
  if (m_entries.empty()) {
    AfxMessageBox(CZWString(kEmptyPropertyMapText));
    // After the message the dialog still opens, with an initialized but empty grid.
    return TRUE;
  }
  FillGrid();
  return TRUE;
}

void CPPlotParamSelectDlg::FillGrid() {
  if (!m_grid.GetParam()) return;
  // Undo is switched off while filling, so the fill itself can't be undone, and it is restored to
  // its previous setting at the end.
  const BOOL undo = m_grid.GetParam()->EnableUndo(FALSE);
  const ROWCOL rows = static_cast<ROWCOL>(m_entries.size());
  m_grid.SetRowCount(rows);
  m_grid.SetColCount(CParamGridWnd::kColumnCount);
  // Header titles come from kHeaders by column number; entry 0 is never read because the loop
  // starts at column 1.
  for (ROWCOL col = 1; col <= CParamGridWnd::kColumnCount; ++col) m_grid.SetValueRange(CGXRange(0, col), kHeaders[col]);
  m_grid.SetStyleRange(CGXRange(1, CParamGridWnd::kKindCol, rows, CParamGridWnd::kKindCol),
                       CGXStyle()
                           .SetControl(CParamGridWnd::kKindControl)
                           .SetChoiceList(kKindChoices)
                           .SetHorizontalAlignment(DT_LEFT));
  CRect client;
  m_grid.GetClientRect(&client);
  // Widths are in fifths of the client width. For 1000 pixels the row header gets 50 and component
  // and parameter get 150 each. A kind that fits its share gets 150 and the values get 500, which
  // adds up to the full 1000.
  const int unit = client.Width() / 5;
  const int share = static_cast<int>(0.75 * unit);
  m_grid.SetColWidth(0, 0, unit / 4);
  for (ROWCOL col : {CParamGridWnd::kComponentCol, CParamGridWnd::kParameterCol}) m_grid.SetColWidth(col, col, share);
  // Every kind shows whole, whichever the user picks; the sweep values give
  // up what that takes beyond the kind's share.
  int kindWidth = share;
  for (const CString& kind : CGXComboBoxWnd::Choices(kKindChoices)) {
    kindWidth = std::max(kindWidth, m_grid.FittedColWidth(1, CParamGridWnd::kKindCol, kind));
  }
  m_grid.SetColWidth(CParamGridWnd::kKindCol, CParamGridWnd::kKindCol, kindWidth);
  // The original value is written into each row, but its column has zero width, so it is hidden.
  m_grid.SetColWidth(CParamGridWnd::kOriginalCol, CParamGridWnd::kOriginalCol, 0);
  m_grid.SetColWidth(CParamGridWnd::kValuesCol, CParamGridWnd::kValuesCol,
                     std::max(unit, static_cast<int>(2.5 * unit) - (kindWidth - share)));
  std::vector<int> kinds;
  for (const CQXPropertyMap& entry : m_entries) kinds.push_back(entry.GetKind());
  // Part kinds go to the grid in entry order, which matches row order because the rows are filled
  // from the same vector.
  m_grid.SetPartKinds(std::move(kinds));
  for (ROWCOL row = 1; row <= rows; ++row) {
    CQXPropertyMap& entry = m_entries[row - 1];
    m_grid.SetValueRange(CGXRange(row, CParamGridWnd::kComponentCol), entry.GetRefDes());
    m_grid.SetValueRange(CGXRange(row, CParamGridWnd::kParameterCol), entry.GetParamName());
    m_grid.SetValueRange(CGXRange(row, CParamGridWnd::kKindCol), entry.GetSweepTypeText());
    m_grid.SetValueRange(CGXRange(row, CParamGridWnd::kOriginalCol), entry.GetOriginalText());
    m_grid.SetValueRange(CGXRange(row, CParamGridWnd::kValuesCol), entry.GetSweepValuesText());
  }
  for (ROWCOL col : {CParamGridWnd::kComponentCol, CParamGridWnd::kParameterCol, CParamGridWnd::kOriginalCol,
                     CParamGridWnd::kValuesCol}) {
    // These four columns are read-only for rows 1 to rows; the kind column keeps its drop-down.
    m_grid.SetStyleRange(CGXRange(1, col, rows, col), CGXStyle().SetReadOnly(TRUE));
  }
  m_grid.GetParam()->EnableUndo(undo);
}

void CPPlotParamSelectDlg::OnOK() {
  // The count starts over on each OK, so it counts only the matches made in this pass.
  m_nTaken = 0;
  if (m_grid.GetParam()) {
    for (ROWCOL row = 1; row <= m_grid.GetRowCount(); ++row) {
      const CString values = m_grid.GetValueRowCol(row, CParamGridWnd::kValuesCol);
      // Rows with no sweep values are skipped, and their entries stay as they were copied,
      // selected or not.
      if (values.IsEmpty()) continue;
      const CString component = m_grid.GetValueRowCol(row, CParamGridWnd::kComponentCol);
      const CString parameter = m_grid.GetValueRowCol(row, CParamGridWnd::kParameterCol);
      for (CQXPropertyMap& entry : m_entries) {
        // The first entry that matches both names without regard to case takes the row; the break
        // keeps later duplicates from taking it too.
        if (entry.GetRefDes().CompareNoCase(component) != 0 || entry.GetParamName().CompareNoCase(parameter) != 0) {
          continue;
        }
        entry.SetSelected(1);
        entry.SetSweepTypeText(m_grid.GetValueRowCol(row, CParamGridWnd::kKindCol).GetString());
        entry.SetSweepValuesText(values.GetString());
        ++m_nTaken;
        break;
      }
    }
  }
  // The list is copied back only here, so Cancel leaves the caller's vector untouched.
  if (m_pCallerEntries) *m_pCallerEntries = m_entries;
  CDialog::OnOK();
}

// The dialog's own page: the parameter grid's topic would describe the
// window's grid instead.
void CPPlotParamSelectDlg::OnHelp() { corvant::app::ShowDialogHelp(*this); }
