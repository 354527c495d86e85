// The sensitivity parameters view: its columns, the rows from the manager's
// parameter list, the results of the selected specification with their
// bars, and the view-update hints. The commands, the context menu and the
// print header live in SensitivityParametersCommands.cpp.

#include "sensitivity/SensitivityParametersView.h"

#include "app/document/CorvantDoc.h"
#include "app/status/ManagerMessages.h"
#include "core/cells/CellControlIds.h"
#include "core/cells/CustomGXProgressCtrl.h"
#include "core/cells/ZWEditDoubleControl.h"
#include "core/frame/ZWMainFrame.h"
#include "core/frame/ZWWorkspaceManager.h"
#include "foundation/types/ZWString.h"
#include "sensitivity/SensitivityBar.h"
#include "sensitivity/SensitivityColumns.h"
#include "sensitivity/SensitivitySpecificationsView.h"
#include "sensitivity/SensitivitySplitterFrame.h"

IMPLEMENT_DYNCREATE(CSensitivityParametersView, CQXGridView)

namespace {

constexpr int kColumnCount = 7;
constexpr int kColumnIds[] = {0, 1, 2, 3, 4, 5, 6, 7};
constexpr int kReadOnlyIds[] = {1, 2, 3, 4, 5, 6};
constexpr UINT kGridTitleId = 3724;
constexpr DWORD kHelpContext = 401;
constexpr UINT kBelowMinimumCaptionId = 143;
constexpr const char* kSensitivityTypeKey = "SensitivityType";
constexpr const char* kGraphStyleKey = "GraphStyle";
// White is every bar cell's interior. A hidden bar also gets white text, so its caption vanishes.
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Title 0: the sensitivity's and the bar's follow the view's choices.
constexpr SensitivityColumn kColumns[] = {
    {CSensitivityParametersView::kComponentColumn, 3719, GX_IDS_CTRL_STATIC, DT_LEFT, 1.2, false},
    {CSensitivityParametersView::kParameterColumn, 3720, GX_IDS_CTRL_STATIC, DT_LEFT, 1.2, false},
    {CSensitivityParametersView::kOriginalColumn, 3725, kSensitivityNumberControl, DT_RIGHT, 1.05, true},
    {CSensitivityParametersView::kMinColumn, 141, kSensitivityNumberControl, DT_RIGHT, 0.55, true},
    {CSensitivityParametersView::kMaxColumn, 142, kSensitivityNumberControl, DT_RIGHT, 0.55, true},
    {CSensitivityParametersView::kSensitivityColumn, 0, kSensitivityNumberControl, DT_RIGHT, 1.5, true},
    {CSensitivityParametersView::kBarColumn, 0, IDS_CTRL_CUSTOM_PROGRESS, DT_CENTER, 2.75, false},
};

}  // namespace

// Column ids, sort types, read-only ids and the print key are set here, before the layout and the
// first update use them.
CSensitivityParametersView::CSensitivityParametersView() : CQXGridView(kSection) {
  m_nColCount = kColumnCount;
  SetColumnIds(static_cast<int>(std::size(kColumnIds)), kColumnIds);
  DeclareColumnTypes(*this, kColumns);
  SetReadOnlyColumnIds(static_cast<int>(std::size(kReadOnlyIds)), kReadOnlyIds);
  SetPrintKeyColumnId(kParameterColumn);
  // Largest bar first, until the user sorts otherwise.
  m_nLastSortCol = kBarColumn;
  m_nLastSortOrder = 1;
}

// Document is null when the view's document is not a CCorvantDoc, and Manager is then null too.
// Every method that needs the manager returns early on null.
CCorvantDoc* CSensitivityParametersView::Document() { return dynamic_cast<CCorvantDoc*>(GetDocument()); }

CCorvantManager* CSensitivityParametersView::Manager() {
  CCorvantDoc* document = Document();
  return document ? document->GetManager() : nullptr;
}

