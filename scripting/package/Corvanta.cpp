/*
 * Enters the package into an interpreter and routes every table command through one wrapper.
 * EnterPackage checks the stubs and provides corvanta, installs the exit handler once per process,
 * and creates each allowed row's command with the row itself as client data. It then publishes the
 * interpreter's object text, adds corvanta::run outside safe interpreters, and ends by providing
 * TevraQX. The static table must outlive these commands, which point into it.
 */
#include "scripting/package/Corvanta.h"

#include <new>

#include "foundation/ReleaseVersion.h"
#include "scripting/package/CommandTable.h"
#include "scripting/package/CorvantaHost.h"
#include "scripting/package/ObjectRegistry.h"
#include "scripting/package/ScriptErrors.h"

namespace corvanta {

namespace {

constexpr const char* kPackageName = "corvanta";
constexpr const char* kPackageVersion = "0.0";
constexpr const char* kNamespace = "::corvanta";
constexpr const char* kInterpVariable = "::corvanta::interp";

void FreeObjectsAtExit(ClientData) { ObjectRegistry::Instance().FreeAll(); }

// The flag keeps a second interpreter from adding a second exit handler.
void SetUpProcess() {
  static bool done = false;
  if (done) return;
  done = true;
  // What scripts made and never deleted goes with the process's Tcl.
  Tcl_CreateExitHandler(&FreeObjectsAtExit, nullptr);
}

void PublishInterpText(Tcl_Interp* interp) {
  const std::string text = FormatObjectText(ObjectRegistry::Instance().RegisterInterp(interp), Kind::kInterp);
  // Tcl_SetVar2Ex cannot set ::corvanta::interp while its parent namespace does not exist.
  if (!Tcl_FindNamespace(interp, kNamespace, nullptr, 0)) Tcl_CreateNamespace(interp, kNamespace, nullptr, nullptr);
  Tcl_SetVar2Ex(interp, kInterpVariable, nullptr, Tcl_NewStringObj(text.data(), static_cast<int>(text.size())),
                TCL_GLOBAL_ONLY);
}

// Every command of the table runs through here: an allocation that fails (a
// script asked for more than there is) is the script's error, never the end
// of the process.
int Guarded(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  const auto* row = static_cast<const CommandRow*>(data);
  try {
    // A class row passes its record as client data and a plain row passes null; the cast only
    // matches ClientData's non-const type.
    return row->proc(const_cast<ClassRecord*>(row->classRecord), interp, objc, objv);
  } catch (const std::bad_alloc&) {
    return Fail(interp, ErrorKind::kMemory, row->name + ": there is not enough memory for it");
  }
}

int EnterPackage(Tcl_Interp* interp) {
  if (!interp) return TCL_ERROR;
  if (!Tcl_InitStubs(interp, "8.6", 0)) return TCL_ERROR;
  if (Tcl_PkgProvide(interp, kPackageName, kPackageVersion) != TCL_OK) return TCL_ERROR;
  SetUpProcess();
  const bool safe = Tcl_IsSafe(interp) != 0;
  for (const CommandRow& row : CommandTable()) {
    if (safe && !row.helperType) continue;
    // No delete procedure is given, since the row is static and owns nothing to free.
    Tcl_CreateObjCommand(interp, row.name.c_str(), &Guarded, const_cast<CommandRow*>(&row), nullptr);
  }
  PublishInterpText(interp);
  if (!safe) CreateRunCommand(interp);
  return ProvideTevraQX(interp);
}

}  // namespace

std::string TevraQXVersion(Tcl_Interp* interp) {
  CorvantaHost* host = GetCorvantaHost();
  return host ? host->TevraQXVersion(interp) : CORVANT_RELEASE;
}

int ProvideTevraQX(Tcl_Interp* interp) { return Tcl_PkgProvide(interp, "TevraQX", TevraQXVersion(interp).c_str()); }

}  // namespace corvanta

int Corvanta_Init(Tcl_Interp* interp) { return corvanta::EnterPackage(interp); }

int Corvanta_SafeInit(Tcl_Interp* interp) { return corvanta::EnterPackage(interp); }
