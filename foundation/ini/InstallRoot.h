#pragma once
// The installation root as every part of the environment asks for it, and
// the running program's own folder that stands in when there is none. Paths
// built here join their parts with "/", the native separator.

#include <optional>
#include <string>

// The installation library's root; when it has none, the library is
// initialised for the program "nvs_root.exe" and asked once more.
std::optional<std::string> QueryInstallRoot();
// One question to the installation library, without initialising it.
std::optional<std::string> AskInstallRoot();

// The running program file's drive and folder, ending with a separator.
std::string ProgramFolder();
// The running program file's name and extension.
std::string ProgramFileName();

// a and b with exactly one separator between them ("/" unless either side
// brings its own); either alone when the other is empty.
std::string JoinPath(const std::string& a, const std::string& b);