// A value of 1 picks the relative (or logarithmic) title; any other value picks the absolute (or
// linear) one.
UINT CSensitivityParametersView::SensitivityTitleId() const { return m_nSensitivityType == 1 ? 3754 : 3753; }

UINT CSensitivityParametersView::BarTitleId() const { return m_nGraphStyle == 1 ? 3793 : 3792; }

// ---- Layout ---------------------------------------------------------------------------

void CSensitivityParametersView::InitLayout() {
  // The custom progress and engineering-number controls are registered before the columns are laid
  // out and the rows styled, because those styles name the controls. After that, header row 0 is
  // disabled and the grid is made read-only.
  CQXGridView::InitLayout();
  ShowArrowRowHeader(TRUE);
  BulkChange change(*this, true);
  RegisterControl(IDS_CTRL_CUSTOM_PROGRESS, new CCustomGXProgressCtrl(this));
  RegisterControl(kSensitivityNumberControl, new CZWEditDoubleControl(this, kSensitivityNumberControl));
  LayOutColumns(*this, kColumns, [this](const SensitivityColumn& column) {
    return column.id == kSensitivityColumn ? SensitivityTitleId()
           : column.id == kBarColumn       ? BarTitleId()
                                           : column.titleId;
  });
  InitRowStyles(1, m_nDataRowCount);
  SetStyleRange(CGXRange(0, 0, 0, kColumnCount), CGXStyle().SetEnabled(FALSE));
  SetReadOnly(TRUE);
}

// Does nothing for a range that starts below 1 or is reversed, such as 1 to 0 with no data rows,
// or before the grid is set up. The bar column also gets a progress minimum of 0.
void CSensitivityParametersView::InitRowStyles(int nFirstRow, int nLastRow) {
  if (nFirstRow < 1 || nLastRow < nFirstRow || !GetParam()) return;
  BulkChange change(*this, true);
  const auto first = static_cast<ROWCOL>(nFirstRow);
  const auto last = static_cast<ROWCOL>(nLastRow);
  StyleColumnCells(*this, kColumns, first, last);
  if (const int bar = FindColumn(kBarColumn); bar >= 0) {
    SetStyleRange(CGXRange(first, static_cast<ROWCOL>(bar), last, static_cast<ROWCOL>(bar)),
                  CGXStyle().SetUserAttribute(GX_IDS_UA_PROGRESS_MIN, "0"));
  }
}

// Does nothing before the grid is set up.
void CSensitivityParametersView::RetitleColumn(int nColumnId, UINT nTitleId) {
  if (!GetParam()) return;
  BulkChange change(*this);
  SetColumnTitle(*this, nColumnId, nTitleId);
}

// ---- Workspace -------------------------------------------------------------------------

void CSensitivityParametersView::SaveColumnInfo() {
  // The type and bar style are kept under the view's own section. LoadColumnInfo reads them back
  // with 0 as the default, so a workspace without these keys starts absolute and linear.
  CQXGridView::SaveColumnInfo();
  if (CZWWorkspaceManager* store = CZWMainFrame::GetMainWindowWorkspace()) {
    store->WriteProfileInt(kSection, kSensitivityTypeKey, m_nSensitivityType);
    store->WriteProfileInt(kSection, kGraphStyleKey, m_nGraphStyle);
  }
}

void CSensitivityParametersView::LoadColumnInfo() {
  CQXGridView::LoadColumnInfo();
  if (CZWWorkspaceManager* store = CZWMainFrame::GetMainWindowWorkspace()) {
    store->GetProfileInt(kSection, kSensitivityTypeKey, &m_nSensitivityType, 0);
    store->GetProfileInt(kSection, kGraphStyleKey, &m_nGraphStyle, 0);
  }
}

// ---- Rows ------------------------------------------------------------------------------

