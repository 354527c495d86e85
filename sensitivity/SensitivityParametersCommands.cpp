// The sensitivity parameters view's commands: absolute or relative
// sensitivity, linear or logarithmic bars, Send to Optimizer and Find in
// Design; its context menu, its print header and its text dump.

#include "app/document/CorvantDoc.h"
#include "app/document/OptimizerParametersReceiver.h"
#include "core/print/QXPrintInfo.h"
#include "foundation/types/CheckedFormat.h"
#include "foundation/types/ZWString.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/Menu.h"
#include "sensitivity/SensitivityParametersView.h"
#include "sensitivity/SensitivitySpecificationsView.h"

namespace {

// Menu 260's popup of this view.
constexpr UINT kAnalysisContextMenus = 260;
constexpr int kContextPopup = 3;
// "Sensitivity results for %s %s"
constexpr UINT kResultsForId = 144;

}  // namespace

// ---- Display and bar style ------------------------------------------------------------------

void CSensitivityParametersView::OnDisplayAbsolute() {
  // Type 0 is absolute and 1 is relative. The sensitivity column's text and bar both depend on the
  // type, so the title is changed and the selected results are shown again.
  m_nSensitivityType = 0;
  RetitleColumn(kSensitivityColumn, SensitivityTitleId());
  ShowSelectionResults();
}

void CSensitivityParametersView::OnDisplayRelative() {
  m_nSensitivityType = 1;
  RetitleColumn(kSensitivityColumn, SensitivityTitleId());
  ShowSelectionResults();
}

// Style 0 is linear and 1 is logarithmic. The column values do not depend on the style, so only
// the bars are redrawn, and only in rows whose sensitivity cell has text.
void CSensitivityParametersView::OnBarLinear() {
  m_nGraphStyle = 0;
  RetitleColumn(kBarColumn, BarTitleId());
  RefreshBars();
}

void CSensitivityParametersView::OnBarLog() {
  m_nGraphStyle = 1;
  RetitleColumn(kBarColumn, BarTitleId());
  RefreshBars();
}

// These commands are always enabled; each check mark follows the stored choice.
void CSensitivityParametersView::OnUpdateDisplayAbsolute(CCmdUI* pCmdUI) {
  pCmdUI->Enable(TRUE);
  pCmdUI->SetCheck(m_nSensitivityType == 0);
}

void CSensitivityParametersView::OnUpdateDisplayRelative(CCmdUI* pCmdUI) {
  pCmdUI->Enable(TRUE);
  pCmdUI->SetCheck(m_nSensitivityType == 1);
}

void CSensitivityParametersView::OnUpdateBarLinear(CCmdUI* pCmdUI) {
  pCmdUI->Enable(TRUE);
  pCmdUI->SetCheck(m_nGraphStyle == 0);
}

void CSensitivityParametersView::OnUpdateBarLog(CCmdUI* pCmdUI) {
  pCmdUI->Enable(TRUE);
  pCmdUI->SetCheck(m_nGraphStyle == 1);
}

// ---- Send to Optimizer and Find in Design ----------------------------------------------------

void CSensitivityParametersView::OnUpdateSendToOptimizer(CCmdUI* pCmdUI) {
  // Enabled only once the grid is set up (GetParam) and at least one row is selected.
  pCmdUI->Enable(GetParam() && !GetSelectedRowList(FALSE, TRUE).empty());
}

