/*
 * Builds the chart view a graph test works on. MakeCaptionedView opens the view in the host, runs
 * its initial update and adds the three captions. MakeView or MakeViewWith then adds the one
 * display. Draw, Send and Drag drive the view through a recording context and mouse messages.
 */
#include "core/tests/GraphViewFixture.h"

namespace corvant::core::testing {

GraphViewTest::GraphViewTest() { m_metrics.emplace(6, 12); }

void GraphViewTest::MakeCaptionedView(const CSize& size) {
  m_pView = new CTestGraphView;  // the view deletes itself with its window
  // ASSERT_TRUE returns from this method on failure, so the view is left without its update and
  // captions.
  ASSERT_TRUE(m_host.Open(m_pView, "graph", CRect(CPoint(0, 0), size)));
  m_pView->OnInitialUpdate();
  COLORREF black = RGB(0, 0, 0);
  m_pView->AddTitleLabel("Error Graph", black, kTitleRect);
  m_pView->AddXAxisLabel("Run Number", black, kXAxisRect);
  m_pView->AddYAxisLabel("Error", black, kYAxisRect);
}

void GraphViewTest::MakeView(int chartKind, const CSize& size, int styleBits) {
  MakeCaptionedView(size);
  m_pView->AddDisplay(chartKind, styleBits, "", "");
}

void GraphViewTest::MakeViewWith(std::unique_ptr<SRGDisplayBase> display, const CSize& size) {
  MakeCaptionedView(size);
  // The display rectangle is computed before it is read, and the test's display is then placed in
  // percent units over it.
  m_pView->ComputeDisplayRect();
  const CRect& percent = m_pView->GetDisplayPercentRect();
  display->SetMeasurement(SRG_MEASURE_PERCENT);
  display->SetRect({static_cast<double>(percent.left), static_cast<double>(percent.top),
                    static_cast<double>(percent.right), static_cast<double>(percent.bottom)});
  m_pView->GetGraph()->AddComponent(std::move(display));
}

void GraphViewTest::JoinDocument() {
  m_pDoc = std::make_unique<CFakeProfileDoc>();
  m_pDoc->AddView(m_pView);
}

void GraphViewTest::Draw() {
  CRecordingDC dc;
  m_pView->OnDraw(&dc);
}

void GraphViewTest::Send(UINT message, const CPoint& at, WPARAM flags) {
  m_pView->SendMessage(message, flags, MAKELPARAM(at.x, at.y));
}

void GraphViewTest::Drag(std::initializer_list<CPoint> points) {
  const CPoint* point = points.begin();
  Send(WM_LBUTTONDOWN, *point);
  // The first point is the press. Every later point, the last included, gets a move, and then the
  // release comes there with no button flags.
  for (++point; point != points.end(); ++point) Send(WM_MOUSEMOVE, *point);
  Send(WM_LBUTTONUP, *(points.end() - 1), 0);
}

}  // namespace corvant::core::testing
