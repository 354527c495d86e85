#pragma once
// The start-up file the simulator library reads as each worker starts: from
// the worker's current folder (the program's, which is the open profile's
// folder), else from the user's home folder. Whatever it holds runs before
// any deck, so a file there that is not the user's own stops every run.

namespace corvant::server {

inline constexpr const char* kSimulatorStartupFile = ".spiceinit";

}  // namespace corvant::server
