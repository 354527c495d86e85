#include "environment/TclPackageVersion.h"

#include <tcl.h>

#include "environment/EnvironmentSwitches.h"
#include "environment/VersionStrings.h"
#include "foundation/ReleaseVersion.h"

namespace {

// major.minor.number from "16.6-p003 (v16-6-003) 5/14/2024": major and minor
// around the first "." followed by digits and "-", number from the part
// before the last two blank-separated words, its first run of non-digits
// removed. 0 for an empty text; nothing for an unreleased build.
constexpr const char* kMakeVersionProc = R"tcl(
proc _nvnMakeVer {text} {
    if {$text eq ""} { return 0 }
    if {[string match {*Un*} $text]} { return "" }
    if {![regexp {(\d+)\.(\d+)-(.*)$} $text -> major minor rest]} { return "" }
    set first $rest
    foreach _ {1 2} {
        set blank [string last " " $first]
        if {$blank < 0} break
        set first [string range $first 0 [expr {$blank - 1}]]
    }
    regsub {[^0-9]+} $first "" number
    return "$major.$minor.$number"
}
)tcl";

std::string& PackageVersion() {
  static std::string version = CORVANT_RELEASE;
  return version;
}

}  // namespace

bool EvaluateTclPackageVersion(Tcl_Interp* interpreter, const std::string& versionText, std::string& result) {
  if (!interpreter) return false;
  if (Tcl_EvalEx(interpreter, kMakeVersionProc, -1, TCL_EVAL_GLOBAL) != TCL_OK) return false;
  // The text is one word of the call, never part of a script.
  Tcl_Obj* words[] = {Tcl_NewStringObj("_nvnMakeVer", -1),
                      Tcl_NewStringObj(versionText.c_str(), static_cast<int>(versionText.size()))};
  for (Tcl_Obj* word : words) Tcl_IncrRefCount(word);
  int status = Tcl_EvalObjv(interpreter, 2, words, TCL_EVAL_GLOBAL);
  for (Tcl_Obj* word : words) Tcl_DecrRefCount(word);
  if (status != TCL_OK) return false;
  result = Tcl_GetStringResult(interpreter);
  return true;
}

const std::string& GetTclPackageVersion(Tcl_Interp* interpreter) {
  std::string& version = PackageVersion();
  if (IsSwitchOn("KELVO_TCLPKG_BASERELVER")) return version;
  std::string text;
  GetProductVersionText(text);
  std::string derived;
  if (EvaluateTclPackageVersion(interpreter, text, derived) && !derived.empty()) version = derived;
  return version;
}
