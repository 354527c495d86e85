#pragma once
// Faults a test can ask a worker for, so that the pool's handling of them is
// tested with a real worker: a deck line "*corvant-test <what>" where <what>
// is one of
//   crash        the worker aborts
//   exit         the worker exits with status 3
//   selfkill     the worker ends itself with SIGKILL
//   stop         the worker stops itself with SIGSTOP
//   hang         the worker never answers
//   garbage      the worker sends bytes that are no frame
//   sleep <ms>   the worker waits that long, then runs the deck
// Honoured only when the worker was started with --test-hooks. For the
// simulator a "*" line is a comment.

#include <string>

namespace corvant::server {

// Carries out the deck's test lines; returns only when none ends the worker.
void ApplyTestHooks(const std::string& deck, int socket);

}  // namespace corvant::server