void CSensitivityParametersView::OnInitialUpdate() {
  SetTitle(CZWString(kGridTitleId));
  SetWindowContextHelpId(kHelpContext);
  // The rows are counted first, so that the layout styles all of them.
  const bool counted = UpdateRowCount();
  CQXGridView::OnInitialUpdate();
  // If the manager cannot refresh the sensitivity data, or the fill fails, no specification row is
  // selected and no current cell is set.
  if (!counted || !FillGrid()) return;
  if (CCorvantDoc* document = Document()) {
    if (auto* specifications = dynamic_cast<CSensitivitySpecificationsView*>(
            document->FindViewOfClass(RUNTIME_CLASS(CSensitivitySpecificationsView)))) {
      specifications->SelectFirstEnabledRow();
    }
  }
  if (auto* frame = dynamic_cast<CSensitivitySplitterFrame*>(GetParentFrame())) frame->EnsureCurrentCell(this);
}

// This is the only place the manager's sensitivity data is refreshed. The data row count becomes
// the size of its parameter list; without a manager, or when the refresh fails, the result is
// false and the count is untouched.
bool CSensitivityParametersView::UpdateRowCount() {
  CCorvantManager* manager = Manager();
  if (!manager || !manager->RefreshSensitivity()) return false;
  SetDataRowCount(static_cast<int>(manager->GetSensitivityParams().size()));
  return true;
}

// Parameter k fills row k+1, since row 0 is the header. Each row gets its component, parameter and
// original value, and its bar is hidden with a maximum of "0". The current selection's results are
// then shown over the filled rows.
bool CSensitivityParametersView::FillGrid() {
  CCorvantManager* manager = Manager();
  if (!manager || !GetParam()) return false;
  {
    BulkChange change(*this, true);
    const std::vector<CQXSensitivityParams>& parameters = manager->GetSensitivityParams();
    const int component = FindColumn(kComponentColumn);
    const int parameter = FindColumn(kParameterColumn);
    const int original = FindColumn(kOriginalColumn);
    for (std::size_t k = 0; k < parameters.size(); ++k) {
      const auto row = static_cast<ROWCOL>(k + 1);
      CQXSensitivityParams record = parameters[k];
      if (component >= 0) SetValueRange(CGXRange(row, static_cast<ROWCOL>(component)), record.GetRefDes());
      if (parameter >= 0) SetValueRange(CGXRange(row, static_cast<ROWCOL>(parameter)), record.GetParamName());
      if (original >= 0) SetValueRange(CGXRange(row, static_cast<ROWCOL>(original)), record.GetValueText());
      HideBar(row, "0");
      MakeReadOnlyColumns(row, row, FALSE);
    }
    ShowSelectionResults();
  }
  return true;
}

// Nothing in the grid is written back, and the result is always success.
bool CSensitivityParametersView::SaveGridData() { return true; }

// Removes every data row, sizes the grid to the manager's current parameter list without
// refreshing it, and makes the new rows editable and styled. FillGrid then fills them, so their
// cells already carry their controls when the values arrive.
void CSensitivityParametersView::Reload() {
  CCorvantManager* manager = Manager();
  if (!manager || !GetParam()) return;
  {
    BulkChange change(*this, true);
    if (m_nDataRowCount > 0) RemoveRows(1, static_cast<ROWCOL>(m_nDataRowCount));
    SetDataRowCount(static_cast<int>(manager->GetSensitivityParams().size()));
    SetRowCount(static_cast<ROWCOL>(m_nRowCount));
    if (m_nDataRowCount > 0) {
      MakeEditable(CGXRange(1, 1, static_cast<ROWCOL>(m_nDataRowCount), kColumnCount), TRUE);
      InitRowStyles(1, m_nDataRowCount);
    }
  }
  FillGrid();
}

// ---- Results ---------------------------------------------------------------------------

