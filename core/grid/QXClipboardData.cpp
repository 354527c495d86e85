/*
 * Keeps cells in three parallel arrays that Add and RemoveRow keep index-aligned. Add never
 * changes the copied-row count: callers set it with SetCopiedRowCount, Clear zeroes it, and
 * RemoveRow checks rows against it.
 */
#include "core/grid/QXClipboardData.h"

#include "platform/mfc/DumpContext.h"

CQXClipboardData& CQXClipboardData::Instance() {
  static CQXClipboardData clipboard;
  return clipboard;
}

void CQXClipboardData::Clear() {
  m_astrTitles.RemoveAll();
  m_astrTexts.RemoveAll();
  m_awRows.RemoveAll();
  m_nCopiedRows = 0;
}

void CQXClipboardData::Add(UINT nRow, CString strTitle, CString strText) {
  m_awRows.Add(nRow);
  m_astrTitles.Add(strTitle);
  m_astrTexts.Add(strText);
}

CString CQXClipboardData::GetValue(UINT nRow, const CString& strTitle) const {
  for (INT_PTR i = 0; i < m_awRows.GetSize(); ++i) {
    if (m_awRows[i] == nRow && m_astrTitles[i] == strTitle) return m_astrTexts[i];
  }
  return CString();
}

bool CQXClipboardData::RemoveRow(int nRow) {
  if (nRow < 0 || nRow >= m_nCopiedRows) return false;
  const UINT row = static_cast<UINT>(nRow);
  // Walks backwards so RemoveAt does not shift entries not yet visited, while later rows are
  // renumbered down; e.g. removing row 1 of rows 0, 1, 2 turns row 2 into row 1.
  for (INT_PTR i = m_awRows.GetSize() - 1; i >= 0; --i) {
    if (m_awRows[i] == row) {
      m_awRows.RemoveAt(i);
      m_astrTitles.RemoveAt(i);
      m_astrTexts.RemoveAt(i);
    } else if (m_awRows[i] > row) {
      --m_awRows[i];
    }
  }
  --m_nCopiedRows;
  return true;
}

void CQXClipboardData::Dump(CDumpContext& dc) const {
  dc << "\nCQXClipboardData::Dump():\n\n";
  for (INT_PTR i = 0; i < m_awRows.GetSize(); ++i) {
    dc << static_cast<int>(m_awRows[i]) << " " << m_astrTitles[i] << "::" << m_astrTexts[i] << "\n";
  }
}
