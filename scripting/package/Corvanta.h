#pragma once
// The package entry of the Tcl package corvanta. Entering the package into
// an interpreter provides the packages corvanta (version "0.0") and TevraQX
// and creates its commands (CommandTable.h) and corvanta::run; a safe
// interpreter gets only the helper-type commands, never those that reach the
// program or the file system. The interpreter is registered with the package, and its object
// text is left in the variable ::corvanta::interp, for InitProc.
//
// The loadable module exports Corvanta_Init and Corvanta_SafeInit and
// nothing else; the program calls them directly.

#include <tcl.h>

#include <string>

#define CORVANTA_EXPORT extern "C" __attribute__((visibility("default")))

// 0 (TCL_OK) when the package entered the interpreter; 1 for a null
// interpreter, which is left alone.
CORVANTA_EXPORT int Corvanta_Init(Tcl_Interp* interp);
// The same: what an interpreter gets depends on whether it is safe.
CORVANTA_EXPORT int Corvanta_SafeInit(Tcl_Interp* interp);

namespace corvanta {

// The version text of TevraQX in the interpreter: the program's, or the base
// release in a plain tclsh.
std::string TevraQXVersion(Tcl_Interp* interp);
// Provides TevraQX in the interpreter; the Tcl status.
int ProvideTevraQX(Tcl_Interp* interp);

}  // namespace corvanta