const std::vector<CQXSensitivityParams>* CSensitivityParametersView::FindResults(const CString& profile,
                                                                                 const CString& measurement) {
  // Null without a manager, and null when the manager has no results for the profile and
  // measurement pair.
  CCorvantManager* manager = Manager();
  return manager ? manager->FetchSensitivityResults(profile, measurement) : nullptr;
}

void CSensitivityParametersView::SetSelection(const SensitivityRowSelectionInfo& info) {
  // An unchanged selection is ignored, so the grid is not cleared and redrawn.
  if (info.SameAs(m_selection)) return;
  m_selection = info;
  ShowSelectionResults();
}

// Results are cleared first. A selection without a profile or measurement therefore ends with
// empty cells and hidden bars, and returns before any sort. With results, the grid is sorted again
// by the last sort column, so a sort by bar follows the new values.
void CSensitivityParametersView::ShowSelectionResults() {
  if (!GetParam()) return;
  BulkChange change(*this, true);
  ClearResults();
  if (m_selection.GetProfileName().IsEmpty() || m_selection.GetMeasurementName().IsEmpty()) return;
  if (const auto* results = FindResults(m_selection.GetProfileName(), m_selection.GetMeasurementName())) {
    ShowResults(*results);
  }
  SortByColumn(GetLastSortCol(), GetLastSortOrder());
}

// Empties the min, max and sensitivity cells of every data row, and hides each bar with an empty
// maximum (FillGrid uses "0").
void CSensitivityParametersView::ClearResults() {
  if (m_nDataRowCount <= 0 || !GetParam()) return;
  BulkChange change(*this, true);
  const auto last = static_cast<ROWCOL>(m_nDataRowCount);
  for (int id : {kMinColumn, kMaxColumn, kSensitivityColumn}) {
    const int col = FindColumn(id);
    if (col >= 0) SetValueRange(CGXRange(1, static_cast<ROWCOL>(col), last, static_cast<ROWCOL>(col)), "");
  }
  for (ROWCOL row = 1; row <= last; ++row) HideBar(row, "");
}

// Matches both names, ignoring case, and returns the first matching data row. 0 means no row
// matches, because data rows start at 1.
ROWCOL CSensitivityParametersView::FindRow(const CString& component, const CString& parameter) {
  const int componentCol = FindColumn(kComponentColumn);
  const int parameterCol = FindColumn(kParameterColumn);
  if (componentCol < 0 || parameterCol < 0) return 0;
  for (ROWCOL row = 1; row <= static_cast<ROWCOL>(m_nDataRowCount); ++row) {
    if (GetValueRowCol(row, static_cast<ROWCOL>(componentCol)).CompareNoCase(component) == 0 &&
        GetValueRowCol(row, static_cast<ROWCOL>(parameterCol)).CompareNoCase(parameter) == 0) {
      return row;
    }
  }
  return 0;
}

// A result with no matching row is skipped. Min and max are written whenever their columns exist.
// The sensitivity text follows the chosen type, and a bar is drawn only when that text is not
// empty.
void CSensitivityParametersView::ShowResults(const std::vector<CQXSensitivityParams>& results) {
  if (!GetParam()) return;
  BulkChange change(*this, true);
  const int minCol = FindColumn(kMinColumn);
  const int maxCol = FindColumn(kMaxColumn);
  const int sensitivityCol = FindColumn(kSensitivityColumn);
  for (CQXSensitivityParams result : results) {
    const ROWCOL row = FindRow(result.GetRefDes(), result.GetParamName());
    if (row == 0) continue;
    if (maxCol >= 0) SetValueRange(CGXRange(row, static_cast<ROWCOL>(maxCol)), result.GetMaxText());
    if (minCol >= 0) SetValueRange(CGXRange(row, static_cast<ROWCOL>(minCol)), result.GetMinText());
    if (sensitivityCol < 0) continue;
    const CString sensitivity = m_nSensitivityType == 1 ? result.GetRelSensText() : result.GetAbsSensText();
    SetValueRange(CGXRange(row, static_cast<ROWCOL>(sensitivityCol)), sensitivity);
    if (!sensitivity.IsEmpty()) SetBar(row, result);
  }
}

