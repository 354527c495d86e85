#pragma once
// The Tcl integration library's action manager: it runs the Tcl actions of
// menu and toolbar commands (and the scripts that decide their items'
// state) in the shared interpreter. An action leaves the interpreter's
// result and error information as they were, so that the menus' updates,
// which run at idle times, never disturb what the user sees in the shell.

#include <string>

class ZkTclInterp;

class ZkTclActionMgr {
 public:
  explicit ZkTclActionMgr(ZkTclInterp& host) : m_host(host) {}
  ZkTclActionMgr(const ZkTclActionMgr&) = delete;
  ZkTclActionMgr& operator=(const ZkTclActionMgr&) = delete;

  // The action manager of the shared interpreter; null until the shared
  // interpreter has been initialised.
  static ZkTclActionMgr* GetInstance();

  // Runs the script at global level: 0 (TCL_OK) with its result, or an
  // error status with the error message.
  int Evaluate(const char* script, std::string* result = nullptr);

 private:
  ZkTclInterp& m_host;
};
