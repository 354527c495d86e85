#pragma once
// The random numbers of one Monte Carlo run. Every run has a generator of its
// own, made from the analysis's seed and the run's number alone, so run k
// draws the same values whatever runs come before it, however many workers
// simulate them and whether the analysis was paused or started again at k.
// The draws are made here from the generator's raw 64-bit output rather than
// by the standard library's distributions, whose algorithms differ between
// library releases: the same seed gives the same runs on every build.

#include <cstdint>
#include <random>

namespace corvant::server::montecarlo {

// splitmix64: a 64-bit mixing step, so that neighbouring (seed, run) pairs
// give unrelated generator states.
std::uint64_t MixBits(std::uint64_t value);

// The generator of run `run` (counted from 1) of an analysis with `seed`.
std::mt19937_64 RunGenerator(std::uint64_t seed, std::uint64_t run);

// A double uniform in [0, 1), from the top 53 bits of one draw.
double UniformDraw(std::mt19937_64& generator);

// A standard normal value (mean 0, standard deviation 1), by the Box-Muller
// transform of two draws.
double NormalDraw(std::mt19937_64& generator);

}  // namespace corvant::server::montecarlo
