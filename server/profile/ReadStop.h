#pragma once
// A question the long steps of a profile's read ask as they go (between the
// blocks of the file, between stretches of its parse, before a copy of it
// is written): once it answers true, the read gives up and changes nothing.
// The program asks it when a stop signal came during an open, which ends
// the program: what the read would give is never used. An empty question
// never stops a read; a save never asks one.

#include <functional>

namespace corvant::server {

using ReadStop = std::function<bool()>;

inline bool Stopped(const ReadStop& stop) { return stop && stop(); }

// What a stopped read says in place of a fault.
inline constexpr const char* kReadStopped = "the read was stopped";

}  // namespace corvant::server
