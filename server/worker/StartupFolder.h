#pragma once
// As it starts, ngspice reads its start-up file ".spiceinit" from the
// current folder when there is one there, and otherwise from the home folder
// of the user's account, which it looks up without checking that there is
// one: under a user id that has no account entry (one a container or
// setpriv hands out) the library crashes before it has said a word. For such
// a user the worker starts the library in a folder that does hold a start-up
// file: HOME, when the user keeps one there, else a private folder of the
// worker's own with an empty one.

#include <functional>
#include <string>

namespace corvant::server {

// Calls `start` in the folder where the library can start, and returns to
// the current folder afterwards (the decks the worker runs may name files
// relative to it). False with a text naming the place when no such folder
// can be had or the current one cannot be returned to; `start` then may not
// have been called.
bool InStartupFolder(const std::function<void()>& start, std::string& error);

}  // namespace corvant::server
