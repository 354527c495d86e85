#pragma once
// The grid on the "Plot Information" tab of the parametric plotter window:
// row n shows plot slot n of the profile's plotter data (at most ten): its
// name, the X and Y items, the parameter that gives one trace per value and
// the constants. Every row is checked against the sweep's current results,
// and a stale plot's status tip says in words what no longer fits and why.
// "Display Plot" shows a valid plot in the waveform viewer: the matching
// runs' traces over time, frequency or a DC-sweep variable, or, for
// measurements against a swept parameter, the plot file the parametric-plot
// engine writes.

#include <utility>
#include <vector>

#include "core/grid/QXGridView.h"
#include "pplot/RunMatching.h"

class CCorvantManager;
class CQXPPlotData;
class CQXPPlotSettings;
class CQXPPlotParameterData;

class CPlotInformationVw : public CQXGridView {
  DECLARE_DYNCREATE(CPlotInformationVw)

 public:
  enum ColumnId : int {
    kStatusColumn = 0,
    kNameColumn = 1,
    kXAxisColumn = 2,
    kYAxisColumn = 3,
    kParameterColumn = 4,
    kConstantColumn = 5,
  };
  static constexpr const char* kGridName = "QXPlotInformationVw";
  static constexpr const char* kTitle = "Plot Information";
  static constexpr DWORD kHelpId = 509;
  static constexpr const char* kProfileMissingText = "The simulation profile is not included in the project.";
  // The context menu's commands.
  static constexpr UINT kMenuId = 107;
  static constexpr UINT kMenuAddCommand = 40005;
  static constexpr UINT kMenuDisplayCommand = 40006;
  static constexpr UINT kMenuModifyCommand = 32892;
  static constexpr UINT kMenuDeleteCommand = 40024;

  CPlotInformationVw();

  void OnInitialUpdate() override;
  void InitLayout() override;
  void InitParams() override;
  void InitRowStyles(int nFirstRow, int nLastRow) override;
  BOOL CanDeleteSelectedRows() override;
  bool UpdateRowCount() override;
  bool FillGrid() override;
  bool SaveGridData() override;
  void RemoveDuplicateClipboardRows(CDWordArray&) override {}
  // A plot is made with the plot wizard, not from text: Paste, offered
  // whenever the clipboard holds text, is refused with a message saying so.
  BOOL CanPaste() override;
  BOOL Paste() override;

  // Fills row n from plot slot n and decides the plot's state.
  void RefreshPlotRow(int nSlot);
  // Shows plot n in the waveform viewer.
  void DisplayPlot(int nSlot);
  // Runs the plot wizard for slot n and builds the plot it defines; false
  // when nothing changed (no profile open, the wizard cancelled, an empty
  // slot to modify).
  bool AddPlot(int nSlot);
  bool ModifyPlot(int nSlot);
  // The frame's commands: add (40019) after the last plot, and modify,
  // delete and display (40020 to 40022) for the one selected row.
  void OnPlotCommand(UINT nID);
  bool CanRunPlotCommand(UINT nID);
  // The context menu's commands for the clicked row.
  void OnPlotMenuCommand(UINT nID, ROWCOL nRow);
  // Disables the context menu's items that cannot apply to the row.
  void EnablePlotMenu(CMenu& popup, ROWCOL nRow);
  // The selected row when exactly one is, else -1.
  int GetSelectedPlotRow();
  BOOL CanDeletePlots();
  ROWCOL Col(int nId);

  // On paper no tip shows what a cell cuts off: the plots' items and
  // constants print whole, their columns widened for the printout.
  void PrintBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  void PrintEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

  BOOL OnGridKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  BOOL OnInstructionsRowClick(ROWCOL nRow, ROWCOL nCol) override;
  BOOL OnRButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) override;

 protected:
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  afx_msg void OnEditClear();
  afx_msg void OnEditDelete();

 private:
  CCorvantManager* Manager() const;
  // As many data rows as plots, styled, with the instructions row below.
  void FitRowsToPlots(int nCount);
  // Makes the row the one current and selected row.
  void MakeRowCurrent(ROWCOL nRow, ROWCOL nCol);
  // Reloads the rows from the plotter data, stale plots checked afresh.
  void Reload();
  bool RunPlotWizard(int nSlot, bool bModify);
  // The runs a trace plot draws, each named by the value of the plot's
  // curve parameter when it has one.
  static CString TraceRunList(CQXPPlotData& data, const std::vector<corvant::pplot::RunCondition>& constants,
                              const CQXPPlotParameterData* curves);
  // Sweep results exist to plot.
  bool HasSweepResults();

  int m_nPendingDisplaySlot = -1;
  // The columns widened for a printout, with the widths they go back to.
  std::vector<std::pair<ROWCOL, int>> m_screenWidths;

  DECLARE_MESSAGE_MAP()
};
