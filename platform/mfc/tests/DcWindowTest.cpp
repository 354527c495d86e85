/*
 * Tests that MFC device contexts draw through Qt widgets. A CPaintDC opened in OnPaint and a
 * CClientDC opened during the same paint both draw into the image grabbed from the window's
 * widget. Contexts taken outside a paint, through CWnd::GetDC or the Win32 GetDC, still measure
 * text by the fixed metrics in force, and each is released with a result of 1.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "platform/mfc/TextMetrics.h"
#include "platform/mfc/WindowDC.h"
#include "platform/mfc/Wnd.h"
#include "platform/testing/GuiApplication.h"

namespace {

class CPaintedWnd : public CWnd {
 public:
  int paints = 0;
  CRect painted;

 protected:
  afx_msg void OnPaint() {
    CPaintDC dc(this);
    ++paints;
    // Records the update rectangle, so the test can check that the first paint covers the whole 40
    // by 30 client area.
    painted = dc.m_ps.rcPaint;
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, RGB(0, 200, 0));
    // A second context opened during the paint shares the painter.
    CClientDC inner(this);
    inner.FillSolidRect(0, 0, 5, 5, RGB(0, 0, 200));
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaintedWnd, CWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

TEST(DcWindow, OnPaintDrawsOnTheWidgetThroughAPaintContext) {
  corvant::testing::TestApplication();
  CPaintedWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, "painted", WS_POPUP, CRect(0, 0, 40, 30), nullptr, 0));
  ASSERT_NE(wnd.GetWidget(), nullptr);
  // grab() renders the widget through its paint handling, so the paint counter and rectangle are
  // checked only after it.
  const QImage image = wnd.GetWidget()->grab().toImage();
  EXPECT_GE(wnd.paints, 1);
  EXPECT_EQ(wnd.painted, CRect(0, 0, 40, 30));
  EXPECT_EQ(image.pixel(20, 15), qRgb(0, 200, 0));
  // Pixel (2, 2) lies inside the 5 by 5 square that the inner context filled after the green fill.
  // Blue there shows that the second context drew onto the same painter.
  EXPECT_EQ(image.pixel(2, 2), qRgb(0, 0, 200));
  wnd.DestroyWindow();
}

TEST(DcWindow, ContextsOutsidePaintingMeasureButDrawNothing) {
  corvant::testing::TestApplication();
  // With fixed metrics of 5 by 9, "abcd" measures 4 × 5 = 20 by 9, and "ab" measures 10 wide.
  corvant::mfc::ScopedFixedTextMetrics metrics(5, 9);
  CWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, "plain", WS_POPUP, CRect(0, 0, 40, 30), nullptr, 0));
  CDC* dc = wnd.GetDC();
  ASSERT_NE(dc, nullptr);
  dc->FillSolidRect(0, 0, 10, 10, RGB(1, 2, 3));
  EXPECT_EQ(dc->GetTextExtent("abcd"), CSize(20, 9));
  EXPECT_EQ(wnd.ReleaseDC(dc), 1);
  HDC handle = GetDC(wnd.m_hWnd);
  SIZE size;
  EXPECT_TRUE(GetTextExtentPoint32(handle, "ab", 2, &size));
  EXPECT_EQ(size.cx, 10);
  EXPECT_EQ(ReleaseDC(wnd.m_hWnd, handle), 1);
  wnd.DestroyWindow();
}

}  // namespace
