/*
 * Helpers the optimizer panes share: the manager of the open profile, a hint sent to every view of
 * a document, the run suffix for grid titles, the trace names the graph and grids agree on, name
 * matching without case and blanks, and the parsing of a typed weight or tolerance.
 */
#include "optimizer/OptimizerShared.h"

#include <cfloat>
#include <cmath>

#include "app/document/ActiveProfile.h"
#include "foundation/types/ZWDoubleEx.h"
#include "foundation/types/ZWString.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/View.h"

namespace corvant::optimizer {

namespace {
constexpr UINT kNextRunId = 3747;
constexpr UINT kPastRunId = 3748;
constexpr int kPrecision = 14;
}  // namespace

CCorvantManager* Manager() { return GetActiveManager(); }

void UpdateAllViews(CView* view, int hint) {
  // A null view, or a view without a document, sends nothing.
  if (CDocument* document = view ? view->GetDocument() : nullptr) document->UpdateAllViews(nullptr, hint);
}

CString RunSuffix(int selectedRun, int latestRun) {
  if (selectedRun == latestRun) return CZWString(kNextRunId);
  const CZWString format(kPastRunId);
  return CString(FormatString(format.GetString(), selectedRun));
}

CString StandardTraceName(const CString& profile, const CString& measurement) { return profile + "::" + measurement; }

CString CurveFitTraceName(const CString& profile, const CString& expression) {
  return profile + "::" + expression + "::curve";
}

bool SameName(const CString& a, const CString& b) { return CZWString(a).CompareNoCaseIgnoringBlanks(b) == 0; }

std::optional<CString> NormalizeNonNegative(const CString& typed) {
  CZWDoubleEx number(typed.GetString(), kPrecision);
  const double value = number.GetValue();
  // These tests come before the text test, so a unit, a negative or non-finite value, or a value
  // equal to FLT_MIN gives the empty text even when the parse left some text.
  if (value == FLT_MIN || !number.GetUnit().empty() || value < 0.0 || !std::isfinite(value)) return CString();
  if (number.GetText().IsEmpty()) return std::nullopt;
  return CString(FormatString("%f", value));
}

}  // namespace corvant::optimizer
