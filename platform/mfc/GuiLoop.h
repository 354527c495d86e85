#pragma once
// The event loops of the GUI thread that the framework runs: the
// application's main loop and each modal loop. WM_QUIT, when the GUI
// thread's queue service meets it, ends the innermost of them.

#include <QEventLoop>
#include <vector>

namespace corvant::mfc {

class GuiLoop {
 public:
  GuiLoop() = default;
  GuiLoop(const GuiLoop&) = delete;
  GuiLoop& operator=(const GuiLoop&) = delete;

  // Runs the Qt event loop until Exit or WM_QUIT; true when WM_QUIT ended it.
  bool Run();
  void Exit();
  int QuitCode() const { return quitCode_; }

  // Ends the innermost running loop for WM_QUIT; false when none runs.
  static bool QuitInnermost(int quitCode);
  // Whether one of these loops runs: the program has started.
  static bool AnyRunning();

 private:
  QEventLoop loop_;
  bool quit_ = false;
  int quitCode_ = 0;
};

// Marks that something happened that idle processing should follow up
// (messages handled, input delivered).
void NoteGuiActivity();
// Whether the calling thread runs a modal loop.
bool HasModalLoop();
// Ends every modal loop the calling thread runs with the result, as each
// window's EndModalLoop would; the innermost returns first.
void EndModalLoops(int result);
// Idle work of the innermost modal loop of the calling thread: shows its
// window on the first idle turn when asked to and sends it WM_KICKIDLE.
// Returns whether it wants more idle turns.
bool RunModalIdle(long count);

}  // namespace corvant::mfc
