#include "app/document/GenericQXView.h"

IMPLEMENT_DYNCREATE(CGenericQXView, CQXPrintView)

void CGenericQXView::OnDraw(CDC*) {}
