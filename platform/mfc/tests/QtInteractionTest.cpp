#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <atomic>
#include <thread>

#include "platform/mfc/QtInteraction.h"
#include "platform/testing/GuiApplication.h"
#include "platform/win32/WinUser.h"

namespace corvant::mfc {
namespace {

// Presses the button with the given text on the box once it is up.
void PressWhenShown(const QString& label) {
  QTimer::singleShot(0, [label] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return PressWhenShown(label);
    for (QAbstractButton* button : box->buttons())
      if (button->text() == label) button->click();
  });
}

platform::MessageBoxRequest Request(UINT style) {
  platform::MessageBoxRequest request;
  request.text = "Overwrite the profile?";
  request.caption = "Corvant";
  request.style = style;
  return request;
}

TEST(QtInteraction, MessageBoxAnswersWithThePressedButtonsId) {
  testing::EnsureGuiApplication();
  QtInteraction service;
  PressWhenShown("&No");
  EXPECT_EQ(service.MessageBox(Request(MB_YESNOCANCEL | MB_ICONQUESTION)), IDNO);
  PressWhenShown("&Retry");
  EXPECT_EQ(service.MessageBox(Request(MB_ABORTRETRYIGNORE)), IDRETRY);
}

TEST(QtInteraction, BoxesAskedForOnAWorkerThreadAreShownOnTheGuiThread) {
  testing::EnsureGuiApplication();
  QtInteraction service;
  int answer = 0;
  std::atomic<bool> done{false};
  std::thread worker([&] {
    answer = service.MessageBox(Request(MB_OKCANCEL));
    done = true;
  });
  PressWhenShown("Cancel");
  EXPECT_TRUE(testing::ProcessUntil([&] { return done.load(); }));
  worker.join();
  EXPECT_EQ(answer, IDCANCEL);
}

}  // namespace
}  // namespace corvant::mfc
