#pragma once
// The grid row clipboard through which the analysis grids hand rows to one
// another ("Send To"). It keeps the copied rows as cells, each a (row,
// column title, text) triple, so that source and target grids need not have
// the same columns: a cell lands in the target's column of the same title.
// Rows are numbered 0, 1, ... in the order they were copied; a copied row
// may hold no cell at all and still counts.
//
// There is one clipboard for the whole program (Instance()), used on the
// user-interface thread only.

#include "foundation/types/ZWStringArray.h"
#include "platform/mfc/Collections.h"

class CDumpContext;

class CQXClipboardData {
 public:
  static CQXClipboardData& Instance();

  void Clear();
  void Add(UINT nRow, CString strTitle, CString strText);
  // The text of the first cell of the row under exactly that title (case
  // counts); empty when there is none.
  CString GetValue(UINT nRow, const CString& strTitle) const;
  // Drops the copied row and its cells; the later rows move up by one.
  // FALSE, changing nothing, for a row that was not copied.
  bool RemoveRow(int nRow);
  int GetCopiedRowCount() const { return m_nCopiedRows; }
  void SetCopiedRowCount(int nCount) { m_nCopiedRows = nCount; }
  // A header line, then one "row title::text" line a cell.
  void Dump(CDumpContext& dc) const;

 private:
  CZWStringArray m_astrTitles;
  CZWStringArray m_astrTexts;
  CUIntArray m_awRows;
  int m_nCopiedRows = 0;
};