// The optimizer frame is shown first if it is hidden, then its parameters receiver is looked up.
// Selected rows that are header rows or lie beyond the data rows are skipped. Each remaining row
// gives a parameter with the component and parameter names read from its cells.
void CSensitivityParametersView::OnSendToOptimizer() {
  if (!GetParam()) return;
  const std::vector<ROWCOL> rows = GetSelectedRowList(FALSE, TRUE);
  CCorvantDoc* document = Document();
  if (rows.empty() || !document) return;
  if (!document->IsOptimizerFrameVisible()) document->ShowOptimizerFrame(SW_SHOW);
  CQXOptimizerParametersReceiver* receiver = CQXOptimizerParametersReceiver::Find(document, true);
  if (!receiver) return;

  std::vector<CQXOptimizerParams> parameters;
  const int componentCol = FindColumn(kComponentColumn);
  const int parameterCol = FindColumn(kParameterColumn);
  for (ROWCOL row : rows) {
    if (row <= GetHeaderRows() || row > static_cast<ROWCOL>(m_nDataRowCount)) continue;
    CQXOptimizerParams& parameter = parameters.emplace_back();
    if (componentCol >= 0) parameter.SetRefDes(GetValueRowCol(row, static_cast<ROWCOL>(componentCol)));
    if (parameterCol >= 0) parameter.SetParamName(GetValueRowCol(row, static_cast<ROWCOL>(parameterCol)));
  }
  // The design's ranges and values, where the property map has them; a
  // parameter it lacks goes with the record's defaults.
  if (CCorvantManager* manager = Manager(); manager && !parameters.empty()) {
    std::size_t matched = 0;
    for (CQXPropertyMap& entry : manager->LoadPropertyMap()) {
      for (CQXOptimizerParams& parameter : parameters) {
        if (entry.GetRefDes().CompareNoCase(parameter.GetRefDes()) != 0 ||
            entry.GetParamName().CompareNoCase(parameter.GetParamName()) != 0) {
          continue;
        }
        parameter.SetValue(entry.GetOriginalText());
        parameter.SetMax(entry.GetMaxText());
        parameter.SetMin(entry.GetMinText());
        ++matched;
      }
      if (matched >= parameters.size()) break;
    }
  }
  // When every selected row was skipped, an empty list is handed over.
  receiver->AddParameters(parameters);
}

// Looks up the selected rows' components in the design, by the component column.
void CSensitivityParametersView::OnFindInDesign() { FindSelectedInDesign(kComponentColumn); }

// ---- Context menu, printing and the text dump -------------------------------------------------

BOOL CSensitivityParametersView::OnRButtonClickedRowCol(ROWCOL, ROWCOL, UINT, CPoint pt) {
  // The popup is shown only if the menu loads and has that submenu. The click counts as handled
  // either way.
  CMenu menu;
  CMenu* popup = menu.LoadMenu(kAnalysisContextMenus) ? menu.GetSubMenu(kContextPopup) : nullptr;
  if (popup) ShowContextMenu(popup, pt.x, pt.y, 2);
  return TRUE;
}

// Only when the specifications view has exactly one specification selected does a line naming its
// profile and measurement get added. That line goes to the left header of the document's print
// layout before the base class prints the header and footer.
void CSensitivityParametersView::OnPrintHeaderAndFooter(CDC* pDC, CPrintInfo* pInfo) {
  CCorvantDoc* document = Document();
  auto* specifications = document ? dynamic_cast<CSensitivitySpecificationsView*>(document->FindViewOfClass(
                                        RUNTIME_CLASS(CSensitivitySpecificationsView)))
                                  : nullptr;
  std::vector<CQXSensitivitySpecs> selected;
  if (specifications && specifications->GetSelectedSpecs(selected) && selected.size() == 1) {
    CQXPrintInfo& layout = document->GetPrintInfo();
    CStringArray left, centre, right;
    layout.GetHeader(left, centre, right);
    // The format takes two strings: the profile's name, then the specification's name.
    left.Add(corvant::core::FormatChecked(CZWString(kResultsForId).str(), selected[0].GetProfileName(),
                                          selected[0].GetName())
                 .c_str());
    layout.SetHeader(left, centre, right);
  }
  CQXGridView::OnPrintHeaderAndFooter(pDC, pInfo);
}

void CSensitivityParametersView::DumpText(CDumpContext* pDC) {
  // Dumps from the first column after the header columns up to the column count minus one, so the
  // last column is left out. A grid with no columns gives an end of 0.
  DumpColumns(pDC, GetHeaderCols() + 1, GetColCount() > 0 ? GetColCount() - 1 : 0);
}
