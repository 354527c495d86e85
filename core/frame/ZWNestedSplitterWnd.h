#pragma once
// The splitter of the analysis frames: its active pane is the frame's active
// view, or else the window that has the keyboard focus.

#include "platform/mfc/SplitterWnd.h"

class CZWNestedSplitterWnd : public CSplitterWnd {
  DECLARE_DYNCREATE(CZWNestedSplitterWnd)

 public:
  CZWNestedSplitterWnd() = default;

  // The row and column are not filled.
  CWnd* GetActivePane(int* pRow = nullptr, int* pCol = nullptr) override;
};
