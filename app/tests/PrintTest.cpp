// Printing the active analysis window through the document's generic view:
// the sections of the analysis, one page numbering over them, the header and
// footer of every page, the print dialog and the preview, all printed to
// PDF files.

#include <QPrinter>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "app/document/GenericQXView.h"
#include "app/print/PrintRun.h"
#include "app/print/PrintSections.h"
#include "app/tests/AppTestSupport.h"
#include "platform/testing/Sandbox.h"

namespace corvant::app::testing {
namespace {

using corvant::testing::ReadFile;

// What one printed page carried.
struct PrintedPage {
  std::string section;
  UINT page = 0;  // within the section
  // The section's own page count as read from the print info while printing, not the total of the
  // run; in the Optimizer test the fourth page records 2 while its footer says "Page 4 of 6".
  UINT maxPage = 0;
  // The one left-hand header text, or "(odd header)" when the header has any centre or right part
  // or more than one left line.
  std::string header;
  std::vector<std::string> footerLeft;
  std::string footerRight;
};

// A printable view's steps: so many pages, each step logged.
class FakeSteps : public PrintSteps {
 public:
  // The log and the printed pages are held by reference, so every section of a run appends to the
  // fixture's single log and page list in printing order.
  FakeSteps(std::string name, UINT pages, std::vector<std::string>& log, std::vector<PrintedPage>& printed)
      : name_(std::move(name)), pages_(pages), log_(log), printed_(printed) {}

  // The log shows this is called before Begin on a section's first page and alone before its later
  // pages.
  void PrepareDC(CView*, CDC*, CPrintInfo* info) override {
    log_.push_back(name_ + " prepare " + std::to_string(info->m_nCurPage));
  }
  void Begin(CView*, CDC*, CPrintInfo* info) override {
    log_.push_back(name_ + " begin");
    // Kept so the preview test can check that the print info reached the steps marked as a
    // preview.
    preview = info->m_bPreview;
    // Setting the max page here is how the section reports its page count; the run begins and ends
    // every section once just to count before printing.
    info->SetMaxPage(pages_);
  }
  void Page(CView* view, CDC* dc, CPrintInfo* info) override {
    log_.push_back(name_ + " page " + std::to_string(info->m_nCurPage));
    PrintedPage page;
    page.section = name_;
    page.page = info->m_nCurPage;
    page.maxPage = info->GetMaxPage();
    CStringArray left, centre, right;
    // Header and footer are read from the document's print info during the page, so they show what
    // the run set for this very page.
    auto* document = dynamic_cast<CCorvantDoc*>(view->GetDocument());
    document->GetPrintInfo().GetHeader(left, centre, right);
    page.header = left.GetSize() == 1 && centre.IsEmpty() && right.IsEmpty() ? left[0].str() : "(odd header)";
    document->GetPrintInfo().GetFooter(left, centre, right);
    for (int i = 0; i < left.GetSize(); ++i) page.footerLeft.push_back(left[i].str());
    // The right footer must be a single text with no centre part; the left part may hold several
    // lines.
    page.footerRight = right.GetSize() == 1 && centre.IsEmpty() ? right[0].str() : "(odd footer)";
    printed_.push_back(page);
    // Drawing a text gives each page content of its own in the PDF, whose pages PdfPages counts.
    dc->TextOut(100, 100, CString((name_ + " page").c_str()));
  }
  void End(CView*, CDC*, CPrintInfo*) override { log_.push_back(name_ + " end"); }

  bool preview = false;

 private:
  std::string name_;
  UINT pages_;
  std::vector<std::string>& log_;
  std::vector<PrintedPage>& printed_;
};

// Opens a saved document for each test; the destructor registers empty section lists for all five
// analyses, so no registration keeps pointers to steps that die with the fixture.
class PrintTest : public AppTest {
 protected:
  PrintTest() {
    m_pDocument = Open(WriteFile("amp.qxp", "saved"));
    EXPECT_NE(m_pDocument, nullptr);
  }
  ~PrintTest() override {
    for (AnalysisType analysis :
         {AnalysisOptimizer, AnalysisSensitivity, AnalysisMonteCarlo, AnalysisSmoke, AnalysisPPlot}) {
      RegisterPrintSections(analysis, {});
    }
  }

