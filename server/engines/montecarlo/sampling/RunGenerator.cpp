#include "server/engines/montecarlo/sampling/RunGenerator.h"

#include <cmath>
#include <numbers>

namespace corvant::server::montecarlo {

namespace {

constexpr double kTwoToMinus53 = 1.0 / 9007199254740992.0;

}  // namespace

std::uint64_t MixBits(std::uint64_t value) {
  std::uint64_t z = value + 0x9e3779b97f4a7c15ULL;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

std::mt19937_64 RunGenerator(std::uint64_t seed, std::uint64_t run) {
  // Two rounds, so that the run number is mixed into an already mixed seed
  // and seed s, run r never meets seed s + 1, run r - 1 and the like.
  return std::mt19937_64(MixBits(MixBits(seed) ^ run));
}

double UniformDraw(std::mt19937_64& generator) {
  return static_cast<double>(generator() >> 11) * kTwoToMinus53;
}

double NormalDraw(std::mt19937_64& generator) {
  // u1 in (0, 1], so that its logarithm is finite.
  double u1 = static_cast<double>((generator() >> 11) + 1) * kTwoToMinus53;
  double u2 = UniformDraw(generator);
  return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * std::numbers::pi * u2);
}

}  // namespace corvant::server::montecarlo
