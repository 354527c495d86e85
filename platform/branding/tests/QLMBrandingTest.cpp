/*
 * Tests the branding singleton's lifetime, where the line button lands on a frame's menu row, and
 * that the branded toolbar is the toolkit's custom toolbar. Each test destroys the singleton it
 * used, so the next one starts without it.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

#include "platform/branding/BrandedSECCustomToolBar.h"
#include "platform/branding/QLMBranding.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/ScriptedInteraction.h"

namespace corvant::testing {
namespace {

// After the destroy, m_self is null and the next call makes a new object. The test destroys that
// one too.
TEST(QLMBranding, ThereIsAlwaysOneObjectUntilItIsDestroyed) {
  QLMBranding* branding = QLMBranding::GetQLMBranding();
  ASSERT_NE(branding, nullptr);
  EXPECT_EQ(QLMBranding::GetQLMBranding(), branding);
  branding->DestroyQLMBranding();
  EXPECT_EQ(QLMBranding::m_self, nullptr);
  EXPECT_NE(QLMBranding::GetQLMBranding(), nullptr);
  QLMBranding::m_self->DestroyQLMBranding();
  EXPECT_EQ(QLMBranding::m_self, nullptr);
}

// The frame is loaded and given one menu title, so the button can be measured against a real
// title.
TEST(QLMBranding, PutsTheLineButtonAtTheRightEndOfTheMenuRow) {
  EnsureGuiApplication();
  ScriptedInteraction interaction;
  auto* frame = new CFrameWnd;
  ASSERT_TRUE(frame->LoadFrame(1));
  QMainWindow* window = frame->GetMainWindow();
  QMenuBar* bar = window->menuBar();
  bar->addMenu("&File");
  QLMBranding* branding = QLMBranding::GetQLMBranding();
  EXPECT_TRUE(branding->PutLineButton(frame, 0, 0, 2));
  auto* button = qobject_cast<QLabel*>(bar->cornerWidget(Qt::TopRightCorner));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), QLMBranding::kLineName);
  window->resize(600, 300);
  window->show();
  ProcessPending();
  // The text sits as the titles' text does: centred in a box of a title's
  // height at the same place, with the row's own margin at the right end
  // and the 2 pixels asked for.
  const QRect title = bar->actionGeometry(bar->actions().first());
  const QRect placed = button->geometry();
  EXPECT_EQ(button->alignment(), Qt::AlignCenter);
  EXPECT_EQ(placed.top(), title.top());
  EXPECT_EQ(placed.height(), title.height());
  EXPECT_EQ(placed.right(), bar->width() - 1);
  // The distance from the bar's right edge to the right of the button's text equals the first
  // title's left offset plus the 2 pixels asked for.
  EXPECT_EQ(bar->width() - placed.left() - button->contentsRect().right() - 1, title.left() + 2);
  // With neither a frame nor a menu bar, no menu row is found and the call returns false.
  EXPECT_FALSE(branding->PutLineButtonEx(nullptr, 0, 2, 3, 1, nullptr)) << "no frame, no menu row";
  branding->DestroyQLMBranding();
  frame->DestroyWindow();
  // Delivers pending deferred deletions, so objects queued with deleteLater are gone before the
  // next test.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// CreateObject works through the DYNCREATE registration, and IsKindOf checks the toolkit base
// class.
TEST(BrandedSECCustomToolBar, IsTheToolkitsCustomToolBar) {
  CObject* bar = RUNTIME_CLASS(BrandedSECCustomToolBar)->CreateObject();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->IsKindOf(RUNTIME_CLASS(SECCustomToolBar)));
  delete bar;
}

}  // namespace
}  // namespace corvant::testing
