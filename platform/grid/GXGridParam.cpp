/*
 * Switches and undo-list helpers of the grid's shared parameter object; each switch setter stores
 * the new state and returns the old one, so a caller can put it back afterwards.
 */
#include "platform/grid/GXGridParam.h"

CGXGridParam::CGXGridParam() = default;

CGXGridParam::~CGXGridParam() = default;

BOOL CGXGridParam::EnableUndo(BOOL bEnable) {
  BOOL previous = m_bUndo;
  // Any nonzero argument is stored as TRUE, so IsEnableUndo only ever yields TRUE or FALSE.
  m_bUndo = bEnable ? TRUE : FALSE;
  return previous;
}

BOOL CGXGridParam::SetLockReadOnly(BOOL bLock) {
  BOOL previous = m_bLockReadOnly;
  m_bLockReadOnly = bLock ? TRUE : FALSE;
  return previous;
}

BOOL CGXGridParam::SetReadOnly(BOOL bReadOnly) {
  BOOL previous = m_bReadOnly;
  m_bReadOnly = bReadOnly ? TRUE : FALSE;
  return previous;
}

WORD CGXGridParam::SetSpecialMode(WORD wMode) {
  WORD previous = m_wSpecialMode;
  m_wSpecialMode = wMode;
  return previous;
}

CString CGXGridParam::GetLastUndoName() const { return m_undo.empty() ? CString() : m_undo.back()->GetName(); }

CString CGXGridParam::GetLastRedoName() const { return m_redo.empty() ? CString() : m_redo.back()->GetName(); }

void CGXGridParam::EmptyUndoList() {
  m_undo.clear();
  m_redo.clear();
}
