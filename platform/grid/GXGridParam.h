#pragma once
// Everything a grid keeps apart from its window: the cells, the base
// styles, the look, the selection and covered cells, the undo and redo
// lists and the behaviour switches. Grids that share one show the same data.

#include <deque>
#include <memory>

#include "platform/grid/GXCommand.h"
#include "platform/grid/GXData.h"
#include "platform/grid/GXProperties.h"
#include "platform/grid/GXRangeList.h"
#include "platform/grid/GXStylesMap.h"

class CGXGridParam : public CObject {
 public:
  CGXGridParam();
  ~CGXGridParam() override;

  CGXData* GetData() { return &m_data; }
  CGXProperties* GetProperties() { return &m_properties; }
  CGXStylesMap* GetStylesMap() { return &m_stylesMap; }
  CGXRangeList* GetRangeList() { return &m_selection; }
  CGXRangeList* GetCoveredCellsList() { return &m_covered; }

  // Switches; each returns its previous state.
  BOOL EnableUndo(BOOL bEnable = TRUE);
  BOOL IsEnableUndo() const { return m_bUndo; }
  // While the lock is on (the default), cells whose style is read-only and
  // the cells of a read-only grid refuse every change.
  BOOL SetLockReadOnly(BOOL bLock);
  BOOL IsLockReadOnly() const { return m_bLockReadOnly; }
  BOOL SetReadOnly(BOOL bReadOnly);
  BOOL IsReadOnly() const { return m_bReadOnly; }

  void EnableSelection(WORD wFlags = GX_SELFULL) { m_wSelection = wFlags; }
  WORD GetEnableSelection() const { return m_wSelection; }
  BOOL IsEnableSelection(WORD wFlag) const { return (m_wSelection & wFlag) != 0; }
  // GX_MODELBOX_SS, GX_MODELBOX_MS or 0; returns the previous mode.
  WORD SetSpecialMode(WORD wMode);
  WORD GetSpecialMode() const { return m_wSpecialMode; }
  void EnableTrackColWidth(WORD wFlags = GX_TRACK_INDIVIDUAL) { m_wTrackColWidth = wFlags; }
  WORD GetTrackColWidth() const { return m_wTrackColWidth; }
  void EnableTrackRowHeight(WORD wFlags = GX_TRACK_INDIVIDUAL) { m_wTrackRowHeight = wFlags; }
  WORD GetTrackRowHeight() const { return m_wTrackRowHeight; }
  void SetActivateCellFlags(UINT nFlags) { m_nActivateFlags = nFlags; }
  UINT GetActivateCellFlags() const { return m_nActivateFlags; }
  // Arrow keys and Enter end an edit and move on, as in a spreadsheet.
  void SetSpreadsheetCurrentCell(BOOL b) { m_bSpreadsheetCell = b; }
  BOOL GetSpreadsheetCurrentCell() const { return m_bSpreadsheetCell; }
  void SetSmartResize(BOOL b) { m_bSmartResize = b; }
  BOOL GetSmartResize() const { return m_bSmartResize; }
  void EnableMoveCols(BOOL b = TRUE) { m_bMoveCols = b; }
  BOOL IsEnableMoveCols() const { return m_bMoveCols; }
  void EnableMoveRows(BOOL b = TRUE) { m_bMoveRows = b; }
  BOOL IsEnableMoveRows() const { return m_bMoveRows; }
  void SetSortRowsOnDblClk(BOOL b) { m_bSortRowsOnDblClk = b; }
  BOOL GetSortRowsOnDblClk() const { return m_bSortRowsOnDblClk; }

  // Header and frozen rows and columns (counted after row or column 0).
  ROWCOL m_nHeaderRows = 0;
  ROWCOL m_nHeaderCols = 0;
  ROWCOL m_nFrozenRows = 0;
  ROWCOL m_nFrozenCols = 0;
  int m_nDefaultRowHeight = 20;
  int m_nDefaultColWidth = 80;

  // Undo and redo, the most recent last. At most GetMaxUndo commands are
  // kept; the oldest go first.
  std::deque<std::unique_ptr<CGXCommand>>& GetUndoList() { return m_undo; }
  std::deque<std::unique_ptr<CGXCommand>>& GetRedoList() { return m_redo; }
  std::size_t GetMaxUndo() const { return kMaxUndo; }
  // The name of the most recent command, empty when the list is empty.
  CString GetLastUndoName() const;
  CString GetLastRedoName() const;
  void EmptyUndoList();

 private:
  static constexpr std::size_t kMaxUndo = 100;
  // The cells are declared first so that the undo lists, which hold parts of
  // them, go before them.
  CGXData m_data;
  CGXProperties m_properties;
  CGXStylesMap m_stylesMap;
  CGXRangeList m_selection;
  CGXRangeList m_covered;
  std::deque<std::unique_ptr<CGXCommand>> m_undo;
  std::deque<std::unique_ptr<CGXCommand>> m_redo;
  BOOL m_bUndo = TRUE;
  BOOL m_bLockReadOnly = TRUE;
  BOOL m_bReadOnly = FALSE;
  WORD m_wSelection = GX_SELFULL;
  WORD m_wSpecialMode = 0;
  WORD m_wTrackColWidth = GX_TRACK_INDIVIDUAL;
  WORD m_wTrackRowHeight = GX_TRACK_INDIVIDUAL;
  UINT m_nActivateFlags = GX_CAFOCUS_CLICKONCELL | GX_CAFOCUS_DBLCLICKONCELL;
  BOOL m_bSpreadsheetCell = FALSE;
  BOOL m_bSmartResize = TRUE;
  BOOL m_bMoveCols = FALSE;
  BOOL m_bMoveRows = FALSE;
  BOOL m_bSortRowsOnDblClk = FALSE;
};