  // The analysis's sections, each printing so many pages, on its test view.
  void Sections(AnalysisType analysis, CRuntimeClass* viewClass,
                std::vector<std::pair<std::string, UINT>> pagesBySection) {
    std::vector<PrintSectionClass> classes;
    // Kinds go 1, 2, 4, 8 for up to four sections, one bit each.
    WORD kind = 1;
    for (auto& [name, pages] : pagesBySection) {
      m_steps.push_back(std::make_unique<FakeSteps>(name, pages, m_log, m_printed));
      classes.push_back({viewClass, kind, m_steps.back().get()});
      kind = static_cast<WORD>(kind * 2);
    }
    RegisterPrintSections(analysis, std::move(classes));
  }
  // Null when the document shows no analysis window, as the test without one relies on.
  CQXPrintView* PrintView() { return CGenericQXView::Of(m_pDocument); }
  void ToPdf(QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(PdfPath()));
  }
  std::string PdfPath() const { return PathOf("out.pdf"); }
  // The pages of the PDF file written; -1 when there is none.
  int PdfPages() const {
    // -1 tells a run that wrote no file apart from a file with no pages.
    if (!std::filesystem::exists(PdfPath())) return -1;
    const std::string pdf = ReadFile(PdfPath());
    // "[^s]" keeps the "/Pages" tree node out of the count, so a three-page PDF gives three
    // matches.
    const std::regex page("/Type\\s*/Page[^s]");
    return static_cast<int>(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
  }
  UINT PrintToPdf() {
    QPrinter printer(QPrinter::HighResolution);
    ToPdf(printer);
    // The tests compare the returned value with the pages printed, e.g. 6 for sections of 1, 2, 2
    // and 1 pages.
    return PrintView()->PrintTo(printer, FALSE);
  }

  CCorvantDoc* m_pDocument = nullptr;
  std::vector<std::unique_ptr<FakeSteps>> m_steps;
  std::vector<std::string> m_log;
  std::vector<PrintedPage> m_printed;
};

TEST_F(PrintTest, TheSmokeWindowPrintsItsPagesWithTheSmokeHeaderAndNumberedFooters) {
  Sections(AnalysisSmoke, RUNTIME_CLASS(TestSmokeView), {{"smoke", 3}});
  m_pDocument->ShowAnalysisFrame(AnalysisSmoke, SW_SHOW);
  ASSERT_NE(PrintView(), nullptr);
  // The dialog answer runs before printing, so the printer is redirected to the PDF while the
  // dialog is still open.
  m_interaction.QueueDialogAnswer(IDOK, [&](platform::ModalDialog& dialog) {
    auto& run = dynamic_cast<PrintRun&>(dialog);
    EXPECT_EQ(run.GetKind(), PrintRun::Kind::Print);
    ToPdf(run.Printer());
  });
  PrintView()->FilePrint();

  EXPECT_EQ(PdfPages(), 3);
  ASSERT_EQ(m_printed.size(), 3u);
  // Two-digit date and time fields separated by slashes and colons.
  const std::regex stamp(R"(\d\d/\d\d/\d\d \d\d:\d\d:\d\d)");
  for (UINT i = 0; i < 3; ++i) {
    const PrintedPage& page = m_printed[i];
    EXPECT_EQ(page.header, "Smoke");
    EXPECT_EQ(page.page, i + 1);
    EXPECT_EQ(page.maxPage, 3u);
    EXPECT_EQ(page.footerRight, "Page " + std::to_string(i + 1) + " of 3");
    ASSERT_EQ(page.footerLeft.size(), 2u);
    EXPECT_EQ(page.footerLeft[0], m_pDocument->GetPathName().str());
    EXPECT_TRUE(std::regex_match(page.footerLeft[1], stamp)) << page.footerLeft[1];
  }
  EXPECT_EQ(m_log.back(), "smoke end");
}

TEST_F(PrintTest, TheOptimizerSectionsShareOnePageNumberingAndEndOneBeforeTheNextBegins) {
  Sections(AnalysisOptimizer, RUNTIME_CLASS(TestOptimizerView),
           {{"graph", 1}, {"parameters", 2}, {"specifications", 2}, {"curve fit", 1}});
  m_pDocument->ShowAnalysisFrame(AnalysisOptimizer, SW_SHOW);
  // 1 + 2 + 2 + 1 pages over the four sections.
  EXPECT_EQ(PrintToPdf(), 6u);
  EXPECT_EQ(PdfPages(), 6);

  ASSERT_EQ(m_printed.size(), 6u);
  // One graph page and two parameters pages come first, so the fourth page is page 1 of 2 within
  // specifications, while the footer numbers it 4 of 6 over the whole run.
  const PrintedPage& fourth = m_printed[3];
  EXPECT_EQ(fourth.section, "specifications");
  EXPECT_EQ(fourth.page, 1u);
  EXPECT_EQ(fourth.maxPage, 2u);
  EXPECT_EQ(fourth.footerRight, "Page 4 of 6");
  for (const PrintedPage& page : m_printed) EXPECT_EQ(page.header, "Optimizer  [Next Run] Engine: LSQ");

  // Counting the pages begins and ends every section once; then each section
  // is begun before its first page and ended before the next one's.
  const std::vector<std::string> expected = {
      "graph begin", "graph end", "parameters begin", "parameters end", "specifications begin",
      "specifications end", "curve fit begin", "curve fit end",
      "graph prepare 1", "graph begin", "graph page 1",
      "graph end", "parameters prepare 1", "parameters begin", "parameters page 1",
      "parameters prepare 2", "parameters page 2",
      "parameters end", "specifications prepare 1", "specifications begin", "specifications page 1",
      "specifications prepare 2", "specifications page 2",
      "specifications end", "curve fit prepare 1", "curve fit begin", "curve fit page 1",
      "curve fit end"};
  EXPECT_EQ(m_log, expected);
}

TEST_F(PrintTest, TheOptimizerHeaderNamesTheEngineOfTheNextRun) {
  struct Case {
    int engine;
    const char* header;
  };
  // Two different engine values are both expected to name Discrete.
  const Case cases[] = {
      {1, "Optimizer  [Next Run] Engine: Modified LSQ"},
      {4, "Optimizer  [Next Run] Engine: Simulated Annealing"},
      {3, "Optimizer  [Next Run] Engine: Discrete"},
      {7, "Optimizer  [Next Run] Engine: Discrete"},
  };
  Sections(AnalysisOptimizer, RUNTIME_CLASS(TestOptimizerView), {{"graph", 1}});
  m_pDocument->ShowAnalysisFrame(AnalysisOptimizer, SW_SHOW);
  for (const Case& c : cases) {
    Manager()->GetOptimizerSettings().SetEngine(c.engine);
    // Each print appends to the same list, so it is emptied before every case.
    m_printed.clear();
    EXPECT_EQ(PrintToPdf(), 1u);
    ASSERT_EQ(m_printed.size(), 1u);
    EXPECT_EQ(m_printed[0].header, c.header);
  }
}

TEST_F(PrintTest, OnlyTheActiveAnalysisWindowIsPrintedAndWithoutOneNothingIs) {
  Sections(AnalysisSmoke, RUNTIME_CLASS(TestSmokeView), {{"smoke", 2}});
  Sections(AnalysisMonteCarlo, RUNTIME_CLASS(TestMonteCarloView), {{"graphs", 1}, {"statistics", 1}});
  // No ShowAnalysisFrame has run yet, so there is no view to print and no PDF is written.
  EXPECT_EQ(PrintToPdf(), 0u) << "no analysis window";
  EXPECT_EQ(PdfPages(), -1);

  m_pDocument->ShowAnalysisFrame(AnalysisSmoke, SW_SHOW);
  m_pDocument->ShowAnalysisFrame(AnalysisMonteCarlo, SW_SHOW);
  // Monte Carlo was shown last and is the active window, so only its 1 + 1 pages print and the
  // smoke pages do not.
  EXPECT_EQ(PrintToPdf(), 2u);
  ASSERT_EQ(m_printed.size(), 2u);
  EXPECT_EQ(m_printed[0].header, "Monte Carlo");
  EXPECT_EQ(m_printed[1].section, "statistics");
  EXPECT_EQ(m_printed[1].footerRight, "Page 2 of 2");
}

TEST_F(PrintTest, ASectionWhoseViewTheDocumentLacksIsLeftOut) {
  Sections(AnalysisSensitivity, RUNTIME_CLASS(TestSensitivityView), {{"parameters", 1}});
  m_steps.push_back(std::make_unique<FakeSteps>("elsewhere", 5, m_log, m_printed));
  // Registering again replaces the list built by Sections; the smoke-view section with five pages
  // is left out and only the sensitivity view's single page prints.
  RegisterPrintSections(AnalysisSensitivity, {{RUNTIME_CLASS(TestSmokeView), 1, m_steps.back().get()},
                                              {RUNTIME_CLASS(TestSensitivityView), 4, m_steps.front().get()}});
  m_pDocument->ShowAnalysisFrame(AnalysisSensitivity, SW_SHOW);
  EXPECT_EQ(PrintToPdf(), 1u);
  ASSERT_EQ(m_printed.size(), 1u);
  EXPECT_EQ(m_printed[0].header, "Sensitivity");
  EXPECT_EQ(m_printed[0].footerRight, "Page 1 of 1");
}

TEST_F(PrintTest, CancellingThePrintDialogPrintsNothing) {
  Sections(AnalysisSmoke, RUNTIME_CLASS(TestSmokeView), {{"smoke", 2}});
  m_pDocument->ShowAnalysisFrame(AnalysisSmoke, SW_SHOW);
  m_interaction.QueueDialogAnswer(IDCANCEL, [&](platform::ModalDialog& dialog) {
    // The printer is redirected even here, so a missing PDF shows that cancelling stopped the
    // printing and not the redirection.
    ToPdf(dynamic_cast<PrintRun&>(dialog).Printer());
  });
  PrintView()->FilePrint();
  EXPECT_TRUE(m_log.empty());
  EXPECT_EQ(PdfPages(), -1);
}

TEST_F(PrintTest, ThePrintDialogStartsWithTheDocumentsOrientationAndKeepsTheOneChosen) {
  Sections(AnalysisSmoke, RUNTIME_CLASS(TestSmokeView), {{"smoke", 1}});
  m_pDocument->ShowAnalysisFrame(AnalysisSmoke, SW_SHOW);
  // The test expects this value to be offered as Landscape and a Portrait choice to be saved back
  // as 1.
  m_pDocument->GetPrintInfo().SetPaperOrientation(2);
  QPageLayout::Orientation offered = QPageLayout::Portrait;
  m_interaction.QueueDialogAnswer(IDOK, [&](platform::ModalDialog& dialog) {
    QPrinter& printer = dynamic_cast<PrintRun&>(dialog).Printer();
    offered = printer.pageLayout().orientation();
    ToPdf(printer);
    printer.setPageOrientation(QPageLayout::Portrait);
  });
  PrintView()->FilePrint();
  EXPECT_EQ(offered, QPageLayout::Landscape);
  EXPECT_EQ(m_pDocument->GetPrintInfo().GetPaperOrientation(), 1);
  EXPECT_EQ(PdfPages(), 1);
}

TEST_F(PrintTest, ThePreviewShowsThePagesOfThePrintout) {
  Sections(AnalysisPPlot, RUNTIME_CLASS(TestPPlotView), {{"measurements", 1}, {"results", 2}});
  m_pDocument->ShowAnalysisFrame(AnalysisPPlot, SW_SHOW);
  m_interaction.QueueDialogAnswer(IDCANCEL, [&](platform::ModalDialog& dialog) {
    auto& run = dynamic_cast<PrintRun&>(dialog);
    EXPECT_EQ(run.GetKind(), PrintRun::Kind::Preview);
    ToPdf(run.Printer());
    // Render draws the pages into the redirected printer, so the PDF holds 1 + 2 pages even though
    // the preview closes with cancel.
    run.Render();
  });
  PrintView()->FilePrintPreview();
  EXPECT_EQ(PdfPages(), 3);
  ASSERT_EQ(m_printed.size(), 3u);
  EXPECT_EQ(m_printed[2].header, "Parametric Plot");
  EXPECT_EQ(m_printed[2].footerRight, "Page 3 of 3");
  // The first steps registered are those of the measurements section.
  EXPECT_TRUE(m_steps[0]->preview);
}

}  // namespace
}  // namespace corvant::app::testing
