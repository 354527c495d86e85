// How parameters come into the parameters grid: from other windows as
// records, from the automation request as names, and from the design's
// property map through its dialog.

#include <utility>

#include "app/manager/CorvantManager.h"
#include "app/run/WaitCursor.h"
#include "optimizer/OptimizerParametersView.h"
#include "optimizer/OptimizerShared.h"
#include "optimizer/ParameterListRequest.h"
#include "optimizer/PropertyMapDlg.h"
#include "platform/mfc/Document.h"

using namespace corvant::optimizer;

namespace {

// "Parameters without a cell their row needs were not added: %s. ..."
constexpr UINT kLackingParametersMessage = 4021;

// An enabled parameter of the entry, with its values and part kind.
CQXOptimizerParams ParameterOf(CQXPropertyMap& entry) {
  CQXOptimizerParams record;
  record.SetState(true);
  record.SetRefDes(entry.GetRefDes().GetString());
  record.SetParamName(entry.GetParamName().GetString());
  record.SetValue(entry.GetOriginalText().GetString());
  record.SetMin(entry.GetMinText().GetString());
  record.SetMax(entry.GetMaxText().GetString());
  record.SetPropertyKind(entry.GetKind());
  return record;
}

}  // namespace

// The receiver's call has no outcome to return, so whether anything changed is dropped here.
void COptimizerParametersView::AddParameters(const std::vector<CQXOptimizerParams>& parameters) {
  AddParameterRecords(parameters);
}

void COptimizerParametersView::AddParametersFromList(const char* text) { AddParameterNames(text); }

// A parameter already listed under that component and parameter (case ignored) takes its row back;
// any other gets a single new row at the end, e.g. with 7 rows a new one becomes row 8 and
// bAppended is true.
ROWCOL COptimizerParametersView::RowFor(const CString& component, const CString& parameter, bool& bAppended) {
  const int row = FindParameterRow(component, parameter);
  bAppended = row < 0;
  return static_cast<ROWCOL>(bAppended ? AddRows(1) : row);
}

void COptimizerParametersView::WriteAddedRow(ROWCOL nRow, CQXOptimizerParams& record, bool bAppended) {
  CCorvantManager* manager = Manager();
  // Only an appended row is given the editable styles; a listed row keeps the styles it has.
  if (bAppended) StyleEditableRows(nRow, nRow);
  SetText(nRow, kOnOffColumn, record.GetState() ? "1" : "0");
  SetText(nRow, kComponentColumn, record.GetRefDes());
  SetText(nRow, kParameterColumn, record.GetParamName());
  // A value the design gives no text for (a part without a range) leaves a
  // listed row's own, as Delete would not empty a Min or a Max either.
  for (const auto& [id, text] : {std::pair{kOriginalColumn, record.GetValueText()},
                                 std::pair{kMinColumn, record.GetMinText()},
                                 std::pair{kMaxColumn, record.GetMaxText()}}) {
    if (bAppended || !text.IsEmpty()) SetText(nRow, id, text);
  }
  // A kind below 0 is looked up by the names in the property map, which both callers load before
  // writing rows.
  if (record.GetPropertyKind() < 0 && manager) {
    record.SetPropertyKind(manager->GetPropertyKind(record.GetRefDes(), record.GetParamName()));
  }
  // The kind picks this row's table list; a kind outside 0 to 4 gets the list of every table, by
  // way of KindIndex.
  SetStyleRange(CGXRange(nRow, Col(kDiscreteTableColumn)),
                CGXStyle().SetChoiceList(GetDiscreteTableChoices(record.GetPropertyKind())));
}

bool COptimizerParametersView::AddParameterRecords(const std::vector<CQXOptimizerParams>& parameters) {
  CCorvantManager* manager = Manager();
  // Nothing is added without records, a manager or grid data, or while the grid is not editable (a
  // past run shown, or an optimizer run going on or paused).
  if (parameters.empty() || !manager || !GetParam() || !IsEditable()) return false;
  manager->LoadPropertyMap();
  // The mark is taken before any row is added, so firstAdded is the first row this call can
  // append.
  const ChangeMark mark = MarkChange();
  bool overwritten = false;
  {
    // The braces end the bulk change before KeepAddedRows looks at the rows.
    BulkChange change(*this, true);
    SetModified(TRUE);
    // Each record is a copy because WriteAddedRow may fill in its part kind.
    for (CQXOptimizerParams record : parameters) {
      bool appended = false;
      const ROWCOL row = RowFor(record.GetRefDes(), record.GetParamName(), appended);
      WriteAddedRow(row, record, appended);
      // A parameter that lands on a listed row counts as a change even if every appended row is
      // later refused.
      overwritten = overwritten || !appended;
    }
  }
  return KeepAddedRows(mark, overwritten);
}

