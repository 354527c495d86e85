#pragma once
// The grid of the Smoke window: one row per smoke result and value type
// (Average, Peak, RMS) with the component, the parameter, the rated value,
// the derating, the derated maximum, the measured value and a bar of the
// value in per cent of the derated maximum, green, amber or red. Its
// commands filter the rows by value type, parameter category and component
// name, hide the rows of types without a limit, show the parameters'
// descriptions, find components in the design and write the Smoke dump.
// The grid only shows the manager's results; it never changes them.

#include <string>

#include "core/grid/QXGridView.h"
#include "smoke/view/SmokeRows.h"

class CCorvantManager;

class CSmokeView : public CQXGridView {
  DECLARE_DYNCREATE(CSmokeView)

 public:
  // The column ids, in their first order; id 0 is the row headers.
  enum ColumnId {
    kStatusColumn = 1,
    kComponentColumn,
    kParameterColumn,
    kTypeColumn,
    kRatedColumn,
    kDeratingColumn,
    kDeratedMaxColumn,
    kMeasuredColumn,
    kBarColumn,
  };
  static constexpr const char* kSection = "QXSmokeView";
  static constexpr int kSpareRows = 30;

  CSmokeView();

  // ---- Hooks, in their slot order ----
  void OnInitialUpdate() override;
  void InitLayout() override;
  void InitParams() override;
  void InitRowStyles(int nFirstRow, int nLastRow) override;
  // The base's layout, then the shared filters, in the workspace.
  void SaveColumnInfo() override;
  void LoadColumnInfo() override;
  bool UpdateRowCount() override;
  bool FillGrid() override;
  bool SupportsFindInDesign() override { return true; }
  BOOL OnRButtonClickedRowCol(ROWCOL nRow, ROWCOL nCol, UINT nFlags, CPoint pt) override;

  // The component filter, trimmed; a new one refreshes the grid.
  const CString& GetComponentFilter() const { return m_strComponentFilter; }
  void SetComponentFilter(const CString& filter);
  // The grid column of a column id.
  ROWCOL GridColumn(ColumnId id) { return static_cast<ROWCOL>(FindColumn(id)); }
  const CString& GetTitle() const { return m_strTitle; }

  // The Smoke dump of what the grid shows, beside the manager's profile.
  afx_msg void OnSmokeDump();

 protected:
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  void OnDraw(CDC* pDC) override;

  afx_msg void OnAverage();
  afx_msg void OnPeak();
  afx_msg void OnRms();
  afx_msg void OnUpdateAverage(CCmdUI* pCmdUI);
  afx_msg void OnUpdatePeak(CCmdUI* pCmdUI);
  afx_msg void OnUpdateRms(CCmdUI* pCmdUI);
  afx_msg void OnBarMode(UINT nID);
  afx_msg void OnUpdateBarMode(CCmdUI* pCmdUI);
  afx_msg void OnCategory(UINT nID);
  afx_msg void OnUpdateCategory(CCmdUI* pCmdUI);
  afx_msg void OnDescriptions();
  afx_msg void OnUpdateDescriptions(CCmdUI* pCmdUI);
  afx_msg void OnHideInvalid();
  afx_msg void OnUpdateHideInvalid(CCmdUI* pCmdUI);
  afx_msg void OnComponentFilter();
  afx_msg void OnFindInDesignCommand();
  afx_msg void OnUpdateFindInDesign(CCmdUI* pCmdUI);
  afx_msg void OnUpdateDelete(CCmdUI* pCmdUI);

 private:
  // The manager of the view's document; null without one.
  CCorvantManager* SmokeManager();
  // Adds the row of the record for the type at the row; FALSE when the row
  // is not shown.
  // `dataProblem`: why the results are without their data (RunDataMarks), marked on the row's status.
  bool AddResultRow(corvant::smoke::SmokeValueType type, CQXSmokeResults& record, ROWCOL nRow,
                    const std::string& dataProblem);
  // The titles of the columns that follow the filters.
  void SetColumnTitles();
  // After a filter changed: the titles, the rows, and the grid drawn once.
  void Refresh();
  void ToggleTypeBit(int bit);

  CString m_strComponentFilter = "*";

  DECLARE_MESSAGE_MAP()
};
