#pragma once
// Start-up puts the installation's Tcl and Java run-time folders in front of
// the program search path, before the Tcl interpreter or any Java component
// starts; programs started later inherit it. It changes the process
// environment, so it runs before any other thread of the program does.

// Nothing happens for a null root or when PATH is not set. The Tcl folder is
// $NVS_KELVO_TCL_PATH, or <root>/tools/tcltk/8.4/bin when that is unset or
// empty; the Java folder <root>/tools/jre/bin/client. TCL_LIBRARY and
// TK_LIBRARY are removed when set.
void SetUpToolPaths(const char* root);