COptimizerParametersView::ChangeMark COptimizerParametersView::MarkChange() {
  // With 7 data rows the mark is row 8, together with whether the document was already modified.
  return {static_cast<ROWCOL>(m_nDataRowCount) + 1, GetDocument() && GetDocument()->IsModified()};
}

bool COptimizerParametersView::KeepAddedRows(const ChangeMark& mark, bool bOverwritten) {
  // Only rows from the mark onward are checked, so rows listed before the call are never refused
  // here.
  RefuseRowsLackingCells(mark.firstAdded, kLackingParametersMessage);
  // With 7 rows before the call and 2 appended, one of them refused, 8 rows remain: 8 >= 8, so the
  // grid changed; with both refused, 7 < 8 and only an overwrite counts.
  const bool changed = bOverwritten || static_cast<ROWCOL>(m_nDataRowCount) >= mark.firstAdded;
  // Parameters that came in and went again changed nothing.
  if (!changed) SetModified(mark.wasModified);
  return changed;
}

bool COptimizerParametersView::AddParameterNames(const char* text) {
  std::vector<ParameterName> names;
  // A request that does not parse is refused before the manager is needed.
  if (!ParseParameterList(text, names)) return false;
  CCorvantManager* manager = Manager();
  if (!manager || !GetParam() || !IsEditable()) return false;
  std::vector<CQXPropertyMap>& map = manager->LoadPropertyMap();
  // Each property-map entry already shown in a row is marked, so MatchParameterNames can split the
  // names into entries to overwrite and entries to append.
  std::vector<bool> listed(map.size(), false);
  for (ROWCOL row = 1; row <= static_cast<ROWCOL>(m_nDataRowCount); ++row) {
    const int entry = manager->FindPropertyMapEntry(Text(row, kComponentColumn), Text(row, kParameterColumn));
    if (entry >= 0) listed[static_cast<std::size_t>(entry)] = true;
  }
  std::vector<int> overwrite;
  std::vector<int> append;
  if (!MatchParameterNames(names, map, listed, overwrite, append)) return false;
  const ChangeMark mark = MarkChange();
  {
    BulkChange change(*this, true);
    SetModified(TRUE);
    // Rows to overwrite are written first, then the new ones are appended, in the order
    // MatchParameterNames gave them.
    for (const std::vector<int>* entries : {&overwrite, &append}) {
      for (int index : *entries) {
        CQXOptimizerParams record = ParameterOf(map[static_cast<std::size_t>(index)]);
        bool appended = false;
        const ROWCOL row = RowFor(record.GetRefDes(), record.GetParamName(), appended);
        WriteAddedRow(row, record, appended);
        // Every parameter named by the request ends up unlocked, an overwritten row as well as a
        // new one.
        SetText(row, kLockColumn, "0");
      }
    }
  }
  const bool changed = KeepAddedRows(mark, !overwrite.empty());
  // Unlike AddParameterRecords, this path stores the rows into the records at once, whether or not
  // anything changed.
  SaveGridData();
  return changed;
}

void COptimizerParametersView::ImportFromPropertyMap() {
  CCorvantManager* manager = Manager();
  if (!manager || !IsEditable()) return;
  std::vector<CQXPropertyMap>& map = manager->LoadPropertyMap();
  CPropertyMapDlg dialog(&map, kPlaces, this);
  // Cancel, or OK with nothing selected, leaves the grid as it was.
  if (dialog.DoModal() != IDOK || dialog.GetSelectedCount() == 0) return;
  corvant::app::WaitCursor wait(*this);
  std::vector<CQXOptimizerParams> chosen;
  // The dialog marks its choices on the map's entries, so the whole map is scanned for the
  // selected ones.
  for (CQXPropertyMap& entry : map) {
    if (entry.GetSelected()) chosen.push_back(ParameterOf(entry));
  }
  AddParameterRecords(chosen);
}
