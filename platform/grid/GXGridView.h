#pragma once
// The grid as a view of a document: the grid host (GXGridHost.h) as a view,
// drawn through the view's OnDraw and printed through the grid's printing
// steps.

#include "platform/grid/GXGridHost.h"

class CGXGridView : public CGXGridHost<CView> {
  DECLARE_DYNAMIC(CGXGridView)

 public:
  CGXGridView() = default;

  // Creates the grid's parameter object and controls, then the view's update.
  void OnInitialUpdate() override;
  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;

 protected:
  void OnDraw(CDC* pDC) override;
  void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
  void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
};
