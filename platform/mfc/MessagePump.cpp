#include "platform/mfc/MessagePump.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <set>
#include <utility>

#include "platform/mfc/GuiLoop.h"
#include "platform/mfc/QtClipboard.h"
#include "platform/mfc/QtInput.h"
#include "platform/mfc/WinThread.h"
#include "platform/mfc/Wnd.h"
#include "platform/win32/Timer.h"

namespace corvant::mfc {

namespace {

// At most this many messages per turn of the Qt loop, so that a flood of
// posts cannot starve painting and input.
constexpr int kDrainBatch = 256;
constexpr long kMaxIdleTurns = 16;
constexpr std::uint64_t kLongestTimerWait = 24ull * 3600 * 1000;

bool g_activity = false;

// The GUI thread's hidden window that runs work sent from other threads.
std::atomic<CWnd*> g_courier{nullptr};

// WM_QUIT ends the innermost framework loop; without one, a plain Qt loop
// that runs is ended instead, and with no loop at all nobody waits for it.
void QuitGuiLoop(int quitCode) {
  if (GuiLoop::QuitInnermost(quitCode)) return;
  if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(quitCode);
}

// A modal loop's idle turns go to its window; otherwise the thread's.
void RunIdle() {
  CWinThread* thread = AfxGetThread();
  bool modal = HasModalLoop();
  for (long turn = 0; turn < kMaxIdleTurns; ++turn) {
    bool more = modal ? RunModalIdle(turn) : thread && thread->OnIdle(turn);
    if (!more) break;
  }
}

// Serves the GUI thread's queue from the Qt event loop.
class GuiQueueServer : public QObject {
 public:
  explicit GuiQueueServer(QObject* parent) : QObject(parent) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { Drain(); });
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(thread())) {
      connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [] {
        if (!std::exchange(g_activity, false)) return;
        RunIdle();
      });
    }
    platform::SetQueueWakeHandler(&GuiQueueServer::Wake, this);
    if (courier_.CreateEx(0, nullptr, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr)) g_courier = &courier_;
  }
  ~GuiQueueServer() override {
    g_courier = nullptr;
    platform::SetQueueWakeHandler(nullptr, nullptr);
  }

 private:
  static void Wake(void* context) { static_cast<GuiQueueServer*>(context)->RequestDrain(); }

  // Any thread; coalesced into one pending call.
  void RequestDrain() {
    if (!pending_.exchange(true)) QMetaObject::invokeMethod(this, [this] { Drain(); }, Qt::QueuedConnection);
  }

  void Drain() {
    pending_ = false;
    int handled = 0;
    MSG msg;
    while (handled < kDrainBatch && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      ++handled;
      if (msg.message == WM_QUIT) {
        QuitGuiLoop(static_cast<int>(msg.wParam));
        break;
      }
      // A handler that enters a nested loop leaves the rest to that loop.
      RequestDrain();
      HandleRetrieved(msg);
    }
    if (handled > 0) NoteGuiActivity();
    if (handled == kDrainBatch) RequestDrain();
    ScheduleTimer();
  }

  void ScheduleTimer() {
    std::optional<std::uint64_t> delay = platform::TimeUntilNextTimer();
    if (!delay) {
      timer_.stop();
      return;
    }
    timer_.start(static_cast<int>(std::min(*delay, kLongestTimerWait)));
  }

  std::atomic<bool> pending_{false};
  QTimer timer_;
  CWnd courier_;
};

}  // namespace

void NoteGuiActivity() { g_activity = true; }

void HandleRetrieved(MSG& msg) {
  if (!AfxPreTranslateMessage(&msg)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

bool IsGuiThread() {
  QCoreApplication* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

bool ServeGuiThreadQueue() {
  if (!IsGuiThread()) return false;
  static QPointer<QObject> server;
  if (server) return true;
  // The real keyboard, mouse and clipboard stand behind the Win32 functions
  // from the first time the Qt application serves the GUI thread.
  static bool servicesInstalled = false;
  if (!std::exchange(servicesInstalled, true)) {
    platform::SetInputStateSource(&GuiInputState());
    platform::SetClipboardStore(&GuiClipboard());
  }
  server = new GuiQueueServer(QCoreApplication::instance());
  return true;
}

bool RunOnGuiThread(const std::function<void()>& work) {
  if (IsGuiThread()) {
    work();
    return true;
  }
  CWnd* courier = g_courier;
  if (!courier) return false;
  bool ran = false;
  courier->RunOnWindowThread([&] {
    work();
    ran = true;
  });
  return ran;
}

int PumpPendingMessages() { return PumpPendingMessages(std::function<bool()>()); }

int PumpPendingMessages(const std::function<bool()>& stop) {
  const auto stopped = [&stop] { return stop && stop(); };
  if (stopped()) return 0;
  // The GUI thread's widgets get their pending events too.
  if (IsGuiThread()) QCoreApplication::processEvents(QEventLoop::AllEvents);
  int handled = 0;
  std::set<std::pair<HWND, WPARAM>> firedTimers;
  MSG msg;
  while (!stopped() && PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
    // Each timer fires at most once per call, however short its period.
    if (msg.message == WM_TIMER && !firedTimers.insert({msg.hwnd, msg.wParam}).second) break;
    PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE);
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    ++handled;
    HandleRetrieved(msg);
  }
  return handled;
}

}  // namespace corvant::mfc
