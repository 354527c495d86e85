#pragma once
// The program's Tcl package hooks itself into the application here: it
// becomes the host of the package's application commands, and its
// initialisation is what the program's interpreter runs at start-up. The
// program calls this once from main, before start-up; the application
// library never names the scripting folder, which lies above it.
void RegisterScripting();
