// The program's side of the package: the host, and the package's
// initialisation handed to the program's one interpreter.

#include "app/RegisterScripting.h"

#include <tcl.h>

#include "app/start/CorvantApp.h"
#include "scripting/package/Corvanta.h"
#include "scripting/program/ProgramHost.h"

namespace {

// Enters the package into the program's interpreter; "package require
// corvanta" is then answered at once, and "load {} Corvanta" enters it into
// further interpreters of the program.
int OnTclInterpInit(Tcl_Interp* interp) {
  if (Corvanta_Init(interp) != TCL_OK) return TCL_ERROR;
  Tcl_StaticPackage(interp, "Corvanta", &Corvanta_Init, &Corvanta_SafeInit);
  return corvanta::ProvideTevraQX(interp);
}

}  // namespace

void RegisterScripting() {
  static corvanta::program::ProgramHost host;
  corvanta::SetCorvantaHost(&host);
  CCorvantApp::SetTclPackageInit(&OnTclInterpInit);
}
