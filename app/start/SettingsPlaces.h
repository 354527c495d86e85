#pragma once
// Where the program keeps what every start reads or writes besides a
// profile: the installation's files, the user's settings, the registry
// stand-in, the simulator's settings, start-up files and library files. A batch output
// written over one of them would break later starts (the installation's
// derate file for every user of it), or lose the user's settings, so the
// command line's check refuses an output that reaches any of them.

#include <string>
#include <vector>

namespace corvant::app {

// What a refusal calls the simulator's start-up file, in the start folder,
// the profile's folder or the home folder.
inline constexpr const char* kSimulatorStartupRole = "the simulator's start-up file";

struct SettingsPlace {
  enum class Kind {
    kFile,           // the file itself
    kFolder,         // the folder and everything below it: all of it is the program's
    kFilesOfFolder,  // every file directly in the folder, there or not yet: a library
                     // folder, where a new file would be found before the one it names
  };
  std::string path;  // native, as the program names it (links are the checker's to follow)
  Kind kind;
  const char* role;  // what a refusal calls it
};

// Every such place for the environment of this start, named the way the
// program finds it. Nothing is made or written, except the user's copy of
// the simulator's ini file, which every start makes when it is missing.
std::vector<SettingsPlace> SettingsPlaces();

}  // namespace corvant::app
