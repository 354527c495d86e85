#pragma once
// The localised resource library and the installation's resource folders.
// A localised library is a resource bundle file (platform/win32/Resources.h)
// named <name>_res.dll in one folder per language under the installation's
// resource folder; loaded in mode 0 or 1 it is consulted before the resources
// built into the program. Folders are joined with "/"; only GetIconsDir ends
// with a separator.

#include <string>

#include "platform/win32/WinDef.h"

// mode 0, 1: load and make it the current resource module; 2: load only;
// 3: load only, also before the application object exists. Returns the
// bundle's handle, or null when nothing was loaded (then the current
// resource module stays as it was).
HMODULE LoadResourceDll(const std::string& name, int mode, bool localize);
// Frees the bundle; modes 0 and 1 first restore the module that was current
// before its first load.
void UnloadResourceDll(const std::string& name, int mode);

std::string MakeResourceDllName(const std::string& name);
// <root>/tools/zkResources and <root>/share/zkResources; without a root the
// program's folder (and its ../share) hold zkResources.
std::string GetResourceRootDir();
std::string GetSharedResourceDir();
std::string GetIconsDir(const std::string& name);
std::string GetLocalizedXmlPath(const std::string& name, bool localize);
