// The nine application commands: InitProc enters the package into another
// interpreter, one that has it or a child of the caller's; DisplayLog writes to the program's
// Tcl shell window; tvrQXOpen, tvrQXOpenAssociated and tvrQXSelectQxp open
// a profile; tvrQXGetAssociated lists a design's profiles as JSON;
// tvrQXGetActiveQxp and tvrQXGetActiveProfileList tell the open profile and
// its simulation profiles; tvrQXSaveAsActiveQxp saves it under another path.
// corvanta::run runs an analysis on the open profile and returns when it has
// ended, so that a script can drive a whole job: open, run, save.
//
// An open or a save that fails is a Tcl error with the program's message (a
// script can catch it), never an empty result that reads as success. In a
// plain tclsh, without the program, every command that needs it (opening,
// choosing, saving, running and the questions about the open profile) is an
// error that says so, CORVANTA NOPROGRAM, and touches no file or variable:
// an empty answer would read as "no profile open". InitProc and
// tvrQXGetAssociated, which read only what the interpreter and the file
// system hold, answer as they do in the program; so does DisplayLog, whose
// text has no shell window to go to there but still goes back into its
// variable: a script that logs runs the same in both.

#include <filesystem>

#include "platform/win32/PathName.h"
#include "scripting/package/AssociatedProfiles.h"
#include "scripting/package/CommandTable.h"
#include "scripting/package/Corvanta.h"
#include "scripting/package/CorvantaHost.h"
#include "scripting/package/ObjectArgs.h"

