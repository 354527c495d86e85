#pragma once
// The toolkit's file-list editor whose list scrolls sideways over its widest
// path: the widest item is measured whenever the items change and the
// horizontal scroll range follows it, except while a path is edited in place
// (the list then does not scroll sideways; the range comes back when the
// edit ends).

#include "platform/mfc/String.h"
#include "platform/toolkit/SECListBoxFileEditor.h"

class CZWListBoxFileEditor : public SECListBoxFileEditor {
 public:
  CZWListBoxFileEditor() = default;
  ~CZWListBoxFileEditor() override = default;

  BOOL Initialize(UINT nID, CWnd* pParentWnd, int nFlags = LBE_DEFAULT) override;
  BOOL Initialize(CWnd* pWnd, UINT nID, int nFlags = LBE_DEFAULT) override;

  // Measures every item's text but the one at skipIndex (-1: none) in the
  // list's font and keeps the widest text and its width.
  void MeasureWidestItem(int skipIndex);
  // Gives the list the kept width (with its borders) as its horizontal extent.
  void ApplyHorizontalExtent();

  const CString& GetWidestText() const { return m_strWidestText; }
  int GetWidestWidth() const { return m_nWidestWidth; }

 protected:
  void OnEditingJustStarted() override;
  void OnEditingStopped() override;
  void OnItemRenamed(int nIndex, CString strOldText, CString strNewText) override;
  void OnItemAdded(int nIndex, CString strText) override;
  BOOL OnItemDelete(int nIndex, CString strText) override;

 private:
  // After the toolkit's initialisation: the extent of what the list holds.
  BOOL FitExtent(BOOL bInitialized);

  CString m_strWidestText;
  int m_nWidestWidth = 0;
};
