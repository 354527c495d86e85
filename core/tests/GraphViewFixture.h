#pragma once
// A chart view as the program's graph views build it (title, X and Y
// captions, one display), in a plain frame window on the offscreen
// platform, optionally joined to a profile document stand-in that carries
// the page layout. Text is measured with fixed metrics unless a test
// installs other ones.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "core/chart/TevraGraphView.h"
#include "core/tests/FakeProfileDoc.h"
#include "platform/mfc/RecordingDC.h"
#include "platform/mfc/TextMetrics.h"
#include "platform/testing/ScriptedInteraction.h"
#include "platform/testing/ViewHost.h"

namespace corvant::core::testing {

// Opens what the base keeps protected to the tests.
class CTestGraphView : public CTevraGraphView {
 public:
  using CTevraGraphView::DrawSelection;
  using CTevraGraphView::OnDraw;
  using CTevraGraphView::ShowDragTip;
};

// The captions and display of the program's graph views.
inline const CRect kTitleRect{0, 0, 100, 15};
inline const CRect kXAxisRect{0, 90, 100, 100};
inline const CRect kYAxisRect{0, 15, 10, 90};

class GraphViewTest : public ::testing::Test {
 protected:
  GraphViewTest();

  // A view of the client size, built with a display of the kind.
  void MakeView(int chartKind, const CSize& size = CSize(600, 400), int styleBits = 0);
  // The same with a display of the test's own in the display's place.
  void MakeViewWith(std::unique_ptr<SRGDisplayBase> display, const CSize& size = CSize(600, 400));
  // Joins the view to the document stand-in.
  void JoinDocument();
  // Lays the chart out on the screen and records where its items went.
  void Draw();
  void Send(UINT message, const CPoint& at, WPARAM flags = MK_LBUTTON);
  // A press, moves through the points and the release at the last one.
  void Drag(std::initializer_list<CPoint> points);

  SRGraph& Chart() { return *m_pView->GetGraph(); }
  SRGDisplayBase& Display() { return *Chart().GetDisplay(0); }
  const CRect& Plot() { return Display().GetDisplayRect(); }

  // The window and the captions.
  void MakeCaptionedView(const CSize& size);

  corvant::testing::ScriptedInteraction m_interaction;
  std::optional<mfc::ScopedFixedTextMetrics> m_metrics;
  std::unique_ptr<CFakeProfileDoc> m_pDoc;
  corvant::testing::ViewHost m_host;
  CTestGraphView* m_pView = nullptr;
};

}  // namespace corvant::core::testing
