#include "pplot/ResultsPrintSteps.h"

#include "pplot/PPlotResultsView.h"

namespace corvant::pplot {
namespace {

class Steps : public corvant::app::PrintSteps {
 public:
  void PrepareDC(CView* view, CDC* dc, CPrintInfo* info) override {
    if (CPPlotResultsView* results = Of(view)) results->PrintPrepareDC(dc, info);
  }
  void Begin(CView* view, CDC* dc, CPrintInfo* info) override {
    if (CPPlotResultsView* results = Of(view)) results->PrintBeginPrinting(dc, info);
  }
  void Page(CView* view, CDC* dc, CPrintInfo* info) override {
    if (CPPlotResultsView* results = Of(view)) results->PrintPage(dc, info);
  }
  void End(CView* view, CDC* dc, CPrintInfo* info) override {
    if (CPPlotResultsView* results = Of(view)) results->PrintEndPrinting(dc, info);
  }

 private:
  static CPPlotResultsView* Of(CView* view) { return dynamic_cast<CPPlotResultsView*>(view); }
};

}  // namespace

corvant::app::PrintSteps& ResultsPrintSteps() {
  static Steps steps;
  return steps;
}

}  // namespace corvant::pplot
