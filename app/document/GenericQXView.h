#pragma once
// The view of the profile document's generic frame: it draws nothing and
// exists so that the document always has a view, and so that the main
// frame can print and preview the active analysis window through it:
//   if (CGenericQXView* view = CGenericQXView::Of(pDocument)) view->FilePrint();
//   if (CGenericQXView* view = CGenericQXView::Of(pDocument)) view->FilePrintPreview();

#include "app/print/QXPrintView.h"

class CGenericQXView : public CQXPrintView {
  DECLARE_DYNCREATE(CGenericQXView)

 public:
  CGenericQXView() = default;

  // The document's generic view; null without a document or view.
  static CGenericQXView* Of(CDocument* pDocument);

 protected:
  void OnDraw(CDC* pDC) override;
};
