/*
 * Holds the program's single Tcl interpreter behind a singleton that is made on first use.
 * GetInstance makes the object, Init makes the interpreter on the calling thread and records that
 * thread, and Evaluate then runs scripts only from that thread. Init installs the custom standard
 * channels before Tcl_CreateInterp so the new interpreter picks them up, and it replaces Tcl's
 * exit command with one that defers to a handler.
 */
#include "platform/tclhost/ZkTclInterp.h"

#include <tcl.h>

#include <mutex>

#include "platform/tclhost/ZkTclOutputChannels.h"

std::unique_ptr<ZkTclInterp> ZkTclInterp::s_instance;

ZkTclInterp::~ZkTclInterp() {
  if (m_pInterp) Tcl_DeleteInterp(m_pInterp);
}

ZkTclInterp* ZkTclInterp::GetInstance() {
  if (!s_instance) s_instance.reset(new ZkTclInterp);
  return s_instance.get();
}

void ZkTclInterp::ReleaseInstance() { s_instance.reset(); }

int ZkTclInterp::Init(InitProc proc) {
  if (!m_pInterp) {
    static std::once_flag tclFound;
    // Tcl_FindExecutable sets up the Tcl library for the whole process, so it runs once even if
    // Init runs again after ReleaseInstance.
    std::call_once(tclFound, [] { Tcl_FindExecutable(nullptr); });
    corvant::tclhost::InstallOutputChannels();
    m_thread = std::this_thread::get_id();
    m_pInterp = Tcl_CreateInterp();
    // A failed Tcl_Init is kept as text instead of being returned, so the interpreter stays usable
    // without its script library.
    if (Tcl_Init(m_pInterp) != TCL_OK) m_strInitError = Tcl_GetStringResult(m_pInterp);
    Tcl_ResetResult(m_pInterp);
    Tcl_CreateObjCommand(m_pInterp, "exit", &ZkTclInterp::ExitCommand, this, nullptr);
  }
  if (!OnInterpThread()) return TCL_ERROR;
  return proc ? proc(m_pInterp) : TCL_OK;
}

int ZkTclInterp::Evaluate(const std::string& script, std::string* result) {
  if (!m_pInterp || !OnInterpThread()) {
    if (result) *result = m_pInterp ? "the Tcl interpreter belongs to another thread" : "there is no Tcl interpreter";
    return TCL_ERROR;
  }
  int status = Tcl_EvalEx(m_pInterp, script.data(), static_cast<int>(script.size()), TCL_EVAL_GLOBAL);
  if (status == TCL_RETURN) status = TCL_OK;
  // A break or continue at top level has no loop to act on, so it becomes an error carrying Tcl's
  // usual message.
  if (status == TCL_BREAK || status == TCL_CONTINUE) {
    Tcl_SetObjResult(m_pInterp,
                     Tcl_ObjPrintf("invoked \"%s\" outside of a loop", status == TCL_BREAK ? "break" : "continue"));
    status = TCL_ERROR;
  }
  if (result) *result = Tcl_GetStringResult(m_pInterp);
  return status;
}

int ZkTclInterp::ExitCommand(void* clientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  auto* self = static_cast<ZkTclInterp*>(clientData);
  int code = 0;
  if (objc > 2) {
    Tcl_WrongNumArgs(interp, 1, objv, "?returnCode?");
    return TCL_ERROR;
  }
  // With no argument the code stays 0.
  if (objc == 2 && Tcl_GetIntFromObj(interp, objv[1], &code) != TCL_OK) return TCL_ERROR;
  if (!self->m_exitHandler) {
    Tcl_SetObjResult(interp, Tcl_NewStringObj("exit ends the program only through its main window", -1));
    return TCL_ERROR;
  }
  self->m_exitHandler(code);
  return TCL_OK;
}
