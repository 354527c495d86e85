// A profile that takes long to read or to write: the main window stays
// drawn, a progress window says what the user waits for while the main
// window takes no input (but its Stop, while a run's start writes the
// profile), and both go back as they were once the call answers. A call
// that answers at once shows no window.

#include "app/manager/LongCall.h"

#include <QApplication>
#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/frame/MainFrame.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/ProgramRuns.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/MenuClicks.h"
#include "platform/testing/ScriptedInteraction.h"
#include "platform/toolkit/SECCustomToolBar.h"
#include "platform/toolkit/SECToolBarManager.h"

namespace corvant::app::testing {
namespace {

// The texts of the labels of the visible windows besides the main one.
std::vector<std::string> OtherWindowTexts(const CWnd* main) {
  std::vector<std::string> texts;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible() || window == main->GetWidget()) continue;
    for (const QLabel* label : window->findChildren<QLabel*>()) texts.push_back(label->text().toStdString());
  }
  return texts;
}

bool Holds(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The Stop button of the visible window besides the main one; null for none.
QPushButton* OtherWindowsStop(const CWnd* main) {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible() || window == main->GetWidget()) continue;
    for (QPushButton* button : window->findChildren<QPushButton*>())
      if (button->text() == "Stop") return button;
  }
  return nullptr;
}

// Watches the windows on the user-interface thread while a server call
// waits for the watch on its own thread: the call answers once the watch
// saw the text in a window (or after a limit, so that a fault fails the
// test rather than hanging it).
class Watch {
 public:
  // With pressStop, the watch presses the window's Stop when it is offered.
  Watch(const CWnd* main, std::string text, bool pressStop = false) : main_(main), text_(std::move(text)) {
    QObject::connect(&timer_, &QTimer::timeout, [this, pressStop] {
      if (seen_ || !Holds(OtherWindowTexts(main_), text_)) return;
      mainEnabledMeanwhile_ = main_->IsWindowEnabled() != FALSE;
      QPushButton* stop = OtherWindowsStop(main_);
      stopOffered_ = stop && stop->isEnabled();
      if (pressStop && stopOffered_) QTest::mouseClick(stop, Qt::LeftButton);
      seen_ = true;
    });
    timer_.start(10);
  }

  // What the server call does: waits for the watch.
  void Hold() const {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!seen_ && std::chrono::steady_clock::now() < limit) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  bool Seen() const { return seen_; }
  bool MainEnabledMeanwhile() const { return mainEnabledMeanwhile_; }
  bool StopOffered() const { return stopOffered_; }

 private:
  const CWnd* main_;
  std::string text_;
  QTimer timer_;
  std::atomic<bool> seen_ = false;
  std::atomic<bool> mainEnabledMeanwhile_ = true;
  std::atomic<bool> stopOffered_ = false;
};

class LongCallTest : public AppTest {};

