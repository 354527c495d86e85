#include "app/manager/LongCall.h"

#include <chrono>
#include <future>

#include "app/manager/MainFrameLink.h"
#include "app/start/StopSignals.h"
#include "core/dialogs/ZWProgressDlg.h"
#include "platform/mfc/MessagePump.h"
#include "platform/mfc/WinThread.h"

namespace corvant::app {

namespace {

// A call this short passes without a window of its own.
constexpr auto kQuietWait = std::chrono::milliseconds(300);
// How often the window is served while the call goes on.
constexpr auto kServeEvery = std::chrono::milliseconds(40);
// The caption: the program's title.
constexpr UINT kCaptionId = 128;

}  // namespace

int WaitForLongCall(UINT textId, const std::function<int()>& call, bool* stopped) {
  if (stopped) *stopped = false;
  CWnd* main = AfxGetMainWnd();
  if (!main || !main->GetSafeHwnd()) return call();
  // The window is served while the call runs on: a stop signal waits for
  // its end, since what the signal ends takes away what the call works on
  // (the reads of an open end early at the signal: see StopSignals.h).
  StopSignals::Hold hold;
  std::future<int> answer = std::async(std::launch::async, call);
  if (answer.wait_for(kQuietWait) == std::future_status::ready) return answer.get();
  // A window of its own: the main window it stands for takes no input
  // meanwhile, but for its own Stop when the call may be stopped.
  CZWProgressDlg progress(nullptr, kCaptionId, textId, nullptr);
  if (CWnd* stop = progress.GetDlgItem(IDCANCEL)) stop->EnableWindow(stopped != nullptr);
  // A bar without a range: it says that the call goes on, not how far.
  progress.m_wndProgress.SetRange(0, 0);
  CQXMainFrameLink* frame = stopped ? CQXMainFrameLink::Get() : nullptr;
  const bool heldButStop = frame && frame->HoldInputButStop(true);
  if (!heldButStop) main->EnableWindow(FALSE);
  progress.Show();
  bool stopPressed = false;
  while (answer.wait_for(kServeEvery) != std::future_status::ready) {
    // The main window's Stop (it set *stopped) takes the progress window
    // away as its own Stop does.
    if (!stopPressed && stopped && *stopped) {
      stopPressed = true;
      progress.Hide();
    }
    // Once Stop took the progress window away, the main window is still
    // served until the call ends.
    if (stopPressed) {
      corvant::mfc::PumpPendingMessages();
    } else {
      stopPressed = progress.PumpMessages() != FALSE;
    }
  }
  progress.Hide();
  if (heldButStop) {
    frame->HoldInputButStop(false);
  } else {
    main->EnableWindow(TRUE);
  }
  if (stopped) *stopped = stopPressed || *stopped;
  return answer.get();
}

}  // namespace corvant::app
