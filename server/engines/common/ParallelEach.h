#pragma once
// Work that is the same for each of many items and touches only that item's
// own data (the results of a hundred thousand measurements), spread over the
// machine's processors: the calling thread and as many others as there are
// processors besides it take the next slice of items in turn.
//
//   ParallelEach(items.size(), 256, [&](std::size_t i) { out[i] = Work(items[i]); });

#include <cstddef>
#include <functional>

namespace corvant::server {

// Calls work(i) for every i from 0 to count - 1, once each, and returns when
// every call has returned. With few items (not more than a slice) or one
// processor, or when no thread can be had, the calling thread does it all.
void ParallelEach(std::size_t count, std::size_t slice, const std::function<void(std::size_t)>& work);

}  // namespace corvant::server
