#pragma once
// The worker's side of the protocol: say Hello, then run each deck that
// arrives and answer with its result, until the pool closes the socket.

#include "server/worker/NgspiceSession.h"

namespace corvant::server {

struct WorkerOptions {
  int socket = 3;
  // Honour the "*corvant-test" lines of a deck (see TestHooks.h); only the
  // pool's tests ask for it.
  bool testHooks = false;
};

// The worker's exit status: 0 when the pool closed the socket or the
// simulator asked to end, 2 when the pool's messages could not be read or
// the answer could not be sent.
int RunWorkerLoop(NgspiceSession& session, const WorkerOptions& options);

}  // namespace corvant::server
