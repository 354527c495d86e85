#include <gtest/gtest.h>

#include <QPrinter>
#include <filesystem>
#include <string>
#include <vector>

#include "core/tests/GraphViewFixture.h"
#include "core/tests/PrintingFrame.h"
#include "core/tests/ScaledTextMetrics.h"
#include "platform/mfc/FrameworkIds.h"
#include "platform/mfc/PainterDC.h"
#include "platform/mfc/WinApp.h"
#include "platform/testing/Sandbox.h"

namespace {

using corvant::core::testing::GraphViewTest;
using corvant::mfc::DrawOp;

CStringArray HeaderLines(std::initializer_list<const char*> texts) {
  CStringArray lines;
  for (const char* text : texts) lines.Add(text);
  return lines;
}

class Printing : public GraphViewTest {
 protected:
  Printing() {
    m_metrics.reset();
    m_scaled.emplace();
  }
  ~Printing() override { CQXPrintInfo::SetMargins(CRect(500, 1000, 500, 1000)); }

  void MakeChart() {
    MakeView(SRG_KIND_XY_SCATTER);
    for (int i = 0; i <= 10; ++i) {
      Chart().SetValue(i, 0, i);
      Chart().SetValue(i, 1, i * i);
    }
    Draw();
  }
  int FontSize(int label) { return Chart().GetLabel(label)->GetFontSize(); }
  // The whole job, as the document's print view runs it for a chart.
  void PrintOn(CDC* dc) {
    m_pView->PrintPrepareDC(dc, &m_info);
    m_pView->PrintBeginPrinting(dc, &m_info);
    m_pages = m_info.GetMaxPage();
    m_rectDraw = m_info.m_rectDraw;
    m_pView->PrintPrepareDC(dc, &m_info);
    m_pView->PrintPage(dc, &m_info);
    m_pView->PrintEndPrinting(dc, &m_info);
  }
  const DrawOp* TextOp(const std::string& text) {
    for (const DrawOp& op : m_printer.Ops()) {
      if (op.kind == DrawOp::Kind::Text && op.text == text) return &op;
    }
    return nullptr;
  }

  std::optional<corvant::core::testing::ScaledTextMetrics> m_scaled;
  // A letter page at 600 dots per inch with a quarter inch unprintable.
  CRecordingDC m_printer{corvant::mfc::PrinterCaps(600), TRUE};
  CPrintInfo m_info;
  UINT m_pages = 0;
  CRect m_rectDraw;
};

TEST_F(Printing, TheChartPrintsOnOnePageInsideTheHeaderAndFooter) {
  MakeChart();
  JoinDocument();
  CQXPrintInfo& layout = m_pDoc->GetPrintInfo();
  layout.SetHeader(HeaderLines({"Optimizer"}), HeaderLines({}), HeaderLines({}));
  layout.SetFooter(HeaderLines({"c:\\amp.qxp", "01/02/24 10:00:00"}), HeaderLines({}), HeaderLines({"Page 1 of 1"}));
  const int screenSizes[] = {FontSize(0), FontSize(1), FontSize(2)};
  const LONG screenTitleHeight = Chart().GetLabel(0)->GetLogFont().lfHeight;

  PrintOn(&m_printer);
  EXPECT_EQ(m_pages, 1u);
  EXPECT_EQ(m_info.m_nCurPage, 1u);
  EXPECT_EQ(m_info.m_nNumPreviewPages, 1u);
  EXPECT_EQ(m_printer.GetMapMode(), MM_TEXT);
  // The shared margins (half an inch at the sides, an inch at top and
  // bottom) less the unprintable quarter inch, taller header and footer
  // blocks not being needed here.
  EXPECT_EQ(m_rectDraw, CRect(150, 450, 4800 - 150, 6300 - 450));

  ASSERT_NE(TextOp("Optimizer"), nullptr);
  ASSERT_NE(TextOp("Page 1 of 1"), nullptr);
  EXPECT_LT(TextOp("Optimizer")->origin.y, m_rectDraw.top);
  EXPECT_GT(TextOp("Page 1 of 1")->origin.y, m_rectDraw.bottom);
  // The captions at their print sizes, inside the page rectangle.
  const DrawOp* title = TextOp("Error Graph");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->state.font.lfHeight, -MulDiv(CTevraGraphView::kTitlePrintSize, 600, 72));
  EXPECT_GE(title->origin.y, m_rectDraw.top);
  const DrawOp* caption = TextOp("Run Number");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->state.font.lfHeight, -MulDiv(CTevraGraphView::kAxisPrintSize, 600, 72));
  EXPECT_LE(caption->origin.y, m_rectDraw.bottom);

  // Afterwards the window is as it was.
  EXPECT_EQ(FontSize(0), screenSizes[0]);
  EXPECT_EQ(FontSize(1), screenSizes[1]);
  EXPECT_EQ(FontSize(2), screenSizes[2]);
  EXPECT_EQ(Chart().GetLabel(0)->GetLogFont().lfHeight, screenTitleHeight);
  EXPECT_FALSE(m_pView->IsPrinting());
  EXPECT_FALSE(Chart().GetPrintFlag());
  EXPECT_FALSE(layout.HasFonts());
}

