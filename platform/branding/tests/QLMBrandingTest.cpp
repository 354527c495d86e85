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

TEST(QLMBranding, PutsTheLineButtonAtTheRightEndOfTheMenuRow) {
  EnsureGuiApplication();
  ScriptedInteraction interaction;
  auto* frame = new CFrameWnd;
  ASSERT_TRUE(frame->LoadFrame(1));
  QLMBranding* branding = QLMBranding::GetQLMBranding();
  EXPECT_TRUE(branding->PutLineButton(frame, 0, 0, 2));
  auto* button = qobject_cast<QLabel*>(frame->GetMainWindow()->menuBar()->cornerWidget(Qt::TopRightCorner));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), QLMBranding::kLineName);
  EXPECT_EQ(button->contentsMargins().right(), 2);
  EXPECT_FALSE(branding->PutLineButtonEx(nullptr, 0, 2, 3, 1, nullptr)) << "no frame, no menu row";
  branding->DestroyQLMBranding();
  frame->DestroyWindow();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(BrandedSECCustomToolBar, IsTheToolkitsCustomToolBar) {
  CObject* bar = RUNTIME_CLASS(BrandedSECCustomToolBar)->CreateObject();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->IsKindOf(RUNTIME_CLASS(SECCustomToolBar)));
  delete bar;
}

}  // namespace
}  // namespace corvant::testing
