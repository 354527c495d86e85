// CWnd: modal loops. A modal loop keeps the calling thread's queue served:
// on the GUI thread it is a nested Qt event loop (so every Qt event and
// every posted or sent message is handled), on another thread a message
// loop of its own.

#include <utility>
#include <vector>

#include "platform/mfc/GuiLoop.h"
#include "platform/mfc/MessagePump.h"
#include "platform/mfc/WinThread.h"
#include "platform/mfc/Wnd.h"

namespace corvant::mfc {

// The state of one running modal loop. It lives on the loop's stack frame,
// so it outlasts a window that is destroyed (and deleted) while it runs.
struct ModalFrame {
  CWnd* window = nullptr;  // null once the window is gone
  DWORD flags = 0;
  bool ended = false;
  int result = -1;
  bool quit = false;
  int quitCode = 0;
  bool shown = false;
  GuiLoop* guiLoop = nullptr;
};

}  // namespace corvant::mfc

using corvant::mfc::ModalFrame;

namespace {

thread_local std::vector<ModalFrame*> t_modalFrames;

// Runs the thread's messages until the frame ends or WM_QUIT arrives.
void RunWorkerModalLoop(ModalFrame& frame) {
  long idleCount = 0;
  bool idle = true;
  while (!frame.ended) {
    MSG msg;
    if (!PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      if (idle && corvant::mfc::RunModalIdle(idleCount++)) continue;
      idle = false;
      WaitMessage();
      continue;
    }
    if (!GetMessage(&msg, nullptr, 0, 0)) {
      frame.quit = true;
      frame.quitCode = static_cast<int>(msg.wParam);
      break;
    }
    corvant::mfc::HandleRetrieved(msg);
    idle = true;
    idleCount = 0;
  }
}

}  // namespace

namespace corvant::mfc {

bool HasModalLoop() { return !t_modalFrames.empty(); }

void EndModalLoops(int result) {
  // A frame whose window went has ended already.
  for (auto frame = t_modalFrames.rbegin(); frame != t_modalFrames.rend(); ++frame) {
    if ((*frame)->window) (*frame)->window->EndModalLoop(result);
  }
}

bool RunModalIdle(long count) {
  if (t_modalFrames.empty()) return false;
  ModalFrame* frame = t_modalFrames.back();
  if (!frame->window) return false;
  HWND hwnd = frame->window->m_hWnd;
  if ((frame->flags & MLF_SHOWONIDLE) && !std::exchange(frame->shown, true)) {
    frame->window->ShowWindow(SW_SHOWNORMAL);
    if (frame->window) frame->window->UpdateWindow();
  }
  if (frame->flags & MLF_NOKICKIDLE) return false;
  return IsWindow(hwnd) && ::SendMessage(hwnd, WM_KICKIDLE, MSGF_DIALOGBOX, count) != 0;
}

}  // namespace corvant::mfc

int CWnd::RunModalLoop(DWORD dwFlags) {
  if (std::exchange(modalEndPending_, false)) return m_nModalResult;
  ModalFrame frame;
  frame.window = this;
  frame.flags = dwFlags;
  modalFrame_ = &frame;
  t_modalFrames.push_back(&frame);
  if (corvant::mfc::IsGuiThread()) {
    corvant::mfc::ServeGuiThreadQueue();
    corvant::mfc::GuiLoop loop;
    frame.guiLoop = &loop;
    while (!frame.ended) {
      if (loop.Run()) {
        frame.quit = true;
        frame.quitCode = loop.QuitCode();
        break;
      }
    }
  } else {
    RunWorkerModalLoop(frame);
  }
  t_modalFrames.pop_back();
  // WM_QUIT ends the modal loop and then the loop around it.
  if (frame.quit) PostQuitMessage(frame.quitCode);
  if (frame.window) {
    modalFrame_ = nullptr;
    m_nModalResult = frame.result;
  }
  return frame.result;
}

BOOL CWnd::ContinueModal() { return modalFrame_ && !modalFrame_->ended; }

void CWnd::EndModalLoop(int nResult) {
  m_nModalResult = nResult;
  if (!modalFrame_) {
    // Ended before it runs: the loop returns at once when it starts.
    modalEndPending_ = true;
    return;
  }
  modalFrame_->result = nResult;
  modalFrame_->ended = true;
  if (modalFrame_->guiLoop) modalFrame_->guiLoop->Exit();
}

void CWnd::AbandonModalLoop() {
  modalEndPending_ = false;
  if (!modalFrame_) return;
  ModalFrame* frame = std::exchange(modalFrame_, nullptr);
  frame->window = nullptr;
  frame->ended = true;
  frame->result = -1;
  if (frame->guiLoop) frame->guiLoop->Exit();
}
