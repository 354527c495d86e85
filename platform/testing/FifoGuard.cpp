#include "platform/testing/FifoGuard.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <future>

namespace corvant::testing {

namespace {

// Far longer than any refusal takes, even under the sanitizers.
constexpr auto kPatience = std::chrono::seconds(20);
constexpr auto kReleaseStep = std::chrono::milliseconds(100);
constexpr int kReleaseSteps = 10;

}  // namespace

bool ReturnsWithoutWaitingOn(const std::filesystem::path& fifo, const std::function<void()>& call) {
  std::future<void> done = std::async(std::launch::async, call);
  if (done.wait_for(kPatience) == std::future_status::ready) {
    done.get();
    return true;
  }
  // A writer whose reader goes away must fail its write, not end the tests.
  std::signal(SIGPIPE, SIG_IGN);
  // Both ends at once: an open that waits for a reader or a writer goes on,
  // a writer's bytes are taken, and the close ends a read with end-of-file.
  const int ends = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
  char block[4096];
  for (int step = 0; step < kReleaseSteps && done.wait_for(kReleaseStep) != std::future_status::ready; ++step) {
    while (ends >= 0 && ::read(ends, block, sizeof block) > 0) {
    }
  }
  if (ends >= 0) ::close(ends);
  done.get();
  return false;
}

}  // namespace corvant::testing
