/*
 * Gives each test a Tcl interpreter with the package entered, and runs scripts in it. The package
 * is registered as a static package once per process, so a script's "load {} Corvanta" reaches the
 * linked-in code in every interpreter a test creates. The constructor creates the interpreter,
 * loads Tcl's script library, optionally makes it safe, and then enters the package. Eval runs a
 * script at global level and gathers its status, result and, on error, the error code. Ok wraps
 * Eval and fails the current test unless the status is TCL_OK.
 */
#include "scripting/tests/PackageInterp.h"

#include <gtest/gtest.h>

#include <mutex>

#include "scripting/package/Corvanta.h"

namespace corvanta::testing {

PackageInterp::PackageInterp(bool safe) {
  // Tcl_FindExecutable has to run before the first interpreter is created. The once_flag keeps
  // this setup and the static registration to a single run however many PackageInterp objects the
  // tests build.
  static std::once_flag once;
  std::call_once(once, [] {
    Tcl_FindExecutable(nullptr);
    // As in the program: "load {} Corvanta" reaches the linked-in package.
    Tcl_StaticPackage(nullptr, "Corvanta", &Corvanta_Init, &Corvanta_SafeInit);
  });
  m_pInterp = Tcl_CreateInterp();
  EXPECT_EQ(Tcl_Init(m_pInterp), TCL_OK) << Tcl_GetStringResult(m_pInterp);
  // The interpreter is made safe after Tcl_Init, so the library loads while the interpreter is
  // still trusted. It happens before Corvanta_Init, so the package sees a safe interpreter and
  // registers only the helper types, as CommandTableTest checks.
  if (safe) Tcl_MakeSafe(m_pInterp);
  EXPECT_EQ(Corvanta_Init(m_pInterp), TCL_OK) << Tcl_GetStringResult(m_pInterp);
}

PackageInterp::~PackageInterp() { Tcl_DeleteInterp(m_pInterp); }

Outcome PackageInterp::Eval(const std::string& script) {
  // TCL_EVAL_GLOBAL runs the script at global level, so a test's "set" or "info exists" at top
  // level refers to global variables.
  const int status = Tcl_EvalEx(m_pInterp, script.data(), static_cast<int>(script.size()), TCL_EVAL_GLOBAL);
  Outcome outcome{status, Tcl_GetStringResult(m_pInterp), {}};
  if (status == TCL_ERROR) {
    // The return options dictionary holds -errorcode. Its reference is held while it is read, and
    // the key gets its own reference and release. The code's text is copied into outcome before
    // the dictionary is released.
    Tcl_Obj* options = Tcl_GetReturnOptions(m_pInterp, status);
    Tcl_IncrRefCount(options);
    Tcl_Obj* key = Tcl_NewStringObj("-errorcode", -1);
    Tcl_IncrRefCount(key);
    Tcl_Obj* code = nullptr;
    if (Tcl_DictObjGet(nullptr, options, key, &code) == TCL_OK && code) outcome.errorCode = Tcl_GetString(code);
    Tcl_DecrRefCount(key);
    Tcl_DecrRefCount(options);
  }
  return outcome;
}

std::string PackageInterp::Ok(const std::string& script) {
  const Outcome outcome = Eval(script);
  EXPECT_EQ(outcome.status, TCL_OK) << script << ": " << outcome.result;
  return outcome.result;
}

}  // namespace corvanta::testing
