/*
 * An empty-drawing print view; Of finds it among a CCorvantDoc's views, null for other documents.
 */
#include "app/document/GenericQXView.h"

#include "app/document/CorvantDoc.h"

IMPLEMENT_DYNCREATE(CGenericQXView, CQXPrintView)

CGenericQXView* CGenericQXView::Of(CDocument* pDocument) {
  auto* document = dynamic_cast<CCorvantDoc*>(pDocument);
  return document ? static_cast<CGenericQXView*>(document->FindViewOfClass(RUNTIME_CLASS(CGenericQXView))) : nullptr;
}

void CGenericQXView::OnDraw(CDC*) {}
