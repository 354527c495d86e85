#pragma once
// The base of the analysis grids. On top of the framework grid view it adds
// what those grids share:
// - columns that the user may neither resize nor drag, and columns whose
//   cells are read-only in rows pasted from another grid (both by id);
// - the choice list of the profile cells, from the analysis manager;
// - status tips: a click in the status column shows the cell's tip at once;
// - Tab moving between the panes of the active analysis window;
// - "Find in Design" for grids that list components;
// - printing inside the document's page frame (its margins, header,
//   footer and the grid's title), without the rows below the data, the
//   arrow column or the grey shading of read-only cells;
// - a Clear command locked while an analysis runs;
// - handing rows to another analysis through the grid row clipboard
//   (CQXClipboardData) with the Send To commands;
// - in the grids that take rows, Cut, Copy and Paste of whole rows
//   (QXGridViewRowPaste.cpp).
//
// The document, its manager, the analysis windows and the application are
// reached through their service interfaces (QX*Services.h), which the
// application core implements.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/grid/ZWGridView.h"
#include "core/print/QXPrintForwarder.h"
#include "foundation/types/ZWStringArray.h"

class CQXDocumentServices;
class CQXManagerServices;

class CQXGridView : public CZWGridView {
  DECLARE_DYNCREATE(CQXGridView)

 public:
  // The status tip: its tool of the grid window and its delays (ms).
  static constexpr UINT kStatusTipToolId = 51085;
  static constexpr int kStatusTipInitialDelay = 5;
  static constexpr int kStatusTipVisibleTime = 30000;
  // The titles of the columns whose cells a row copy carries: "On/Off",
  // "Profile" and "Measurement".
  static constexpr UINT kCopyableTitleIds[] = {3710, 3711, 3712};
  // "Cannot find component: %s."
  static constexpr UINT kCannotFindComponentId = 3867;
  // The commands of the "&Send To" submenus.
  static constexpr UINT kSendToMonteCarlo = 32853;
  static constexpr UINT kSendToSensitivity = 32854;
  static constexpr UINT kSendToOptimizer = 32855;
  static constexpr UINT kSendToPPlot = 40008;

  // No data rows yet: the row count is the spare rows.
  explicit CQXGridView(const char* pszGridName = nullptr);

  // ---- Hooks of the analysis grids, in their slot order ----
  // The analysis manager of the view's document; null without one.
  virtual CQXManagerServices* GetManager();
  // Nothing here; grids that list components call FindSelectedInDesign.
  virtual void OnFindInDesign();
  // Replaces the clipboard's contents by the copyable cells of the rows.
  virtual bool CopyRowsToClipboardData(const CDWordArray& aRows);
  // Copied row i goes into aRows[i], each cell into the column of the same
  // title; empty texts change nothing. FALSE with an empty clipboard.
  virtual bool PasteClipboardData(const CDWordArray& aRows);
  // A receiving grid drops the copied rows it already lists (through
  // CQXClipboardData::RemoveRow) and shortens aRows by as many; nothing here.
  virtual void RemoveDuplicateClipboardRows(CDWordArray& aRows);
  // The print view's steps for this view, in this order, PrintPage once a page.
  virtual void PrintPrepareDC(CDC* pDC, CPrintInfo* pInfo);
  virtual void PrintBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
  virtual void PrintPage(CDC* pDC, CPrintInfo* pInfo);
  virtual void PrintEndPrinting(CDC* pDC, CPrintInfo* pInfo);
  // The rows after the data rows, one per copied row; FALSE with an empty
  // clipboard.
  virtual bool GetPasteTargetRows(CDWordArray& aRows);
  // Appends a data row per copied row, pastes into aRows and styles the
  // data rows editable, the read-only columns shaded. FALSE with an empty
  // clipboard.
  virtual bool PasteRowsAtEnd(const CDWordArray& aRows);
  // FALSE here; grids that list components answer TRUE.
  virtual bool SupportsFindInDesign();
  // FALSE here; the optimizer's grids show the columns of the chosen engine.
  virtual bool UpdateEngineColumns();
  // Whether the user adds rows to this grid, and so may paste rows into it:
  // FALSE here, the grid library's cell paste then serves.
  virtual bool TakesPastedRows();
  // The rows were pasted in: the records follow them (SaveGridData here).
  virtual void AfterRowsPasted(ROWCOL nFirstRow, ROWCOL nLastRow);
  // Whether the column's cells are results, which a pasted row leaves
  // empty until the next run: here the status column and the read-only
  // columns.
  virtual bool IsResultColumn(ROWCOL nCol);
  // The columns (by id) that name a design value (a part and its
  // property): a row pasted with a value the design has not is refused.
  void SetDesignValueColumnIds(int nComponentId, int nParameterId);
  // For RemoveDuplicateClipboardRows: drops every copied row whose cells
  // under the two titled columns (by id) the grid lists already, as
  // `listed` says, from the row clipboard, and as many entries from aRows.
  // A paste names the rows it dropped by those two cells.
  void DropListedCopiedRows(CDWordArray& aRows, int nFirstId, int nSecondId,
                            const std::function<bool(const CString&, const CString&)>& listed);
  // The columns (by id) whose two cells name a row, in a grid that names
  // each row once, as a profile's list names each entry once
  // (foundation/types/ListedName.h): a text typed, picked or edited into
  // either cell that makes its row name what another data row names is
  // refused, with a message naming that row.
  void SetRowNameColumnIds(int nFirstId, int nSecondId);
  // The first data row but nSkipRow whose two naming cells name what the
  // texts name; 0 for none, for two empty texts and in a grid without them.
  ROWCOL FindNamedRow(const CString& first, const CString& second, ROWCOL nSkipRow = 0);
  // For a row named by a dialog (a new row, or a row's "..." button): true,
  // after a message naming the row that names it already, when another data
  // row but nSkipRow names what the texts name.
  bool RefusesListedName(const CString& first, const CString& second, ROWCOL nSkipRow = 0);
  // For rows a grid added itself (an import, rows another window sent as
  // records): the data rows from nFirst on that lack a cell their row needs
  // go again, as pasted ones do, and a message of that id names each with
  // the cell it lacks ("%s" takes the names). Whether any went.
  bool RefuseRowsLackingCells(ROWCOL nFirst, UINT nMessageId);

