#pragma once
// The suite's COM servers that the program keeps registered for the server
// files of its own installation.

#include <span>

// One server: how it registers itself, where it is installed (below the
// installation's tools folder) and the class whose registration names it.
struct ComServerEntry {
  const char* kind;           // "DLL", "OCX" or "EXE"
  const char* productFolder;  // folder below <root>/tools
  const char* file;           // file name with its extension
  const char* serverKey;      // "InprocServer32" or "LocalServer32"
  const char* classId;        // registry form without braces
};

// The sibling design-entry program's libraries, controls and executable.
std::span<const ComServerEntry> SuiteInprocServers();
// The suite's executable servers: one shared, the rest the simulator's,
// among them this program itself.
std::span<const ComServerEntry> SuiteLocalServers();

// The suite's automation library, which takes the program's exit function
// when it is registered.
inline constexpr const char* kSuiteAutomationLibrary = "kvautomation.dll";
