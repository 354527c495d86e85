#pragma once
// The part of a fake controller that the scripted steps go through: its
// callbacks and its running flag. Its fake server delivers its steps and
// forgets them when it goes.

#include <atomic>

#include "server/control/CallbackSlot.h"
#include "server/fake/FakeServer.h"

namespace corvant::server::fake {

struct FakeServer::Runner {
  explicit Runner(FakeServer& owner) : server(owner) {}
  ~Runner() {
    // No step of this controller is delivered once it is gone.
    progress.Set(nullptr, nullptr);
    text.Set(nullptr, nullptr);
    server.Forget(*this);
  }
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;

  FakeServer& server;
  CallbackSlot<QXProgressCallback> progress;
  CallbackSlot<QXTextCallback> text;
  std::atomic<bool> running{false};
};

}  // namespace corvant::server::fake