  // ---- Rows through the clipboard ----
  // In a grid that takes rows, whole selected rows go to the clipboard
  // under a line of the grid's column titles; else the library's copy.
  BOOL Copy() override;
  BOOL CanPaste() override;
  // In a grid that takes rows, rows copied from a grid of its kind become
  // new rows before the selected row (at the end when none is), with their
  // settings and without results; anything else is refused with a message.
  BOOL Paste() override;

  // ---- Columns ----
  // Each replaces its list by the ids; a grid with the extra column gets its
  // id too. A null pointer leaves the list empty.
  void SetFixedWidthColumnIds(int nCount, const int* pIds);
  // The column (by id) that names a row: on paper a page of columns that
  // do not fit repeats every column up to it.
  void SetPrintKeyColumnId(int nId) { m_nPrintKeyColumnId = nId; }
  void SetReadOnlyColumnIds(int nCount, const int* pIds);
  // -1 past the end of the list.
  int GetFixedWidthColumnId(int nIndex) const;
  int GetReadOnlyColumnId(int nIndex) const;
  // Sizes the column of the id with its remembered width, or the default
  // when it has none; nothing for an id the model does not hold.
  void ApplyColumnWidth(int nId, int nDefaultWidth);
  // The cells of the read-only columns in the rows take the read-only
  // style, shaded or not.
  void MakeReadOnlyColumns(ROWCOL nFirstRow, ROWCOL nLastRow, BOOL bShaded);

  // ---- Find in Design ----
  // Whether the grid lists components and a row is selected (or current).
  bool CanFindInDesign();
  // Highlights in the design editor the components named in that column of
  // the selected data rows; a name the design does not know is reported.
  void FindSelectedInDesign(int nComponentColumnId);

  // Rebuilds the profile choices from the manager: empty without one.
  void UpdateProfileChoiceList();
  CQXDocumentServices* GetDocumentServices() const;

  // ---- Overrides ----
  // Shows the cell's tip at once, for a long while.
  BOOL ShowCellToolTip(ROWCOL nRow, ROWCOL nCol) override;
  BOOL OnTrackColWidth(ROWCOL nCol) override;
  // A column drag starts only with all of the fixed-width columns selected
  // or none of them.
  BOOL OnSelDragStart(ROWCOL nRow, ROWCOL nCol) override;
  BOOL OnSelDragMove(ROWCOL nFirstRow, ROWCOL nFirstCol, ROWCOL nDragRow, ROWCOL nDragCol) override;
  // The document's header and footer.
  void OnPrintHeaderAndFooter(CDC* pDC, CPrintInfo* pInfo) override;
  // Ends a status tip.
  BOOL DoMouseMove(UINT flags, CPoint point) override;
  // Before the cells are painted, columns whose texts changed grow to show
  // them whole.
  void OnDraw(CDC* pDC) override;
  // How many pixels the grid rectangle lacks to show every column whole (0
  // or less when they all show), with the columns grown to their content
  // and the scroll bars decided, as the next paint has them.
  int ColumnsOverrun();
  // Tab cycles the panes of the active analysis window.
  BOOL OnGridKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  // A text that makes its row name another row's is refused (SetRowNameColumnIds).
  BOOL OnValidateCell(ROWCOL nRow, ROWCOL nCol) override;
  // While the print commands go to the main window, this view does not take
  // them back.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

 protected:
  afx_msg void OnFilePrint();
  afx_msg void OnFilePrintPreview();
  // Disabled while an analysis runs or is paused.
  afx_msg void OnUpdateEditClear(CCmdUI* pCmdUI);
  afx_msg void OnSendTo(UINT nID);
  afx_msg void OnUpdateSendTo(CCmdUI* pCmdUI);

