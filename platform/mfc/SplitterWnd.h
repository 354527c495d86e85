#pragma once
// A static splitter: a grid of panes (usually views) with movable borders,
// over nested QSplitters (one vertical splitter of rows, each row a
// horizontal splitter of columns). Pane (row, col) is the child window with
// id AFX_IDW_PANE_FIRST + row * 16 + col.

#include <vector>

#include "platform/mfc/FrameworkIds.h"
#include "platform/mfc/Wnd.h"

class QSplitter;

class CSplitterWnd : public CWnd {
  DECLARE_DYNCREATE(CSplitterWnd)

 public:
  CSplitterWnd() = default;

  // nRows x nCols panes (each 1 to 16), to be filled with CreateView. Made
  // with a pane's id inside another splitter, the new splitter fills that
  // pane.
  virtual BOOL CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle = WS_CHILD | WS_VISIBLE,
                            UINT nID = AFX_IDW_PANE_FIRST);
  // Makes pane (row, col) a view of the class, of the given first size.
  virtual BOOL CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext);

  int GetRowCount() const { return static_cast<int>(m_rows.size()); }
  int GetColumnCount() const { return static_cast<int>(m_cols.size()); }
  CWnd* GetPane(int row, int col) const;
  int IdFromRowCol(int row, int col) const { return AFX_IDW_PANE_FIRST + row * 16 + col; }
  // Whether the window is one of the panes; fills its row and column.
  BOOL IsChildPane(CWnd* pWnd, int* pRow, int* pCol) const;

  // Ideal and minimum sizes in pixels; they take effect with RecalcLayout:
  // each pane but the last of its row (column) gets its ideal size, the last
  // one the rest. Before the splitter has a size of its own they wait for it.
  void SetRowInfo(int row, int cyIdeal, int cyMin);
  void SetColumnInfo(int col, int cxIdeal, int cxMin);
  // The current size and the minimum.
  void GetRowInfo(int row, int& cyCur, int& cyMin) const;
  void GetColumnInfo(int col, int& cxCur, int& cxMin) const;
  virtual void RecalcLayout();

  // The frame's active view when it is a pane, else the focus window when it is one; null otherwise.
  virtual CWnd* GetActivePane(int* pRow = nullptr, int* pCol = nullptr);
  virtual void SetActivePane(int row, int col, CWnd* pWnd = nullptr);

 protected:
  QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parentWidget) override;
  afx_msg void OnSize(UINT nType, int cx, int cy);

 private:
  struct Extent {
    int ideal = 0;
    int minimum = 0;
  };

  // The pane's window fills its cell.
  void PlacePane(int row, int col, CWnd& pane);
  QSplitter* RowSplitter(int row) const;
  QSplitter* Rows() const;
  bool InRange(int row, int col) const;

  std::vector<Extent> m_rows;
  std::vector<Extent> m_cols;
  // The ideal sizes wait for the splitter's first size.
  bool m_bLayoutPending = false;

  DECLARE_MESSAGE_MAP()
};
