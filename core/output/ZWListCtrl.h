#pragma once
// The report list of the output pane: Ctrl+C copies the selected rows.

#include "platform/mfc/ListCtrl.h"

class CZWListCtrl : public CListCtrl {
  DECLARE_DYNAMIC(CZWListCtrl)

 public:
  CZWListCtrl() = default;

  // The first-column texts of the selected rows, in row order, each ended by
  // "\r\n"; empty when nothing is selected.
  CString GetSelectionText() const;
  // Puts the selection's text on the clipboard as CF_TEXT; nothing without a selection.
  void CopySelectionToClipboard();

 protected:
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);

 private:
  DECLARE_MESSAGE_MAP()
};
