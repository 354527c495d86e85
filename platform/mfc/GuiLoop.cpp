/*
 * Tracks the nested GUI loops on a stack so that WM_QUIT can end the innermost one and record its
 * code.
 */
#include "platform/mfc/GuiLoop.h"

namespace corvant::mfc {

namespace {
// Only the GUI thread runs these loops.
std::vector<GuiLoop*>& RunningLoops() {
  static std::vector<GuiLoop*> loops;
  return loops;
}
}  // namespace

bool GuiLoop::Run() {
  // Reset on each run; only QuitInnermost sets it, so a loop ended through Exit makes Run return
  // false.
  quit_ = false;
  RunningLoops().push_back(this);
  loop_.exec();
  RunningLoops().pop_back();
  return quit_;
}

void GuiLoop::Exit() { loop_.exit(0); }

bool GuiLoop::QuitInnermost(int quitCode) {
  if (RunningLoops().empty()) return false;
  GuiLoop* innermost = RunningLoops().back();
  innermost->quit_ = true;
  innermost->quitCode_ = quitCode;
  innermost->Exit();
  return true;
}

bool GuiLoop::AnyRunning() { return !RunningLoops().empty(); }

}  // namespace corvant::mfc
