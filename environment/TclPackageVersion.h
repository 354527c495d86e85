#pragma once
// The version that the scripting package announces: derived from the build's
// version text in the package's interpreter, or the base release
// (CORVANT_RELEASE).

#include <string>

struct Tcl_Interp;

// The process-wide package version, derived again on every call unless
// KELVO_TCLPKG_BASERELVER is on. An unreleased build keeps the version it had.
const std::string& GetTclPackageVersion(Tcl_Interp* interpreter);

// The derivation alone: the procedure's result for a version text, or
// nothing when the evaluation fails.
bool EvaluateTclPackageVersion(Tcl_Interp* interpreter, const std::string& versionText, std::string& result);
