#pragma once
// The parts of a printout: one section for each printable view of the
// active analysis window, in the analysis's order, each printed through the
// four print steps of its kind of view (grid, chart, or a kind an analysis
// supplies).
//
// The analyses name their printable views at start-up, one list each:
//   corvant::app::RegisterPrintSections(AnalysisSmoke, {{RUNTIME_CLASS(CSmokeView), 1,
//                                                       &corvant::app::GridPrintSteps()}});

#include <vector>

#include "core/document/AnalysisType.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/PrintInfo.h"
#include "platform/win32/WinDef.h"

class CQXProfileDocumentServices;
class CDC;
class CView;

namespace corvant::app {

// A view's four print steps. Begin sets the print information's maximum
// page to the number of pages the view prints.
class PrintSteps {
 public:
  virtual ~PrintSteps() = default;
  virtual void PrepareDC(CView* view, CDC* dc, CPrintInfo* info) = 0;
  virtual void Begin(CView* view, CDC* dc, CPrintInfo* info) = 0;
  virtual void Page(CView* view, CDC* dc, CPrintInfo* info) = 0;
  virtual void End(CView* view, CDC* dc, CPrintInfo* info) = 0;
};

// The steps of a view class through its own print operations (PrintPrepareDC,
// PrintBeginPrinting, PrintPage, PrintEndPrinting); a view of another class
// is left alone.
template <typename ViewClass>
class ViewPrintSteps : public PrintSteps {
 public:
  void PrepareDC(CView* view, CDC* dc, CPrintInfo* info) override {
    if (ViewClass* printable = Of(view)) printable->PrintPrepareDC(dc, info);
  }
  void Begin(CView* view, CDC* dc, CPrintInfo* info) override {
    if (ViewClass* printable = Of(view)) printable->PrintBeginPrinting(dc, info);
  }
  void Page(CView* view, CDC* dc, CPrintInfo* info) override {
    if (ViewClass* printable = Of(view)) printable->PrintPage(dc, info);
  }
  void End(CView* view, CDC* dc, CPrintInfo* info) override {
    if (ViewClass* printable = Of(view)) printable->PrintEndPrinting(dc, info);
  }

 private:
  static ViewClass* Of(CView* view) { return dynamic_cast<ViewClass*>(view); }
};

// The steps of the framework's grid views and chart views.
PrintSteps& GridPrintSteps();
PrintSteps& GraphPrintSteps();

// One printable view of an analysis window: its class, its kind (1, 2, 4
// or 8) and its steps (not owned; they live as long as the program). Where
// panes share a place (the tabs of a tab window), `front` gives the pane
// shown there, starting from the document's first view of the class; the
// section prints what the user sees.
struct PrintSectionClass {
  CRuntimeClass* viewClass = nullptr;
  WORD kind = 0;
  PrintSteps* steps = nullptr;
  CView* (*front)(CView* view) = nullptr;
};

// Replaces the analysis's list.
void RegisterPrintSections(AnalysisType analysis, std::vector<PrintSectionClass> sections);

// The analysis bits a printout numbers its analyses by.
WORD AnalysisBit(AnalysisType analysis);

struct QXPrintSection {
  WORD kind = 0;
  WORD analysisBit = 0;
  CView* view = nullptr;  // not owned
  UINT pageCount = 0;
  PrintSteps* steps = nullptr;
};

// The sections of the document's active analysis window: that analysis's
// registered views the document has (its first view of each class), in
// order. Empty without a document or when no analysis window is active.
std::vector<QXPrintSection> BuildPrintSections(CQXProfileDocumentServices* document);

}  // namespace corvant::app
