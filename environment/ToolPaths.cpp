/*
 * Prepends the installation's Tcl and Java folders to PATH and clears the Tcl and Tk library
 * variables.
 */
#include "environment/ToolPaths.h"

#include <string>

#include "platform/win32/Environment.h"

using corvant::platform::GetEnv;

void SetUpToolPaths(const char* root) {
  // The search path of this system is PATH, its folders separated by ":".
  auto path = GetEnv("PATH");
  if (!root || !path) return;
  auto tcl = GetEnv("NVS_KELVO_TCL_PATH");
  std::string tclFolder = tcl && !tcl->empty() ? *tcl : std::string(root) + "/tools/tcltk/8.4/bin";
  std::string javaFolder = std::string(root) + "/tools/jre/bin/client";
  // With root /r and PATH /usr/bin, PATH becomes
  // /r/tools/tcltk/8.4/bin:/r/tools/jre/bin/client:/usr/bin.
  corvant::platform::SetEnv("PATH", tclFolder + ":" + javaFolder + ":" + *path);
  for (const char* variable : {"TCL_LIBRARY", "TK_LIBRARY"})
    if (GetEnv(variable)) corvant::platform::UnsetEnv(variable);
}