  // The selected data rows, ascending: with bWholeRowsOnly the rows picked
  // whole, else also the current cell's when none is selected.
  std::vector<ROWCOL> SelectedDataRows(BOOL bWholeRowsOnly = FALSE);

  CUIntArray m_awFixedWidthColumnIds;
  CUIntArray m_awReadOnlyColumnIds;
  CString m_strProfileChoices;
  bool m_bCellTipShown = false;
  CZWStringArray m_astrCopyableTitles;

 private:
  void SetIdList(CUIntArray& list, int nCount, const int* pIds);
  static int IdAt(const CUIntArray& list, int nIndex);
  // Whether the column of the id is grid column nCol.
  bool IsColumnOf(UINT nId, ROWCOL nCol);
  // The title of a grid column: its text in the last header row.
  CString ColumnTitle(ROWCOL nCol);
  // When the text is rows of this grid: its rows into the row clipboard,
  // by title, and into aRows as texts, with the grid column of each of
  // their cells in aColumns; 0. Else the message that says why not.
  UINT LoadPastedRows(const std::string& text, std::vector<std::vector<std::string>>& aRows,
                      std::vector<ROWCOL>& aColumns);
  // Appends the row clipboard's rows, gives them the texts of aRows but
  // for the result columns and moves them before nBefore (0: they stay at
  // the end); the first of them, 0 when none was appended. A text that its
  // number cell cannot read leaves the cell empty and is named in
  // unreadable, with its column's title; a row without a cell it needs
  // (DropRowsLackingCells), such a cell's text refused as no number among
  // them, goes again, named in lacking, and so does a row this design
  // cannot hold (PastedRowProblem), named in otherDesign.
  // The rows the grid lists already are left out, named in listed.
  ROWCOL InsertPastedRows(ROWCOL nBefore, const std::vector<std::vector<std::string>>& aRows,
                          const std::vector<ROWCOL>& aColumns, std::string& unreadable, std::string& lacking,
                          std::string& otherDesign, std::string& listed);
  // The rows that came in, from nFirst to the last data row, that lack a
  // cell their row needs (FirstEmptyRequiredCell) go again, as Delete would
  // not empty such a cell: each is named in lacking, in the order the rows
  // were copied, with the cell it lacks, or with the needed number cell
  // whose copied text was refused, where refused[i] gives its title and
  // that text. sources: the clipboard places of those rows.
  void DropRowsLackingCells(ROWCOL nFirst, const std::vector<std::size_t>& sources,
                            const std::vector<std::pair<CString, CString>>& refused, std::string& lacking);
  // A row that came in, as a message names it: by what it holds in the
  // first two cells a row needs, its name ("step.sim Overshoot(V(out))",
  // "C1 c"), else by its place among the copied rows.
  CString IncomingRowName(ROWCOL nRow, std::size_t source);
  // Why each pasted row nFirst to nLast cannot be a row of this design, as
  // a typed one could not (a row copied from another design): a "Profile"
  // the design has no simulation profile of, a part value it does not
  // have; empty for a row that can be.
  std::vector<CString> PastedRowProblems(ROWCOL nFirst, ROWCOL nLast);
  // The grid's duplicate check over the row clipboard (a paste's, a Send
  // To's): the clipboard places of the copied rows it keeps, in order; the
  // rows it dropped, which the grid lists already, are named in listed in
  // the order they were copied.
  std::vector<std::size_t> KeepUnlistedCopiedRows(CDWordArray& aRows, std::string& listed);
  // Whether the current cell's editor makes the row name what another data
  // row names; if so, says so.
  bool RefusesListedRowName(ROWCOL nRow, ROWCOL nCol);
  // Whether the cell is a number cell the user may edit and the text no
  // number it takes, by the rule its typing follows.
  bool RefusesNumberText(ROWCOL nRow, ROWCOL nCol, const CString& text);
  // The rows below the data and the arrow column, hidden for printing;
  // not undoable.
  void HideScreenOnlyParts(BOOL bHide);
  // The cells take the shaded read-only style, or the framed editable one;
  // not undoable.
  void SetCellsShaded(const std::vector<std::pair<ROWCOL, ROWCOL>>& cells, bool bShaded);

  // Grows the columns whose headers or values are wider than they are, once
  // per change of the grid's content; only the first kFittedRows rows are
  // measured, so that a long list costs no more than a screenful or two.
  void FitColumnsToContent();
  static constexpr ROWCOL kFittedRows = 200;
  // The row clipboard's title, which no column bears, of each pasted or
  // sent row's place on the clipboard.
  static constexpr const char* kSourceRowTitle = "\x01clipboard row";

  CQXPrintForwarder m_printForwarder;
  std::uint64_t m_nFittedChanges = 0;
  int m_nPrintKeyColumnId = -1;
  int m_nComponentColumnId = -1;
  int m_nParameterColumnId = -1;
  int m_nFirstNameColumnId = -1;
  int m_nSecondNameColumnId = -1;
  // The copied rows a paste's duplicate check dropped, by their place on
  // the clipboard: each row's name.
  std::map<std::string, std::string> m_droppedRowNames;

  DECLARE_MESSAGE_MAP()
};
