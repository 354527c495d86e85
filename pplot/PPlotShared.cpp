/*
 * Helpers that the plotter's panes share. They fetch and show catalog messages through the
 * plotter's catalog, send hints to a document's views, build and compare full item names, and map
 * sweep kinds to and from their catalog names. A sweep text is counted by parsing it as the model
 * does, then passing the parsed values to the sweep counter.
 */
#include "pplot/PPlotShared.h"

#include <algorithm>

#include "app/document/ActiveProfile.h"
#include "foundation/types/ZWString.h"
#include "messages/CatalogMessageBox.h"
#include "model/PPlotSweepText.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/View.h"
#include "pplot/sweep/SweepCount.h"
#include "pplot/sweep/SweepLevels.h"

namespace corvant::pplot {

namespace {
// Catalog numbers of the sweep kinds' names, indexed by the kind itself. The kinds from
// kDiscreteSweep to kOctaveSweep must therefore run from 0 to 3 without gaps.
constexpr UINT kKindNames[] = {61475, 61476, 61478, 61480};
}  // namespace

namespace {
// Raises the catalog message, but the callback collects its body into text instead of showing it.
// Any further arguments are passed on with the message, as the limit overloads do.
template <typename... Args>
CString FetchText(int number, Args... params) {
  std::string text;
  corvant::messages::detail::RaiseCatalogMessage(
      kCatalog, static_cast<unsigned long>(number), [&](YbStatus* status) { return FetchStatusBody(text, status); },
      params...);
  return CString(text.c_str());
}
}  // namespace

CString CatalogText(int number) { return FetchText(number); }
CString CatalogText(int number, int limit) { return FetchText(number, limit); }
void ShowMessage(int number) { ShowCatalogMessage(kCatalog, static_cast<unsigned long>(number), 0, 0); }
void ShowMessage(int number, int limit) { ShowCatalogMessageInt(kCatalog, static_cast<unsigned long>(number), 0, 0, limit); }

CCorvantManager* Manager() { return GetActiveManager(); }

void UpdateAllViews(CView* view, int hint) {
  // A null sender lets the document pass the hint to every view, the calling view included. A null
  // view sends nothing.
  if (CDocument* document = view ? view->GetDocument() : nullptr) document->UpdateAllViews(nullptr, hint);
}

CString FullName(const CString& group, const CString& name) { return group + "::" + name; }

bool SameName(const CString& a, const CString& b) { return CZWString(a).CompareNoCaseIgnoringBlanks(b) == 0; }

// Tries each kind in turn against its catalog name, ignoring case. Text that matches no kind
// returns `otherwise` unchanged.
int SweepKindOfName(const CString& name, int otherwise) {
  for (int kind = kDiscreteSweep; kind <= kOctaveSweep; ++kind) {
    if (name.CompareNoCase(CZWString(kKindNames[kind])) == 0) return kind;
  }
  return otherwise;
}

CString SweepKindName(int kind) { return IsSweepKind(kind) ? CString(CZWString(kKindNames[kind])) : CString(); }

CString SweepLevelChoices(int n) {
  CString choices = SweepLevelName(0).c_str();
  // An n of 0 or 1 still gives the first level's name alone. An n of 3 gives three names on three
  // lines.
  for (int level = 1; level < n; ++level) choices += CString("\n") + SweepLevelName(level).c_str();
  return choices;
}

std::vector<double> PointValues(const std::vector<CZWDoubleEx>& points) {
  std::vector<double> values;
  values.reserve(points.size());
  for (const CZWDoubleEx& point : points) values.push_back(point.GetValue());
  return values;
}

std::size_t CountTextPoints(int kind, const char* text) {
  // Null text, empty text and a kind outside the sweep kinds all return 0 before any parsing.
  if (!text || !*text || !IsSweepKind(kind)) return 0;
  const std::vector<CZWDoubleEx> points = corvant::model::ParseSweepDescription(kind, text);
  // A point the program could not read is one the run refuses: such a
  // sweep gives no values, as any other sweep the run refuses.
  if (std::any_of(points.begin(), points.end(), corvant::model::IsUnreadPoint)) return 0;
  return CountSweepPoints(kind, PointValues(points));
}

}  // namespace corvant::pplot