namespace corvanta {

namespace {

using StringVector = Boxed<std::vector<std::string>>;

constexpr const char* kProfileExtension = ".qxp";

// The error of a command that needs the program, or of what the program
// reported; the error code says which.
int FailApplication(Tcl_Interp* interp, const char* code, const std::string& message) {
  Tcl_ResetResult(interp);
  Tcl_SetErrorCode(interp, "CORVANTA", code, nullptr);
  Tcl_SetObjResult(interp, Tcl_NewStringObj(message.data(), static_cast<int>(message.size())));
  return TCL_ERROR;
}

// The host, or null with the error left.
CorvantaHost* RequireHost(Tcl_Interp* interp, const char* command) {
  CorvantaHost* host = GetCorvantaHost();
  if (!host)
    FailApplication(interp, "NOPROGRAM",
                    std::string(command) + " needs the Corvant program: this interpreter does not run in it");
  return host;
}

void SetStringResult(Tcl_Interp* interp, const std::string& text) {
  Tcl_SetObjResult(interp, Tcl_NewStringObj(text.data(), static_cast<int>(text.size())));
}

int OpenThroughHost(Tcl_Interp* interp, CorvantaHost& host, const std::string& path, const std::string& design) {
  std::string error;
  if (!host.OpenProfile(path, design, &error)) return FailApplication(interp, "OPEN", error);
  Tcl_ResetResult(interp);
  return TCL_OK;
}

// The interpreter InitProc enters the package into: one that has the
// package, by its object text, or one that the calling interpreter made,
// by its path (`interp create`): such an interpreter has no object text
// before the package is in it. Null with the error left.
Tcl_Interp* InitProcTarget(Tcl_Interp* interp, Tcl_Obj* word) {
  const ObjectLookup found = LookupObject(interp, word, Kind::kInterp);
  if (found.status == Lookup::kFound) return ObjectRegistry::Instance().FindInterp(found.handle);
  if (found.status == Lookup::kNotObject) {
    // Only a path that names a child: the calling interpreter's own path is
    // empty, and it has the package already.
    const char* path = Tcl_GetString(word);
    if (*path) {
      if (Tcl_Interp* child = Tcl_GetChild(interp, path)) return child;
    }
    Tcl_ResetResult(interp);
  }
  FailObjectArgument(interp, found, "InitProc", 1, "Tcl_Interp *");
  return nullptr;
}

int InitProc(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (!CheckArgCount(interp, objc, "InitProc", {"pInterpreter"})) return TCL_ERROR;
  Tcl_Interp* target = InitProcTarget(interp, objv[1]);
  if (!target) return TCL_ERROR;
  if (Corvanta_Init(target) != TCL_OK || ProvideTevraQX(target) != TCL_OK) {
    Tcl_SetObjResult(interp, Tcl_GetObjResult(target));
    return TCL_ERROR;
  }
  Tcl_SetObjResult(interp, Tcl_NewIntObj(0));
  return TCL_OK;
}

int DisplayLog(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (!CheckArgCount(interp, objc, "DisplayLog", {"pLog"})) return TCL_ERROR;
  if (CorvantaHost* host = GetCorvantaHost()) host->DisplayLog(Tcl_GetString(objv[1]));
  // As every by-reference text of the package, the text goes back into the
  // variable that it names.
  WriteBack(interp, objv[1], objv[1]);
  Tcl_ResetResult(interp);
  return TCL_OK;
}

int Open(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (!CheckArgCount(interp, objc, "tvrQXOpen", {"pPath"})) return TCL_ERROR;
  CorvantaHost* host = RequireHost(interp, "tvrQXOpen");
  if (!host) return TCL_ERROR;
  return OpenThroughHost(interp, *host, Tcl_GetString(objv[1]), {});
}

int OpenAssociated(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (!CheckArgCount(interp, objc, "tvrQXOpenAssociated", {"pPath", "pName"})) return TCL_ERROR;
  CorvantaHost* host = RequireHost(interp, "tvrQXOpenAssociated");
  if (!host) return TCL_ERROR;
  const std::string design = Tcl_GetString(objv[1]);
  const std::filesystem::path folder = AssociatedFolder(design);
  // One level: an existing folder, or one that cannot be made, is passed
  // over; the open then says what is missing.
  std::error_code ignored;
  std::filesystem::create_directory(folder, ignored);
  const std::string profile = (folder / (std::string(Tcl_GetString(objv[2])) + kProfileExtension)).string();
  return OpenThroughHost(interp, *host, profile, corvant::platform::ToNativePath(design));
}

int SelectQxp(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const[]) {
  if (!CheckArgCount(interp, objc, "tvrQXSelectQxp", {})) return TCL_ERROR;
  CorvantaHost* host = RequireHost(interp, "tvrQXSelectQxp");
  if (!host) return TCL_ERROR;
  std::string path;
  SetStringResult(interp, host->SelectProfile(&path) ? path : std::string());
  return TCL_OK;
}

int GetAssociated(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (!CheckArgCount(interp, objc, "tvrQXGetAssociated", {"pPath"})) return TCL_ERROR;
  SetStringResult(interp, AssociatedProfilesJson(AssociatedProfileNames(Tcl_GetString(objv[1]))));
  return TCL_OK;
}

int GetActiveQxp(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const[]) {
  if (!CheckArgCount(interp, objc, "tvrQXGetActiveQxp", {})) return TCL_ERROR;
  CorvantaHost* host = RequireHost(interp, "tvrQXGetActiveQxp");
  if (!host) return TCL_ERROR;
  SetStringResult(interp, host->ActiveProfilePath());
  return TCL_OK;
}

int GetActiveProfileList(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  constexpr const char* kName = "tvrQXGetActiveProfileList";
  if (!CheckArgCount(interp, objc, kName, {"pProfileList"})) return TCL_ERROR;
  auto* vector =
      RequireObject<StringVector>(interp, objv[1], Kind::kVectorStr, kName, 1, "std::vector< std::string > &");
  if (!vector) return TCL_ERROR;
  CorvantaHost* host = RequireHost(interp, kName);
  if (!host) return TCL_ERROR;
  vector->value = host->SimulationProfileNames();
  Tcl_ResetResult(interp);
  return TCL_OK;
}

int Run(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (!CheckArgCount(interp, objc, "corvanta::run", {"analysis"})) return TCL_ERROR;
  CorvantaHost* host = RequireHost(interp, "corvanta::run");
  if (!host) return TCL_ERROR;
  std::string error;
  if (!host->RunAnalysis(Tcl_GetString(objv[1]), &error)) return FailApplication(interp, "RUN", error);
  Tcl_ResetResult(interp);
  return TCL_OK;
}

int SaveAsActiveQxp(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  if (!CheckArgCount(interp, objc, "tvrQXSaveAsActiveQxp", {"path"})) return TCL_ERROR;
  CorvantaHost* host = RequireHost(interp, "tvrQXSaveAsActiveQxp");
  if (!host) return TCL_ERROR;
  std::string error;
  // Without an open profile there is nothing to save, and nothing failed.
  const CorvantaHost::Saved saved = host->ActiveProfilePath().empty()
                                        ? CorvantaHost::Saved::kYes
                                        : host->SaveActiveProfileAs(Tcl_GetString(objv[1]), &error);
  if (saved == CorvantaHost::Saved::kNo) return FailApplication(interp, "SAVE", error);
  // Saved, but not whole until the next open: a script must take it neither
  // for a save that is done nor for one to try again.
  if (saved == CorvantaHost::Saved::kDataAtNextOpen) return FailApplication(interp, "UNFINISHED", error);
  Tcl_ResetResult(interp);
  return TCL_OK;
}

}  // namespace

void CreateRunCommand(Tcl_Interp* interp) { Tcl_CreateObjCommand(interp, "::corvanta::run", &Run, nullptr, nullptr); }

void AppendApplicationCommands(std::vector<CommandRow>& rows) {
  rows.push_back(PlainRow("InitProc", &InitProc, false));
  rows.push_back(PlainRow("DisplayLog", &DisplayLog, false));
  rows.push_back(PlainRow("tvrQXOpen", &Open, false));
  rows.push_back(PlainRow("tvrQXOpenAssociated", &OpenAssociated, false));
  rows.push_back(PlainRow("tvrQXSelectQxp", &SelectQxp, false));
  rows.push_back(PlainRow("tvrQXGetAssociated", &GetAssociated, false));
  rows.push_back(PlainRow("tvrQXGetActiveQxp", &GetActiveQxp, false));
  rows.push_back(PlainRow("tvrQXGetActiveProfileList", &GetActiveProfileList, false));
  rows.push_back(PlainRow("tvrQXSaveAsActiveQxp", &SaveAsActiveQxp, false));
}

}  // namespace corvanta