TEST_F(LongCallTest, AProfileThatTakesLongToReadOrWriteSaysSoWhileTheMainWindowWaits) {
  struct Case {
    const char* name;
    const char* call;
    bool opens;  // the open reads the profile; otherwise the save writes it
    bool takesLong;
    const char* text;
  };
  const Case cases[] = {
      {"a long read", "Server.CheckProfileFile", true, true, "Reading the profile..."},
      {"a long write", "Server.WriteProfile", false, true, "Writing the profile..."},
      {"a quick read", "Server.CheckProfileFile", true, false, "Reading the profile..."},
      {"a quick write", "Server.WriteProfile", false, false, "Writing the profile..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string profile = WriteFile("d.qxp", "saved");
    CCorvantDoc* document = nullptr;
    if (!c.opens) {
      document = Open(profile);
      ASSERT_NE(document, nullptr);
      document->SetModifiedFlag(TRUE);
    }
    Watch watch(m_pFrame, c.text);
    if (c.takesLong) m_fake.OnCall(c.call, [&] { watch.Hold(); });
    const auto start = std::chrono::steady_clock::now();
    if (c.opens) {
      document = Open(profile);
      EXPECT_NE(document, nullptr);
    } else {
      EXPECT_TRUE(document->DoFileSave());
      EXPECT_FALSE(document->IsModified());
    }
    m_fake.OnCall(c.call, nullptr);
    EXPECT_TRUE(m_fake.WasCalled(c.call));
    EXPECT_EQ(watch.Seen(), c.takesLong);
    if (c.takesLong) EXPECT_FALSE(watch.MainEnabledMeanwhile()) << "the main window takes no input meanwhile";
    EXPECT_FALSE(watch.StopOffered()) << "an open or a save half done cannot be stopped";
    if (!c.takesLong) EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_TRUE(m_pFrame->IsWindowEnabled()) << "the main window takes input again";
    QApplication::processEvents();
    EXPECT_FALSE(Holds(OtherWindowTexts(m_pFrame), c.text)) << "the progress window is gone";
    m_pTemplate->CloseAllDocuments(FALSE);
    m_fake.ClearCalls();
  }
}

// A run's start writes the working copy first, which takes seconds for a
// profile of many results: Stop on its progress window lets the write end
// and starts no run.
TEST_F(LongCallTest, StopWhileARunsStartWritesTheProfileStartsNoRun) {
  CCorvantDoc* document = Open(WriteFile("d.qxp", "saved"));
  ASSERT_NE(document, nullptr);
  ASSERT_TRUE(document->ShowAnalysisWindow(AnalysisSensitivity, SW_SHOW));
  Pump();
  ClearOutput();
  Watch watch(m_pFrame, "Writing the profile...", true);
  m_fake.OnCall("Server.WriteProfile", [&] { watch.Hold(); });
  QTest::keyClick(m_pFrame->GetWidget(), Qt::Key_R, Qt::ControlModifier);
  m_fake.OnCall("Server.WriteProfile", nullptr);
  EXPECT_TRUE(watch.Seen());
  EXPECT_TRUE(watch.StopOffered());
  EXPECT_TRUE(m_fake.WasCalled("Server.WriteProfile")) << "the write ran to its end";
  EXPECT_FALSE(m_fake.WasCalled("Sensitivity.Start"));
  EXPECT_FALSE(Manager()->IsRunning());
  EXPECT_TRUE(HasLine("Analysis stopped by the user", 0));
  EXPECT_TRUE(m_pFrame->IsWindowEnabled());
  QApplication::processEvents();
  EXPECT_EQ(OtherWindowsStop(m_pFrame), nullptr) << "the progress window is gone";

  // The next Ctrl+R, not stopped, runs.
  QTest::keyClick(m_pFrame->GetWidget(), Qt::Key_R, Qt::ControlModifier);
  EXPECT_TRUE(m_fake.WasCalled("Sensitivity.Start"));
}

// A batch run has no main window: the call is made as it is, on the
// caller's thread, and shows nothing.
TEST_F(LongCallTest, WithoutAMainWindowTheCallIsMadeOnTheCallersThread) {
  CWnd* main = m_pApp->m_pMainWnd;
  m_pApp->m_pMainWnd = nullptr;
  std::thread::id callingThread;
  const int answer = WaitForLongCall(kReadingProfileTextId, [&] {
    callingThread = std::this_thread::get_id();
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    return 10336;
  });
  m_pApp->m_pMainWnd = main;
  EXPECT_EQ(answer, 10336);
  EXPECT_EQ(callingThread, std::this_thread::get_id());
}

// The call's answer comes back whether it was quick or long, and from the
// thread it ran on.
TEST_F(LongCallTest, TheCallsAnswerComesBackFromItsOwnThread) {
  struct Case {
    const char* name;
    int waitMs;
    int answer;
  };
  const Case cases[] = {
      {"quick", 0, 0},
      {"quick, failed", 0, 10336},
      {"long", 500, 0},
      {"long, failed", 500, 10336},
  };
  for (const Case& c : cases) {
    std::thread::id callingThread;
    const int answer = WaitForLongCall(kWritingProfileTextId, [&] {
      callingThread = std::this_thread::get_id();
      std::this_thread::sleep_for(std::chrono::milliseconds(c.waitMs));
      return c.answer;
    });
    EXPECT_EQ(answer, c.answer) << c.name;
    EXPECT_NE(callingThread, std::this_thread::get_id()) << c.name;
    EXPECT_TRUE(m_pFrame->IsWindowEnabled()) << c.name;
  }
}

// The program's own window while a run's start writes the profile: the
// toolbar's Stop stays alive (the other buttons and the analysis window do
// not), and a click on it lets the write end and starts no run, as the
// progress window's Stop does; then the window takes input again.
TEST(LongCallInTheProgram, TheToolbarsStopWhileARunsStartWritesTheProfileStartsNoRun) {
  corvant::testing::ScriptedInteraction interaction;
  corvant::server::fake::FakeServer fake;
  fake.Install();
  corvant::testing::TempDir dir;
  const std::string profile = dir.WriteFile("d.qxp", "saved").string();
  std::atomic<bool> clicked = false;
  bool stopAlive = false, startHeld = false, windowsHeld = false, givenBack = false;
  RunInProcess([&](CWnd& mainWindow) {
    auto& frame = dynamic_cast<CMainFrame&>(mainWindow);
    auto* document = dynamic_cast<CCorvantDoc*>(AfxGetApp()->OpenDocumentFile(profile.c_str()));
    ASSERT_NE(document, nullptr);
    CCorvantManager* manager = document->GetManager();
    // The bar's button of a command: its action, and the widget it shows as.
    auto button = [&frame](UINT command, QWidget** shown) -> QAction* {
      SECToolBarManager* bars = frame.GetControlBarManager();
      for (int i = 0; bars && i < bars->GetToolBarCount(); ++i) {
        SECCustomToolBar* bar = bars->GetToolBar(i);
        if (const int index = bar ? bar->CommandToIndex(command) : -1; index >= 0) {
          QAction* action = bar->GetButton(index)->m_pAction;
          if (shown) *shown = bar->GetToolBarWidget()->widgetForAction(action);
          return action;
        }
      }
      return nullptr;
    };
    QWidget* stopButton = nullptr;
    QAction* stop = button(CMainFrame::ID_STOP, &stopButton);
    QAction* start = button(CMainFrame::ID_START, nullptr);
    ASSERT_NE(stopButton, nullptr);
    ASSERT_NE(start, nullptr);
    QMdiArea* windows = frame.GetMdiArea();
    ASSERT_NE(windows, nullptr);
    // Once the progress window is up, the Stop button is clicked as a person clicks it.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      if (clicked || !manager->IsStarting() || !stop->isEnabled()) return;
      stopAlive = true;
      startHeld = !start->isEnabled();
      windowsHeld = !windows->isEnabled();
      clicked = true;
      corvant::testing::Click(stopButton, stopButton->rect().center());
    });
    watch.start(10);
    fake.OnCall("Server.WriteProfile", [&] {
      const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (!clicked && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
    // Started as the program starts it (the analysis windows are not part of
    // this program, and the Start command goes with them).
    manager->SetCurrentType(AnalysisSensitivity);
    EXPECT_FALSE(manager->StartRun());
    fake.OnCall("Server.WriteProfile", nullptr);
    watch.stop();
    corvant::testing::ProcessPending();
    givenBack = windows->isEnabled() && !manager->IsStarting() && manager->IsIdle();
    mainWindow.PostMessage(WM_CLOSE);
  });
  EXPECT_TRUE(clicked) << "the progress window came up";
  EXPECT_TRUE(stopAlive) << "the toolbar's Stop is alive while the profile is written";
  EXPECT_TRUE(startHeld) << "and Start is not";
  EXPECT_TRUE(windowsHeld) << "nor the analysis windows";
  EXPECT_TRUE(fake.WasCalled("Server.WriteProfile")) << "the write ran to its end";
  EXPECT_FALSE(fake.WasCalled("Sensitivity.Start")) << "no run began";
  EXPECT_TRUE(givenBack) << "the window takes input again";
}

}  // namespace
}  // namespace corvant::app::testing
