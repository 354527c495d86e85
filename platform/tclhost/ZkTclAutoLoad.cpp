/*
 * Finds product folders under the framework root and loads their framework folders into the shared
 * interpreter. LoadFramework runs only on the interpreter thread and publishes the product id as
 * ::zk::product. It then lists the product directories that pass the filter, sorts them, and tries
 * framework and then otherFramework in each. LoadOne adds the folder to auto_path and sources its
 * init.tcl, if one exists, with the interpreter state saved and restored around it. Script
 * failures are written to the interpreter's stderr channel.
 */
#include "platform/tclhost/ZkTclAutoLoad.h"

#include <tcl.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/tclhost/ZkTclInterp.h"
#include "platform/win32/FileSystem.h"

// When set, this replaces the root computed from the program's location.
std::string ZkTclAutoLoad::s_root;

namespace {

namespace fs = std::filesystem;

// Reports on the interpreter's stderr, which the shell pane shows.
void ReportFailure(Tcl_Interp* interp, const fs::path& script) {
  Tcl_Obj* line = Tcl_ObjPrintf("%s: %s\n", script.string().c_str(), Tcl_GetStringResult(interp));
  // The reference is held across the write, so the object is freed by the DecrRefCount after it.
  Tcl_IncrRefCount(line);
  if (Tcl_Channel err = Tcl_GetStdChannel(TCL_STDERR)) Tcl_WriteObj(err, line);
  Tcl_DecrRefCount(line);
}

bool LoadOne(Tcl_Interp* interp, const fs::path& folder) {
  Tcl_Obj* entry = Tcl_NewStringObj(folder.string().c_str(), -1);
  // The folder joins auto_path even when init.tcl is absent or later fails.
  Tcl_SetVar2Ex(interp, "auto_path", nullptr, entry, TCL_GLOBAL_ONLY | TCL_APPEND_VALUE | TCL_LIST_ELEMENT);
  std::error_code error;
  const fs::path init = folder / "init.tcl";
  // A folder without init.tcl counts as loaded.
  if (!fs::is_regular_file(init, error)) return true;
  Tcl_InterpState before = Tcl_SaveInterpState(interp, TCL_OK);
  const bool ok = Tcl_EvalFile(interp, init.string().c_str()) == TCL_OK;
  if (!ok) ReportFailure(interp, init);
  // The restore comes after ReportFailure, because the report reads the error from the result that
  // the restore replaces.
  Tcl_RestoreInterpState(interp, before);
  return ok;
}

}  // namespace

std::string ZkTclAutoLoad::GetFrameworkRoot() {
  if (!s_root.empty()) return s_root;
  char program[MAX_PATH];
  const DWORD length = GetModuleFileName(nullptr, program, MAX_PATH);
  // Zero means failure, and a length of MAX_PATH means the path was cut short; the empty root then
  // makes the directory walk fail at once, so nothing loads.
  if (length == 0 || length >= MAX_PATH) return std::string();
  // Example: a program at <install>/bin/app.exe gives <install>/share/corvant/tcl.
  return (fs::path(program).parent_path().parent_path() / "share" / "corvant" / "tcl").string();
}

int ZkTclAutoLoad::LoadFramework(const char* productId, const char* framework, const char* otherFramework,
                                 FrameworkLoaded loaded, ProductFilter accept) {
  ZkTclInterp* host = ZkTclInterp::GetInstance();
  Tcl_Interp* interp = host->GetInterp();
  // -1 tells "could not run" apart from 0, which means no folder was loaded.
  if (!interp || !host->OnInterpThread()) return -1;
  Tcl_Eval(interp, "namespace eval ::zk {}");
  Tcl_SetVar2Ex(interp, "::zk::product", nullptr, Tcl_NewStringObj(productId ? productId : "", -1), TCL_GLOBAL_ONLY);
  std::error_code error;
  std::vector<fs::path> products;
  const std::string root = GetFrameworkRoot();
  // An error ends the walk, but the products already collected are still loaded.
  for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (it->is_directory(error) && (!accept || accept(name.c_str()))) products.push_back(it->path());
  }
  // Sorting makes the load order independent of the order the directory is listed in.
  std::sort(products.begin(), products.end());
  int count = 0;
  for (const fs::path& product : products) {
    for (const char* name : {framework, otherFramework}) {
      if (!name || !*name) continue;
      const fs::path folder = product / name;
      if (!fs::is_directory(folder, error) || !LoadOne(interp, folder)) continue;
      // count includes only folders whose init.tcl succeeded or was absent.
      ++count;
      if (loaded) loaded(interp, name, folder.string().c_str());
    }
  }
  // Clears the result left by the earlier Tcl_Eval, so the interpreter's result is empty when the
  // call returns.
  Tcl_ResetResult(interp);
  return count;
}