// Leaves the cells as they are and redraws the bars only in rows whose sensitivity cell has text,
// the same rows ShowResults drew.
void CSensitivityParametersView::RefreshBars() {
  const auto* results = FindResults(m_selection.GetProfileName(), m_selection.GetMeasurementName());
  const int sensitivityCol = FindColumn(kSensitivityColumn);
  if (!results || sensitivityCol < 0 || !GetParam()) return;
  BulkChange change(*this, true);
  for (const CQXSensitivityParams& result : *results) {
    const ROWCOL row = FindRow(result.GetRefDes(), result.GetParamName());
    if (row != 0 && !GetValueRowCol(row, static_cast<ROWCOL>(sensitivityCol)).IsEmpty()) SetBar(row, result);
  }
}

// One of four bar values is chosen: style 0 means linear, type 0 means absolute. In the range 0 to
// 100, a value of 0.256 shows 25 through the "%d" caption, and a value that truncates to 0 but is
// not 0 shows the below-minimum caption.
void CSensitivityParametersView::SetBar(ROWCOL nRow, const CQXSensitivityParams& result) {
  const int col = FindColumn(kBarColumn);
  if (col < 0) return;
  const bool absolute = m_nSensitivityType == 0;
  const CZWDoubleEx& value = m_nGraphStyle == 0
                                 ? (absolute ? result.GetAbsSensLinearBar() : result.GetRelSensLinearBar())
                                 : (absolute ? result.GetAbsSensLogBar() : result.GetRelSensLogBar());
  const SensitivityBar bar = BarOf(value.GetValue());
  CGXStyle style;
  style.SetValue(static_cast<long>(bar.value))
      .SetUserAttribute(GX_IDS_UA_PROGRESS_MAX, "100")
      .SetUserAttribute(GX_IDS_UA_PROGRESS_MIN, "0")
      .SetUserAttribute(GX_IDS_UA_PROGRESS_CAPTIONMASK,
                        bar.belowMinimum ? CZWString(kBelowMinimumCaptionId).GetString() : "%d")
      .SetTextColor(kBarColor)
      .SetInterior(kWhite);
  SetStyleRange(CGXRange(nRow, static_cast<ROWCOL>(col)), style);
}

// Sets the value to 0 with no caption, white on white. The maximum is the caller's: "0" at fill
// and empty at clear.
void CSensitivityParametersView::HideBar(ROWCOL nRow, const char* pszMaximum) {
  const int col = FindColumn(kBarColumn);
  if (col < 0) return;
  CGXStyle style;
  style.SetValue(0L)
      .SetUserAttribute(GX_IDS_UA_PROGRESS_MAX, pszMaximum)
      .SetUserAttribute(GX_IDS_UA_PROGRESS_CAPTIONMASK, "")
      .SetTextColor(kWhite)
      .SetInterior(kWhite);
  SetStyleRange(CGXRange(nRow, static_cast<ROWCOL>(col)), style);
}

// ---- Hints -----------------------------------------------------------------------------

void CSensitivityParametersView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
  // The base update runs first, and nothing more happens without a manager. A completed run and
  // the shared reload hint both reload the grid. A dump hint writes the text to the manager's
  // batch output when there is one, and a store hint calls SaveGridData.
  CQXGridView::OnUpdate(pSender, lHint, pHint);
  CCorvantManager* manager = Manager();
  if (!manager) return;
  switch (lHint) {
    case HintSensitivityComplete:
    case kHintSensitivityReload:
      Reload();
      break;
    case HintSensitivityDump:
      if (CDumpContext* output = manager->GetBatchOutput()) DumpText(output);
      break;
    case HintStoreGrids:
      SaveGridData();
      break;
    default:
      break;
  }
}
