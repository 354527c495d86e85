#pragma once
// The Tcl integration library's shared interpreter: the program's one
// embedded Tcl 8.6 interpreter. It lives on the thread that initialises it
// (the GUI thread) and is used only there; what its scripts write to stdout
// and stderr goes to the shell pane (see ZkTclOutputChannels.h).
//
// The program hands its package's initialisation to it at start-up:
//
//   ZkTclInterp::GetInstance()->Init(&OnTclInterpInit);
//
// and everything that runs scripts afterwards (the shell pane, the menu
// actions through ZkTclActionMgr) runs them in this interpreter.

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/tclhost/ZkTclActionMgr.h"

struct Tcl_Interp;

class ZkTclInterp {
 public:
  // A package's initialisation: called with the interpreter, answers a Tcl
  // status (0 for success).
  using InitProc = int (*)(Tcl_Interp* interp);

  ZkTclInterp(const ZkTclInterp&) = delete;
  ZkTclInterp& operator=(const ZkTclInterp&) = delete;
  ~ZkTclInterp();

  // The one object, made on first use; it has no interpreter until Init.
  static ZkTclInterp* GetInstance();
  // Deletes the object and its interpreter: at shutdown, on the
  // interpreter's thread, once the shell window is gone.
  static void ReleaseInstance();

  // Makes the interpreter on the calling thread when there is none yet, then
  // calls the procedure (if any) once with it. The interpreter works even
  // when Tcl's own script library cannot be found (GetInitError says so).
  // Returns the procedure's status, 1 (an error) when it is called from a
  // thread other than the interpreter's.
  int Init(InitProc proc);
  // Null before Init.
  Tcl_Interp* GetInterp() const { return m_pInterp; }
  // Why Tcl's script library could not be loaded; empty when it was.
  const std::string& GetInitError() const { return m_strInitError; }

  // Evaluates the script at global level: 0 with the result, or an error
  // status with the error message. A return at the top counts as success;
  // without an interpreter, or from another thread, it is an error.
  int Evaluate(const std::string& script, std::string* result);

  // What the Tcl command exit does: ask the program to end through its main
  // window (the script itself goes on until it returns). Without a handler
  // exit is refused with an error, so that no script ends the program
  // behind its back, its open profile unsaved.
  void SetExitHandler(std::function<void(int code)> handler) { m_exitHandler = std::move(handler); }

  ZkTclActionMgr& GetActionManager() { return m_actions; }
  // Whether the calling thread is the interpreter's.
  bool OnInterpThread() const { return m_pInterp && std::this_thread::get_id() == m_thread; }

 private:
  ZkTclInterp() = default;
  static int ExitCommand(void* clientData, Tcl_Interp* interp, int objc, struct Tcl_Obj* const objv[]);

  Tcl_Interp* m_pInterp = nullptr;
  std::thread::id m_thread;
  std::string m_strInitError;
  std::function<void(int code)> m_exitHandler;
  ZkTclActionMgr m_actions{*this};

  static std::unique_ptr<ZkTclInterp> s_instance;
};
