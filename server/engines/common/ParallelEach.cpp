/*
 * Splits count items into slices that the calling thread and up to processors − 1 helpers claim
 * from a shared atomic counter.
 */
#include "server/engines/common/ParallelEach.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace corvant::server {

void ParallelEach(std::size_t count, std::size_t slice, const std::function<void(std::size_t)>& work) {
  if (count == 0) return;
  slice = std::max<std::size_t>(slice, 1);
  std::atomic<std::size_t> next{0};
  auto take = [&] {
    for (;;) {
      // Each fetch_add gives one thread a distinct start: with count 10 and slice 4, the starts
      // are 0, 4 and 8, and the next claim, 12, ends that thread's loop.
      const std::size_t first = next.fetch_add(slice);
      if (first >= count) return;
      for (std::size_t i = first; i < std::min(count, first + slice); ++i) work(i);
    }
  };
  const std::size_t processors = std::max(1u, std::thread::hardware_concurrency());
  // (10 − 1) / 4 = 2 helpers is enough to cover the three slices, and processors − 1 caps the
  // number.
  const std::size_t helpers = std::min(processors - 1, (count - 1) / slice);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < helpers; ++t) {
    try {
      threads.emplace_back(take);
    } catch (const std::system_error&) {
      // If a thread cannot be created, no more helpers are started, and the calling thread's
      // take() covers what is left.
      break;
    }
  }
  take();
  for (std::thread& thread : threads) thread.join();
}

}  // namespace corvant::server
