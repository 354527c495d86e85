#include "app/document/GenericQXView.h"

IMPLEMENT_DYNCREATE(CGenericQXView, CView)

void CGenericQXView::OnDraw(CDC*) {}
