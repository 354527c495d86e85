/*
 * Helpers the Monte Carlo views share: the open profile's manager, the tab their splitter frame
 * shows, a hint sent to every view of a document, and profile::measurement names compared without
 * case and blanks.
 */
#include "montecarlo/MonteCarloShared.h"

#include "app/document/ActiveProfile.h"
#include "foundation/types/ZWString.h"
#include "montecarlo/MonteCarloSplitterFrame.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/View.h"

namespace corvant::montecarlo {

CCorvantManager* Manager() { return GetActiveManager(); }

bool IsTabActive(const CView* view, int tab) {
  auto* frame = view ? dynamic_cast<CMonteCarloSplitterFrame*>(view->GetParentFrame()) : nullptr;
  return frame && frame->GetActiveTab() == tab;
}

void UpdateAllViews(CView* view, int hint) {
  // The sender is null, so the calling view gets its own hint too.
  if (CDocument* document = view ? view->GetDocument() : nullptr) document->UpdateAllViews(nullptr, hint);
}

CString FullName(const CString& profile, const CString& measurement) { return profile + "::" + measurement; }

bool SameName(const CString& a, const CString& b) { return CZWString(a).CompareNoCaseIgnoringBlanks(b) == 0; }

}  // namespace corvant::montecarlo
