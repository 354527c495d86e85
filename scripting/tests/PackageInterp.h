#pragma once
// An interpreter with the package entered, for the package's tests, and what
// a script gave in it.

#include <tcl.h>

#include <string>

namespace corvanta::testing {

struct Outcome {
  int status;
  std::string result;
  std::string errorCode;
};

class PackageInterp {
 public:
  // safe: a safe interpreter. Tcl's script library is loaded (tcltest needs it).
  explicit PackageInterp(bool safe = false);
  ~PackageInterp();
  PackageInterp(const PackageInterp&) = delete;
  PackageInterp& operator=(const PackageInterp&) = delete;

  Tcl_Interp* Get() const { return m_pInterp; }
  Outcome Eval(const std::string& script);
  // The result of a script that must succeed (a failure fails the test).
  std::string Ok(const std::string& script);

 private:
  Tcl_Interp* m_pInterp;
};

}  // namespace corvanta::testing