TEST_F(Printing, TallBlocksPushThePageContentInward) {
  MakeChart();
  JoinDocument();
  CQXPrintInfo::SetMargins(CRect(500, 500, 500, 500));
  m_pDoc->GetPrintInfo().SetHeader(HeaderLines({"a", "b", "c"}), HeaderLines({}), HeaderLines({}));
  m_pView->PrintBeginPrinting(&m_printer, &m_info);
  // Header: 3 lines of 58 pixels, 290 thousandths, + 700; footer: + 700.
  EXPECT_EQ(m_info.m_rectDraw.top, 990 * 600 / 1000 - 150);
  EXPECT_EQ(m_info.m_rectDraw.bottom, 6300 - (700 * 600 / 1000 - 150));
  m_pView->PrintEndPrinting(&m_printer, &m_info);
}

TEST_F(Printing, WithoutADocumentThePageIsThePrintableArea) {
  MakeChart();
  PrintOn(&m_printer);
  EXPECT_EQ(m_pages, 1u);
  EXPECT_EQ(m_rectDraw, CRect(0, 0, 4800, 6300));
  EXPECT_NE(TextOp("Error Graph"), nullptr);
}

TEST_F(Printing, APdfPrinterGetsThePage) {
  MakeChart();
  JoinDocument();
  m_pDoc->GetPrintInfo().SetHeader(HeaderLines({"Monte Carlo"}), HeaderLines({}), HeaderLines({}));
  corvant::testing::TempDir dir;
  const std::filesystem::path file = dir / "chart.pdf";
  {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(file.string()));
    CPainterDC dc(&printer);
    PrintOn(&dc);
  }
  EXPECT_EQ(m_pages, 1u);
  EXPECT_FALSE(m_rectDraw.IsRectEmpty());
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

// The chart view the active view of a main window with its own print commands.
TEST_F(GraphViewTest, ThePrintCommandsGoToTheMainWindow) {
  CWinApp app("GraphPrintTests");
  auto* frame = new corvant::core::testing::CPrintingFrame;  // the frame deletes itself with its window
  ASSERT_TRUE(frame->Create(nullptr, "main"));
  auto* view = new corvant::core::testing::CTestGraphView;
  ASSERT_TRUE(view->Create(nullptr, "graph", WS_VISIBLE, CRect(0, 0, 300, 200), frame, AFX_IDW_PANE_FIRST));
  frame->SetActiveView(view);

  // Without a main window they go nowhere: the view prints nothing itself
  // and does not reach its frame's print commands.
  view->SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
  view->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
  EXPECT_TRUE(frame->log.empty());
  EXPECT_TRUE(m_interaction.Dialogs().empty());
  EXPECT_FALSE(view->IsPrinting());

  app.m_pMainWnd = frame;

  view->SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
  view->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
  // The main window's own command passes its active view once.
  frame->SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
  EXPECT_EQ(frame->log, (std::vector<std::string>{"print", "preview", "print"}));
  app.m_pMainWnd = nullptr;
  frame->DestroyWindow();
}

}  // namespace
