#pragma once
// The parameters grid of the optimizer window: the design parameters the
// optimizer may vary, one row each, with whether it takes part and is
// locked, its component and parameter name, the discrete table the
// Discrete engine takes its values from (that column shows only for the
// Discrete engine), its original value, range and current value.
//
// Rows come from the design's property map (the instructions row and
// Import Parameters open the property-map dialog), from other windows
// (the sensitivity window's and the plotter's Send to Optimizer and the
// legacy data import, through AddParameters) and from the automation
// request (AddParametersFromList). The grid finds this view among the
// document's views as the optimizer-parameters receiver.
//
// The rows go back into the manager's parameter records matched by
// component and parameter, so a record keeps what the grid does not show
// (its status and part kind) whatever the rows' order; its table file
// follows the alias the row shows.

#include <array>
#include <vector>

#include "app/document/OptimizerParametersReceiver.h"
#include "optimizer/OptimizerGridView.h"

class COptimizerParametersView : public COptimizerGridView, public CQXOptimizerParametersReceiver {
  DECLARE_DYNCREATE(COptimizerParametersView)

 public:
  enum ColumnId : int {
    kStatusColumn = 1,
    kOnOffColumn,
    kLockColumn,
    kComponentColumn,
    kParameterColumn,
    kDiscreteTableColumn,
    kOriginalColumn,
    kMinColumn,
    kMaxColumn,
    kCurrentColumn,
    kColumnCount = kCurrentColumn,
  };
  static constexpr const char* kGridName = "QXOptimizerParametersView";
  static constexpr DWORD kHelpId = 103;
  static constexpr int kPartKinds = 5;

  COptimizerParametersView();

  void InitLayout() override;
  void InitRowStyles(int nFirstRow, int nLastRow) override;
  BOOL OnInstructionsRowClick(ROWCOL nRow, ROWCOL nCol) override;
  bool UpdateRowCount() override;
  bool FillGrid() override;
  bool SaveGridData() override;
  bool UpdateEngineColumns() override;
  // A pasted parameter that the grid lists already is not pasted again.
  void RemoveDuplicateClipboardRows(CDWordArray& aRows) override;
  // A parameter's cells are all its settings, its starting value from the
  // design (read-only as it is) among them; its status alone is a result.
  bool IsResultColumn(ROWCOL nCol) override { return nCol == Col(kStatusColumn); }
  // A parameter needs its component, its name and its range.
  BOOL IsRequiredCell(ROWCOL nRow, ROWCOL nCol) override;
  // A Min above the row's Max (or a Max below its Min) is refused, naming
  // both: the optimizer would have to guess which of the two was meant. A
  // component or parameter typed so that the row names a value the design
  // does not have (a capacitor's "l") is refused, naming the part, the
  // parameter and the parameters the design gives the part.
  BOOL OnValidateCell(ROWCOL nRow, ROWCOL nCol) override;
  bool SupportsFindInDesign() override { return true; }
  void OnFindInDesign() override;
  BOOL OnTrackColWidth(ROWCOL nCol) override;
  BOOL OnRButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) override;

  // ---- The optimizer-parameters receiver ----
  void AddParameters(const std::vector<CQXOptimizerParams>& parameters) override;
  void AddParametersFromList(const char* text) override;
  // What the two do, with their outcome: false when nothing changed.
  bool AddParameterRecords(const std::vector<CQXOptimizerParams>& parameters);
  bool AddParameterNames(const char* text);

  // Opens the property-map dialog and adds the parameters chosen there.
  void ImportFromPropertyMap();
  // The first data row of that component and parameter (case ignored); -1 for none.
  int FindParameterRow(const CString& component, const CString& parameter);

  // The discrete-table choices of a part kind (0 to 4), rebuilt from the
  // profile's tables and the configured ones.
  void BuildDiscreteTableLists();
  const CString& GetDiscreteTableChoices(int kind) const;

 protected:
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  CString RowKey(ROWCOL nRow) override;

 private:
  // Why a row cannot name that component's parameter, the text typed
  // named as not taken: a part the design does not have, or a parameter
  // its part does not have; empty where the design has the value, or gives
  // no values to tell by.
  CString DesignValueRefusal(const CString& component, const CString& parameter, const CString& typed);
  // The row's fields into the record.
  void ReadRow(ROWCOL nRow, CQXOptimizerParams& record);
  // Writes the names, flag and values of an added parameter into the row,
  // with the table choices of its kind.
  void WriteAddedRow(ROWCOL nRow, CQXOptimizerParams& record, bool bAppended);
  // The row a parameter goes to: its own, or a new one at the end.
  ROWCOL RowFor(const CString& component, const CString& parameter, bool& bAppended);
  // Where the rows added next begin, and whether the profile was changed
  // before they came.
  struct ChangeMark {
    ROWCOL firstAdded = 0;
    bool wasModified = false;
  };
  ChangeMark MarkChange();
  // The parameters appended since the mark that lack a cell their row needs
  // (a part the design gives no range) go again, named in a message, as a
  // pasted row without one would. Whether the grid changed: a row was
  // overwritten, or an appended one stayed; the profile is as changed as
  // before when not.
  bool KeepAddedRows(const ChangeMark& mark, bool bOverwritten);
  // Each data row's table choices by the part kind of its parameter.
  void ApplyDiscreteTableChoices();
  // Once the settings have changed, a row of the next run whose table no
  // list offers any more (taken off the Discrete page) shows that none is
  // chosen, and its record no longer names it: no run could use it.
  void ForgetRemovedTables();
  // The file of a configured table (the simulator's configuration) by its
  // alias; empty when none has it.
  static CString ConfiguredTableFile(const CString& alias);

  std::array<CString, kPartKinds> m_astrTableChoices;

  DECLARE_MESSAGE_MAP()
};
