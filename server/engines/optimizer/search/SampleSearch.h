#pragma once
// The searches that try points rather than follow slopes: Random samples
// the box, Discrete walks the table values, Simulated Annealing wanders with
// a falling temperature. Each gets the start point and the evaluation of its
// nominal run, made by the caller.

#include <cstdint>

#include "server/engines/optimizer/search/SearchTarget.h"
#include "server/engines/optimizer/space/ParameterSpace.h"

namespace corvant::server::opt {

struct RandomSettings {
  // Values per parameter: steps + 1 evenly spaced over the range (on its
  // scale); 0 for any value of the range. A parameter with a table takes
  // its table's values.
  int steps = 10;
  int runs = 10;
  // The best this many runs (the nominal run among the candidates) are
  // simulated again at the end, the best last.
  int replayBest = 0;
  std::uint64_t seed = 0;
  // Sample k of a seed is the same whatever the batches: a continued run
  // starts at the first sample not drawn before.
  std::uint64_t firstSample = 0;
  std::size_t batchSize = 8;
};

// Ends with RunsDone, or Stopped; `samplesDrawn` counts the samples
// evaluated, from firstSample on.
SearchEnd RunRandom(SearchTarget& target, const ParameterSpace& space, const Point& start,
                    const Evaluation& startEvaluation, const RandomSettings& settings, std::uint64_t& samplesDrawn);

// The point of random sample k of a seed.
Point RandomSample(const ParameterSpace& space, int steps, std::uint64_t seed, std::uint64_t k);

// Rounds every parameter with a table to its nearest table value, then moves
// one table step at a time: each iteration tries every parameter one value
// down and one value up, as one batch, and moves to the best of them while
// that lowers the cost. Ends Complete at a point no neighbour improves.
SearchEnd RunDiscrete(SearchTarget& target, const ParameterSpace& space, const Point& start,
                      const Evaluation& startEvaluation);

struct AnnealingSettings {
  // Moves per temperature: this times the number of parameters.
  double movesFactor = 5;
  // The search ends when the temperature has fallen to this fraction of the
  // starting temperature.
  double convergenceFactor = 0.0005;
  // The temperature of each stage is this times the last one's.
  double cooling = 0.9;
  std::uint64_t seed = 0;
};

// Every stage proposes its moves around the point it starts from, with a
// spread that narrows as the temperature falls, and evaluates them as one
// batch; then the moves are taken in order by the Metropolis rule against
// the point reached so far. The starting temperature is the nominal cost.
// Ends Complete when a run meets every specification (cost 0), RunsDone
// when the temperature has fallen far enough.
SearchEnd RunAnnealing(SearchTarget& target, const ParameterSpace& space, const Point& start,
                       const Evaluation& startEvaluation, const AnnealingSettings& settings);

}  // namespace corvant::server::opt
