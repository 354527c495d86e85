/*
 * Checks that inverting drawing made outside painting through a client DC is kept per window as an
 * overlay of draw operations and drawn over the window's own painting. CGreenWnd fills its client
 * area green, so a grabbed image shows green where nothing is inverted and kInverted where the
 * overlay lies. Drawing an operation a second time with the same state removes it, invalidating an
 * area drops the operations inside it, and only inverting operations are recorded. The later tests
 * repeat this over widgets that paint themselves and on WindowOverlay directly.
 */
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include "platform/mfc/WindowBridge.h"
#include "platform/mfc/WindowDC.h"
#include "platform/mfc/WindowOverlay.h"
#include "platform/mfc/Wnd.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/OverlayOps.h"

namespace {

using corvant::mfc::DrawOp;

constexpr COLORREF kPaint = RGB(0, 200, 0);
const QRgb kPainted = qRgb(0, 200, 0);
// Each channel of kPainted subtracted from 255: 255-0, 255-200, 255-0.
const QRgb kInverted = qRgb(255, 55, 255);

class CGreenWnd : public CWnd {
 protected:
  afx_msg void OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, kPaint);
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CGreenWnd, CWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

class WindowOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    corvant::testing::TestApplication();
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "overlay", WS_POPUP, CRect(0, 0, 60, 40), nullptr, 0));
  }
  void TearDown() override { wnd.DestroyWindow(); }

  // Operations currently recorded for the window's handle.
  const std::vector<DrawOp>& Ops() { return corvant::testing::OverlayOps(wnd.m_hWnd); }
  QImage Grab() { return wnd.GetWidget()->grab().toImage(); }

  CGreenWnd wnd;
};

TEST_F(WindowOverlayTest, AnInversionOutsidePaintingShowsOverThePaintAndTheSameOneErasesIt) {
  const CRect band(10, 10, 20, 20);
  {
    CClientDC dc(&wnd);
    dc.InvertRect(&band);
  }
  ASSERT_EQ(Ops().size(), 1u);
  QImage image = Grab();
  EXPECT_EQ(image.pixel(15, 15), kInverted);
  EXPECT_EQ(image.pixel(25, 15), kPainted);

  // Inverting the same rectangle again toggles the operation off, leaving the list empty and the
  // pixel green.
  CClientDC dc(&wnd);
  dc.InvertRect(&band);
  EXPECT_TRUE(Ops().empty());
  image = Grab();
  EXPECT_EQ(image.pixel(15, 15), kPainted);
}

TEST_F(WindowOverlayTest, OnlyInvertingDrawingIsKept) {
  CClientDC dc(&wnd);
  const POINT triangle[] = {{0, 0}, {30, 0}, {0, 30}};
  // Plain drawing in the default mode leaves nothing in the overlay.
  dc.FillSolidRect(0, 0, 10, 10, RGB(1, 2, 3));
  dc.Polygon(triangle, 3);
  dc.TextOut(0, 0, "text");
  EXPECT_TRUE(Ops().empty());

  // R2_NOT and R2_XORPEN record a Polygon and a Polyline, and DrawFocusRect records itself
  // together with its rectangle.
  const int old = dc.SetROP2(R2_NOT);
  dc.Polygon(triangle, 3);
  dc.SetROP2(R2_XORPEN);
  dc.MoveTo(0, 5);
  dc.LineTo(50, 5);
  dc.SetROP2(old);
  const CRect focus(2, 2, 40, 30);
  dc.DrawFocusRect(&focus);
  ASSERT_EQ(Ops().size(), 3u);
  EXPECT_EQ(Ops()[0].kind, DrawOp::Kind::Polygon);
  EXPECT_EQ(Ops()[1].kind, DrawOp::Kind::Polyline);
  EXPECT_EQ(Ops()[2].kind, DrawOp::Kind::FocusRect);
  EXPECT_EQ(Ops()[2].rect, focus);

  // The same line with another pen is another inversion.
  CPen wide(PS_SOLID, 3, RGB(255, 255, 255));
  dc.SelectObject(&wide);
  dc.SetROP2(R2_XORPEN);
  dc.MoveTo(0, 5);
  dc.LineTo(50, 5);
  // The different pen width makes this a new operation, so the count rises to 4 instead of the
  // earlier line toggling off.
  EXPECT_EQ(Ops().size(), 4u);
}

