#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QMessageBox>
#include <QTimer>
#include <QTreeView>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/mfc/QtInteraction.h"
#include "platform/mfc/Wnd.h"
#include "platform/testing/GuiApplication.h"
#include "platform/testing/Sandbox.h"
#include "platform/win32/Thread.h"
#include "platform/win32/WinUser.h"

namespace corvant::mfc {
namespace {

// Presses the button with the given text on the box once it is up, after
// running whileShown (if any).
void PressWhenShown(const QString& label, std::function<void()> whileShown = {}) {
  QTimer::singleShot(0, [label, whileShown] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return PressWhenShown(label, whileShown);
    if (whileShown) whileShown();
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

// A topmost question (the one asked when a close meets a running analysis)
// stays above every window while it is up, also above a window raised and
// activated after it opened, as the waveform viewer is when the user clicks
// it; another box is only raised when it opens.
TEST(QtInteraction, ATopmostQuestionStaysAboveAWindowRaisedWhileItIsUp) {
  testing::EnsureGuiApplication();
  QtInteraction service;
  for (const UINT topmost : {MB_TOPMOST, 0u}) {
    QWidget viewer;
    viewer.setWindowTitle("Waveform viewer");
    bool staysOnTop = false;
    bool stillAsked = false;
    PressWhenShown("OK", [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      viewer.show();
      viewer.raise();
      viewer.activateWindow();
      QApplication::processEvents();
      staysOnTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
      stillAsked = box->isVisible() && QApplication::activeModalWidget() == box;
    });
    EXPECT_EQ(service.MessageBox(Request(MB_OKCANCEL | MB_ICONEXCLAMATION | topmost)), IDOK);
    EXPECT_EQ(staysOnTop, topmost != 0) << std::hex << topmost;
    EXPECT_TRUE(stillAsked) << std::hex << topmost;
  }
}

// Escape pressed on a box, as a person presses it: the box's Cancel where
// it has one, No on a Yes/No question, its one button where it has one; a
// box without any of them stays up for its answer (pressed after the
// Escape).
TEST(QtInteraction, EscapeAnswersCancelOrNoWhereTheBoxOffersIt) {
  testing::EnsureGuiApplication();
  QtInteraction service;
  const struct {
    UINT style;
    int answer;
    const char* pressedAfter;  // a button pressed when Escape left the box up
  } cases[] = {
      {MB_YESNOCANCEL | MB_ICONQUESTION, IDCANCEL, nullptr},
      {MB_OKCANCEL | MB_ICONEXCLAMATION, IDCANCEL, nullptr},
      {MB_RETRYCANCEL, IDCANCEL, nullptr},
      {MB_OK, IDOK, nullptr},
      {MB_YESNO | MB_ICONQUESTION, IDNO, nullptr},
      {MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON1, IDNO, nullptr},
      {MB_ABORTRETRYIGNORE, IDIGNORE, "&Ignore"},
  };
  for (const auto& c : cases) {
    bool stayedUp = false;
    std::function<void()> escape = [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return QTimer::singleShot(0, [&] { escape(); });
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(box, &press);
      stayedUp = box->isVisible();
      if (!stayedUp) return;
      // A box that Escape left up is ended all the same: the test never hangs.
      if (!c.pressedAfter) return box->done(0);
      for (QAbstractButton* button : box->buttons())
        if (button->text() == c.pressedAfter) button->click();
    };
    QTimer::singleShot(0, [&] { escape(); });
    EXPECT_EQ(service.MessageBox(Request(c.style)), c.answer) << std::hex << c.style;
    EXPECT_EQ(stayedUp, c.pressedAfter != nullptr) << std::hex << c.style;
  }
}

// A question about a state that ends while it is up (a run that ends) is
// taken down by itself, answered 0; one that still stands waits for its
// button.
TEST(QtInteraction, AQuestionThatNoLongerStandsIsTakenDownAndAnsweredNothing) {
  testing::EnsureGuiApplication();
  QtInteraction service;
  bool running = true;
  bool shown = false;
  platform::MessageBoxRequest request = Request(MB_OKCANCEL | MB_ICONEXCLAMATION);
  request.stillAsked = [&] { return running; };
  std::function<void()> end = [&] {
    if (!qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) return QTimer::singleShot(0, [&] { end(); });
    shown = true;
    running = false;
  };
  QTimer::singleShot(0, [&] { end(); });
  EXPECT_EQ(service.MessageBox(request), 0);
  EXPECT_TRUE(shown);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the box is gone";
  running = true;
  PressWhenShown("Cancel");
  EXPECT_EQ(service.MessageBox(request), IDCANCEL);
}

TEST(QtInteraction, TheOwnerIsDisabledWhileTheBoxIsUpWithoutBeingGreyedOut) {
  testing::TestApplication();
  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, nullptr, "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
  ASSERT_NE(owner.GetWidget(), nullptr);
  QtInteraction service;
  bool enabledWhileShown = true;
  bool widgetEnabledWhileShown = false;
  PressWhenShown("OK", [&] {
    enabledWhileShown = owner.IsWindowEnabled();
    widgetEnabledWhileShown = owner.GetWidget()->isEnabled();
  });
  platform::MessageBoxRequest request = Request(MB_OK);
  request.owner = owner.m_hWnd;
  EXPECT_EQ(service.MessageBox(request), IDOK);
  EXPECT_FALSE(enabledWhileShown);
  EXPECT_TRUE(widgetEnabledWhileShown);
  EXPECT_TRUE(owner.IsWindowEnabled());
  testing::CloseTestWindow(owner.m_hWnd);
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


TEST(QtInteraction, FileFiltersGiveQtTheirPatternParts) {
  const std::pair<const char*, const char*> cases[] = {
      {"Curve Fit reference files (*.txt, *.csv, *.mdp)|*.txt;*.csv;*.mdp|All Files (*.*)|*.*||",
       "Curve Fit reference files (*.txt *.csv *.mdp);;All Files (*.*)"},
      {"Text files|*.txt|", "Text files (*.txt)"},
      {"Tables (*.table)|*.table||", "Tables (*.table)"},
      {"Data (old; new)|*.dat;;*.csd||", "Data (*.dat *.csd)"},
      // The derate files' dialogs name their one pattern twice.
      {"Derate Files (*.drt)|*.drt; *.drt|All Files (*.*)|*.*||", "Derate Files (*.drt);;All Files (*.*)"},
      {"Corvant Files (*.qxp)|*.qxp; *.drt|All Files (*.*)|*.*||", "Corvant Files (*.qxp *.drt);;All Files (*.*)"},
  };
  for (const auto& [filter, qt] : cases) EXPECT_EQ(QtFileFilter(filter).toStdString(), qt) << filter;
}

// The real dialog with a filter whose name lists its patterns with commas:
// the files of every pattern are offered, and only they, with their size
// and type shown whole.
TEST(QtInteraction, TheFileDialogOffersTheFilesOfEveryPatternOfTheFilter) {
  testing::TestApplication();
  corvant::testing::TempDir folder;
  for (const char* name : {"bench.txt", "bench.csv", "bench.mdp", "run.dat"}) folder.WriteFile(name, "Time v\n0 1\n");
  QtInteraction service;
  QStringList offered;
  QStringList filters;
  std::vector<std::string> cut;
  // The folder is listed in the background: looked at until it shows the
  // three files in full or, when it never does, for ten seconds.
  QElapsedTimer waited;
  waited.start();
  std::function<void()> look;
  look = [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    auto* list = dialog ? dialog->findChild<QListView*>("listView") : nullptr;
    auto* details = dialog ? dialog->findChild<QTreeView*>("treeView") : nullptr;
    const bool listed = list && list->model() && list->model()->rowCount(list->rootIndex()) >= 3;
    cut.clear();
    for (int column = 1; details && column < details->header()->count(); ++column) {
      // The tree keeps the size hint protected; the view it is offers it.
      const int needed = static_cast<const QAbstractItemView*>(details)->sizeHintForColumn(column);
      if (details->columnWidth(column) < needed)
        cut.push_back(details->model()->headerData(column, Qt::Horizontal).toString().toStdString());
    }
    if (details && details->header()->length() > details->viewport()->width()) cut.push_back("the dialog");
    if ((!listed || !cut.empty()) && waited.elapsed() < 10000) {
      QTimer::singleShot(20, look);
      return;
    }
    if (!dialog) return;
    filters = dialog->nameFilters();
    for (int row = 0; list && list->model() && row < list->model()->rowCount(list->rootIndex()); ++row)
      offered << list->model()->index(row, 0, list->rootIndex()).data().toString();
    dialog->reject();
  };
  QTimer::singleShot(0, look);
  platform::FileDialogRequest request;
  request.filter = "Curve Fit reference files (*.txt, *.csv, *.mdp)|*.txt;*.csv;*.mdp|All Files (*.*)|*.*||";
  request.initialPath = folder.Path().string() + "/";
  std::string chosen;
  EXPECT_FALSE(service.ChooseFile(request, &chosen));
  offered.sort();
  EXPECT_EQ(offered.join(", ").toStdString(), "bench.csv, bench.mdp, bench.txt");
  EXPECT_EQ(filters.join(";;").toStdString(), "Curve Fit reference files (*.txt *.csv *.mdp);;All Files (*.*)");
  EXPECT_EQ(cut, std::vector<std::string>{}) << "detail columns, or a dialog, narrower than what they show";
}

constexpr UINT WM_ASK = WM_USER + 1;
constexpr UINT WM_RESCUE = WM_USER + 2;

// A worker's hidden window that asks the user when the GUI thread sends to it.
class CAskingWindow : public CWnd {
 public:
  explicit CAskingWindow(QtInteraction& service) : service_(service) {}
  afx_msg LRESULT OnAsk(WPARAM, LPARAM) {
    LRESULT answer = service_.MessageBox(Request(MB_OKCANCEL));
    answered = true;
    return answer;
  }
  static inline std::atomic<bool> answered{false};

 private:
  QtInteraction& service_;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CAskingWindow, CWnd)
  ON_MESSAGE(WM_ASK, OnAsk)
END_MESSAGE_MAP()

// A GUI-thread window that a watchdog sends to when the box never came up:
// the GUI thread, stuck in its send, then runs its Qt events after all, so
// the test fails instead of hanging.
class CRescueWindow : public CWnd {
 public:
  afx_msg LRESULT OnRescue(WPARAM, LPARAM) {
    testing::ProcessUntil([] { return CAskingWindow::answered.load(); });
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRescueWindow, CWnd)
  ON_MESSAGE(WM_RESCUE, OnRescue)
END_MESSAGE_MAP()

TEST(QtInteraction, AWorkerAsksWhileTheGuiThreadWaitsInASendToIt) {
  testing::TestApplication();
  QtInteraction service;
  CAskingWindow::answered = false;
  CRescueWindow rescue;
  ASSERT_TRUE(rescue.CreateEx(0, nullptr, "", 0, 0, 0, 0, 0, nullptr, nullptr));

  std::mutex mutex;
  std::condition_variable changed;
  HWND asking = nullptr;
  DWORD workerId = 0;
  std::thread worker([&] {
    CAskingWindow window(service);
    window.CreateEx(0, nullptr, "", 0, 0, 0, 0, 0, nullptr, nullptr);
    {
      std::lock_guard lock(mutex);
      asking = window.m_hWnd;
      workerId = GetCurrentThreadId();
    }
    changed.notify_all();
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) DispatchMessage(&msg);
  });
  {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return workerId != 0; });
  }
  ASSERT_NE(asking, nullptr);

  bool rescued = false;
  std::atomic<bool> finished{false};
  HWND rescueHandle = rescue.m_hWnd;
  std::thread watchdog([&] {
    std::unique_lock lock(mutex);
    if (changed.wait_for(lock, std::chrono::seconds(10), [&] { return finished.load(); })) return;
    rescued = true;
    lock.unlock();
    ::SendMessage(rescueHandle, WM_RESCUE, 0, 0);
  });

  PressWhenShown("Cancel");
  EXPECT_EQ(::SendMessage(asking, WM_ASK, 0, 0), IDCANCEL);
  {
    std::lock_guard lock(mutex);
    finished = true;
  }
  changed.notify_all();
  watchdog.join();
  EXPECT_FALSE(rescued) << "the box reached the GUI thread only through the watchdog";
  PostThreadMessage(workerId, WM_QUIT, 0, 0);
  worker.join();
  rescue.DestroyWindow();
}

}  // namespace
}  // namespace corvant::mfc
