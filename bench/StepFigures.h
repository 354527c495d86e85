#pragma once
// A benchmark's step with its figures: the seconds it took and the most
// memory the process held during it, as the counters <step>_s and <step>_MB.
// A step's peak is what a machine must have room for.

#include <benchmark/benchmark.h>

#include <functional>

namespace corvant::bench {

// Runs the step, noting its figures; false when it failed.
bool Step(benchmark::State& state, const char* name, const std::function<bool()>& step);

}  // namespace corvant::bench