TEST_F(WindowOverlayTest, AnInversionOfNoAreaIsIgnored) {
  CClientDC dc(&wnd);
  // Left equals right, so the rectangle has zero width and no area.
  const CRect empty(10, 10, 10, 30);
  dc.DrawFocusRect(&empty);
  dc.InvertRect(&empty);
  EXPECT_TRUE(Ops().empty());
}

TEST_F(WindowOverlayTest, ARepaintTheProgramAsksForDropsTheInversionsInItsArea) {
  CClientDC dc(&wnd);
  const CRect left(0, 0, 10, 10);
  const CRect right(40, 0, 50, 10);
  dc.InvertRect(&left);
  dc.InvertRect(&right);
  // Invalidating x 30 to 60 covers right at 40 to 50 but not left at 0 to 10, so only left
  // remains; a full Invalidate drops the rest and the repaint shows green.
  const CRect area(30, 0, 60, 40);
  wnd.InvalidateRect(&area);
  ASSERT_EQ(Ops().size(), 1u);
  EXPECT_EQ(Ops()[0].rect, left);
  wnd.Invalidate();
  EXPECT_TRUE(Ops().empty());
  EXPECT_EQ(Grab().pixel(5, 5), kPainted);
}

// Widgets that paint themselves green, under windows that leave their
// painting to the widget: one paints on itself, the other on the viewport
// of a scroll area, as lists and editors do.
class GreenWidget : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(kPainted)); }
};

class GreenScrollArea : public QAbstractScrollArea {
 public:
  explicit GreenScrollArea(QWidget* parent) : QAbstractScrollArea(parent) {
    // Scroll bars are switched off so the viewport covers all the pixels the test samples.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    corvant::mfc::WindowBridge::RouteViewportInput(this);
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(viewport()).fillRect(viewport()->rect(), QColor(kPainted)); }
};

template <class Widget>
class CSelfPaintingWnd : public CWnd {
 protected:
  // The widget is the template's class, so painting comes from that widget's own paintEvent.
  QWidget* CreateWidget(const CREATESTRUCT&, QWidget* parent) override { return new Widget(parent); }
};

template <class Window>
void ExpectInversionOverTheWidgetsOwnPainting() {
  corvant::testing::TestApplication();
  Window wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, "overlay", WS_POPUP, CRect(0, 0, 60, 40), nullptr, 0));
  const CRect band(10, 10, 20, 20);
  {
    CClientDC dc(&wnd);
    dc.InvertRect(&band);
  }
  const QImage image = wnd.GetWidget()->grab().toImage();
  EXPECT_EQ(image.pixel(15, 15), kInverted);
  EXPECT_EQ(image.pixel(25, 15), kPainted);
  wnd.DestroyWindow();
}

TEST(WindowOverlay, ShowsOverAWidgetThatPaintsItself) {
  ExpectInversionOverTheWidgetsOwnPainting<CSelfPaintingWnd<GreenWidget>>();
}

TEST(WindowOverlay, ShowsOverTheViewportOfAScrollArea) {
  ExpectInversionOverTheWidgetsOwnPainting<CSelfPaintingWnd<GreenScrollArea>>();
}

TEST(WindowOverlay, ClearingAnAreaReachesShapesByTheirPen) {
  corvant::mfc::WindowOverlay overlay;
  DrawOp line;
  line.kind = DrawOp::Kind::Polyline;
  line.points = {CPoint(0, 20), CPoint(100, 20)};
  line.state.rop2 = R2_XORPEN;
  line.state.pen.width = 3;
  // The first Toggle of this line is expected to return true.
  ASSERT_TRUE(overlay.Toggle(line));
  const RECT below{0, 24, 100, 40};
  // Clearing from y 24 leaves the 3-pixel pen around y 20 untouched, so the line stays; clearing
  // from y 22 reaches it and empties the overlay.
  overlay.Clear(&below);
  EXPECT_EQ(overlay.Ops().size(), 1u);
  const RECT touching{0, 22, 100, 40};
  overlay.Clear(&touching);
  EXPECT_TRUE(overlay.IsEmpty());
}

}  // namespace
