#pragma once
// The program's help folder: "bin/help" below the installation root (so
// that $CORVANT_INSTALL_ROOT moves the help with the rest of the
// installation), or the "help" folder beside the program when it has no
// installation root. The main frame's topic map, the help library's pages
// and the documents beside them are all read from here.

#include <string>

// Empty when neither an installation root nor the program's folder is known.
std::string HelpFolder();

// The topic map in the help folder; empty when the folder is.
std::string HelpTopicMapFile();
