#include <gtest/gtest.h>

#include <QWidget>
#include <QtGlobal>
#include <string>
#include <vector>

#include "platform/mfc/Headless.h"
#include "platform/testing/GuiApplication.h"

namespace corvant::mfc {
namespace {

std::vector<std::string>* g_said = nullptr;

void Keep(QtMsgType, const QMessageLogContext&, const QString& text) {
  if (g_said) g_said->push_back(text.toStdString());
}

// Without a screen, a raised window leaves standard error (where a batch
// run's output is read) to the program; what else is said still reaches it.
TEST(HeadlessTest, ARaisedWindowSaysNothingAndOtherMessagesPass) {
  testing::TestApplication();
  ASSERT_TRUE(IsHeadless());
  std::vector<std::string> said;
  g_said = &said;
  const QtMessageHandler previous = qInstallMessageHandler(Keep);
  QuietHeadlessNotes();
  QWidget window;
  window.show();
  window.raise();
  qWarning("a warning of the program's own");
  qInstallMessageHandler(previous);
  g_said = nullptr;
  EXPECT_EQ(said, std::vector<std::string>{"a warning of the program's own"});
}

}  // namespace
}  // namespace corvant::mfc
