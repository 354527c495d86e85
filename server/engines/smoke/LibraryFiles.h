#pragma once
// Library files of the simulator (derate files): a bare file name is looked
// for the way the program looks for it, along the library path of the
// simulator's ini file, and then among the simulator's own setup files, so
// that the installation's "standard.drt" is found even when the user's
// library path leaves the installation out.

#include <string>

namespace corvant::server {

// The file the name stands for: an absolute path names itself; a bare file
// name (without a folder) is looked for in the folders of
// "LIBPATH" in section "TEVRA" of the simulator's ini file, in their order,
// then as "lib/<name>" among the simulator's setup files (the user's copy,
// else the installed one). The first entry of the name counts, whatever it
// is: a folder or a FIFO is found, and its reader says what it is. False
// when nothing holds it, and for a relative path with folders, which would
// depend on the server's working folder.
bool LocateLibraryFile(const std::string& name, std::string& nativePath);

}  // namespace corvant::server
