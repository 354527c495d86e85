/*
 * Runs action scripts through the host interpreter, each inside a saved and restored interpreter
 * state.
 */
#include "platform/tclhost/ZkTclActionMgr.h"

#include <tcl.h>

#include "platform/tclhost/ZkTclInterp.h"

ZkTclActionMgr* ZkTclActionMgr::GetInstance() {
  ZkTclInterp* host = ZkTclInterp::GetInstance();
  return host->GetInterp() ? &host->GetActionManager() : nullptr;
}

int ZkTclActionMgr::Evaluate(const char* script, std::string* result) {
  Tcl_Interp* interp = m_host.GetInterp();
  // Without an interpreter of this thread the host answers with the reason.
  if (!interp || !m_host.OnInterpThread()) return m_host.Evaluate(script ? script : "", result);
  // The state is restored after the script, so the caller gets the status and result from
  // m_host.Evaluate while the shell's result and error information come back unchanged.
  Tcl_InterpState before = Tcl_SaveInterpState(interp, TCL_OK);
  const int status = m_host.Evaluate(script ? script : "", result);
  Tcl_RestoreInterpState(interp, before);
  return status;
}
