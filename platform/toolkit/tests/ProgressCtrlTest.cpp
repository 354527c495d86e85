/*
 * This test creates the progress dialog from its resource and attaches an SECProgressCtrl to the
 * dialog's bar. With the percent extended style, the QProgressBar shows its text. Positions pass
 * straight through, and clearing the style hides the text again. The control lets go of the bar
 * before the dialog's window is destroyed.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProgressBar>

#include "platform/mfc/Dialog.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/ScriptedInteraction.h"
#include "platform/toolkit/SECProgressCtrl.h"

namespace corvant::testing {
namespace {

// The framework's progress dialog, whose control 26821 is a progress bar.
constexpr UINT kProgressDialog = 26820;
constexpr UINT kProgressBar = 26821;

TEST(SECProgressCtrl, TakesOverTheDialogsBarWithItsExtendedStyle) {
  EnsureGuiApplication();
  ScriptedInteraction interaction;
  CDialog dialog;
  ASSERT_TRUE(dialog.Create(kProgressDialog));
  SECProgressCtrl bar;
  // An id the dialog has no control for is refused.
  EXPECT_FALSE(bar.AttachProgressCtrl(&dialog, 4711, SEC_PBS_EX_PERCENT));
  ASSERT_TRUE(bar.AttachProgressCtrl(&dialog, kProgressBar, SEC_PBS_EX_PERCENT));
  EXPECT_EQ(bar.GetExtendedStyle(), SEC_PBS_EX_PERCENT);
  auto* widget = qobject_cast<QProgressBar*>(bar.GetWidget());
  ASSERT_NE(widget, nullptr);
  EXPECT_TRUE(widget->isTextVisible());
  bar.SetPos(40);
  EXPECT_EQ(bar.GetPos(), 40);
  bar.SetExtendedStyle(0);
  EXPECT_FALSE(widget->isTextVisible());
  // The bar is detached before the dialog's window goes.
  bar.UnsubclassWindow();
  dialog.DestroyWindow();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace corvant::testing
