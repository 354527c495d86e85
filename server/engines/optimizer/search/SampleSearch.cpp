/*
 * Random sampling, a discrete neighbour walk and simulated annealing over the parameter box. Each
 * search sends its points to the SearchTarget in batches and reads back one Evaluation per point,
 * acting only on results that are ok. RandomSample seeds a generator from (seed, k) for each
 * sample, so RunRandom can resume at firstSample and still draw the same points. RunRandom keeps
 * every good result as a candidate and replays the cheapest at the end. RunDiscrete and
 * RunAnnealing keep a current point and cost and ask ContinueAfterIteration before building each
 * new batch.
 */
#include "server/engines/optimizer/search/SampleSearch.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace corvant::server::opt {

namespace {

// A generator of its own for every (seed, k): sample k does not depend on
// how many were drawn before it.
std::mt19937_64 GeneratorOf(std::uint64_t seed, std::uint64_t k) {
  // All four 32-bit halves of seed and k go into the seed sequence, so two samples whose k differ
  // only in the high bits still get different generators.
  std::seed_seq sequence{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32),
                         static_cast<std::uint32_t>(k), static_cast<std::uint32_t>(k >> 32)};
  return std::mt19937_64(sequence);
}

// A point with its cost, sorted at the end of RunRandom to choose the runs to replay.
struct Candidate {
  Point point;
  double cost;
};

}  // namespace

// A continuous parameter with steps <= 0 takes a uniform fraction through ValueAt, which on a
// logarithmic range is uniform in the logarithm. Any other parameter picks one of its Choices with
// equal chance: a table's values whatever steps is, or for example 0, 0.25, 0.5, 0.75, 1 for steps
// 4 on [0, 1].
Point RandomSample(const ParameterSpace& space, int steps, std::uint64_t seed, std::uint64_t k) {
  std::mt19937_64 generator = GeneratorOf(seed, k);
  Point point(space.Count());
  for (std::size_t i = 0; i < space.Count(); ++i) {
    if (!space.IsDiscrete(i) && steps <= 0) {
      point[i] = space.ValueAt(i, std::uniform_real_distribution<double>(0.0, 1.0)(generator));
      continue;
    }
    std::vector<double> choices = space.Choices(i, steps);
    // Choices is never empty here: a discrete parameter has a non-empty table, and a continuous
    // one gets at least min and max.
    point[i] = choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(generator)];
  }
  return point;
}

SearchEnd RunRandom(SearchTarget& target, const ParameterSpace& space, const Point& start,
                    const Evaluation& startEvaluation, const RandomSettings& settings, std::uint64_t& samplesDrawn) {
  samplesDrawn = 0;
  std::vector<Candidate> candidates;
  if (startEvaluation.ok) candidates.push_back({start, startEvaluation.cost});
  // Negative runs count as none, and a batch size of 0 as 1.
  const std::uint64_t runs = static_cast<std::uint64_t>(std::max(0, settings.runs));
  const std::uint64_t batchSize = std::max<std::uint64_t>(1, settings.batchSize);
  while (samplesDrawn < runs) {
    std::vector<Point> batch;
    // Sample indices continue across batches: with runs 10 and batchSize 8, the batches hold k =
    // 0..7 and then 8..9.
    for (std::uint64_t k = samplesDrawn; k < std::min(runs, samplesDrawn + batchSize); ++k) {
      batch.push_back(RandomSample(space, settings.steps, settings.seed, settings.firstSample + k));
    }
    std::vector<Evaluation> evaluations;
    bool going = target.Evaluate(batch, RunKind::Random, evaluations);
    for (std::size_t j = 0; j < evaluations.size(); ++j) {
      if (evaluations[j].ok) candidates.push_back({batch[j], evaluations[j].cost});
    }
    // Counts only the evaluations returned, which may be fewer than the batch when Evaluate
    // returns false, so a continued run starts after the last sample actually made.
    samplesDrawn += evaluations.size();
    // A stop ends the search before the replay, so only a finished run replays its best.
    if (!going || !target.ContinueAfterIteration()) return SearchEnd::Stopped;
  }
  // The stable sort keeps the nominal run ahead of a sample with an equal cost.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.cost < b.cost; });
  // A replayBest of 0 or less empties the list, and nothing is replayed.
  candidates.resize(std::min(candidates.size(), static_cast<std::size_t>(std::max(0, settings.replayBest))));
  if (!candidates.empty()) {
    std::vector<Point> replays;
    // Reversed so that the cheapest point is simulated last.
    for (auto candidate = candidates.rbegin(); candidate != candidates.rend(); ++candidate) {
      replays.push_back(candidate->point);
    }
    std::vector<Evaluation> evaluations;
    // Only the runs matter here; the replay evaluations are not read.
    if (!target.Evaluate(replays, RunKind::BestFit, evaluations)) return SearchEnd::Stopped;
  }
  return SearchEnd::RunsDone;
}

SearchEnd RunDiscrete(SearchTarget& target, const ParameterSpace& space, const Point& start,
                      const Evaluation& startEvaluation) {
  Point current = start;
  // Snap also clamps a parameter without a table into its range.
  for (std::size_t i = 0; i < space.Count(); ++i) current[i] = space.Snap(i, start[i]);
  Evaluation currentEvaluation = startEvaluation;
  // The nominal evaluation is reused unless snapping moved the point.
  if (current != start) {
    std::vector<Evaluation> evaluations;
    if (!target.Evaluate(std::span(&current, 1), RunKind::Optimization, evaluations)) return SearchEnd::Stopped;
    currentEvaluation = evaluations.at(0);
  }
  // Every move lowers the cost, so no point comes twice and the walk ends.
  for (;;) {
    if (currentEvaluation.ok && currentEvaluation.cost == 0) return SearchEnd::Complete;
    if (!target.ContinueAfterIteration()) return SearchEnd::Stopped;
    std::vector<Point> neighbours;
    for (std::size_t i = 0; i < space.Count(); ++i) {
      if (!space.IsDiscrete(i)) continue;
      const std::vector<double>& table = space.Range(i).table;
      // After the snap, current holds a table value, so this is its own position in the table.
      std::size_t at = space.NearestIndex(i, current[i]);
      for (std::size_t next : {at - 1, at + 1}) {
        if (next >= table.size()) continue;  // below 0 wraps to a huge index
        neighbours.push_back(current);
        neighbours.back()[i] = table[next];
      }
    }
    if (neighbours.empty()) return SearchEnd::Complete;
    std::vector<Evaluation> evaluations;
    if (!target.Evaluate(neighbours, RunKind::Optimization, evaluations)) return SearchEnd::Stopped;
    // evaluations.size() means no neighbour is better. The test is strictly less, so a tie does
    // not move the walk. A failed current run has an infinite cost, so any ok neighbour beats it.
    std::size_t best = evaluations.size();
    double bestCost = currentEvaluation.cost;
    for (std::size_t j = 0; j < evaluations.size(); ++j) {
      if (evaluations[j].ok && evaluations[j].cost < bestCost) {
        best = j;
        bestCost = evaluations[j].cost;
      }
    }
    if (best == evaluations.size()) return SearchEnd::Complete;
    current = neighbours[best];
    currentEvaluation = evaluations[best];
  }
}

SearchEnd RunAnnealing(SearchTarget& target, const ParameterSpace& space, const Point& start,
                       const Evaluation& startEvaluation, const AnnealingSettings& settings) {
  // One generator for the whole run, seeded from (seed, 0), so a seed repeats its run.
  std::mt19937_64 generator = GeneratorOf(settings.seed, 0);
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  std::normal_distribution<double> normal(0.0, 1.0);
  // For example, movesFactor 5 with 3 parameters gives 15 proposals per stage, and never fewer
  // than 1.
  const std::size_t moves = static_cast<std::size_t>(
      std::max(1.0, std::round(settings.movesFactor * static_cast<double>(space.Count()))));
  // A failed, zero or infinite nominal cost gives a starting temperature of 1.
  const double startTemperature =
      startEvaluation.ok && startEvaluation.cost > 0 && std::isfinite(startEvaluation.cost) ? startEvaluation.cost
                                                                                          : 1.0;
  // With the default factors 0.0005 and cooling 0.9, the stages run at 0.9^0 to 0.9^72 of the
  // start (0.9^72 is about 0.000507), which makes 73 stages.
  const double finalTemperature = settings.convergenceFactor * startTemperature;
  Point current = start;
  // If the nominal run failed this is infinite, so the first ok proposal has a rise of minus
  // infinity and is taken.
  double currentCost = startEvaluation.cost;
  double temperature = startTemperature;
  while (temperature > finalTemperature) {
    if (!target.ContinueAfterIteration()) return SearchEnd::Stopped;
    // The spread, as a fraction of each range, narrows with the temperature.
    const double spread = std::clamp(0.3 * std::sqrt(temperature / startTemperature), 1e-3, 0.5);
    // Every proposal starts from the point current holds at the start of the stage, even if
    // earlier proposals of the batch are accepted later.
    std::vector<Point> proposals(moves, current);
    for (Point& proposal : proposals) {
      for (std::size_t i = 0; i < space.Count(); ++i) {
        double fraction = space.Fraction(i, current[i]) + spread * normal(generator);
        // Reflected at the bounds, so that moves near a bound are not all cut to it.
        fraction = std::abs(fraction);
        // For example, 1.2 becomes 0.8 and -0.1 becomes 0.1; a fraction beyond 2 lands on 0.
        fraction = fraction > 1 ? std::max(0.0, 2 - fraction) : fraction;
        proposal[i] = space.Snap(i, space.ValueAt(i, fraction));
      }
    }
    std::vector<Evaluation> evaluations;
    if (!target.Evaluate(proposals, RunKind::Optimization, evaluations)) return SearchEnd::Stopped;
    for (std::size_t j = 0; j < evaluations.size(); ++j) {
      if (!evaluations[j].ok) continue;
      double rise = evaluations[j].cost - currentCost;
      // Metropolis rule: a fall is always taken, and a rise with chance exp(-rise / T); a rise of
      // 0.1 T is taken about 90 % of the time. The uniform draw happens only for rises, because of
      // the short-circuit.
      if (rise <= 0 || uniform(generator) < std::exp(-rise / temperature)) {
        current = proposals[j];
        currentCost = evaluations[j].cost;
      }
      // A cost of 0 has a rise of 0 or less, so that point has already been taken as current.
      if (evaluations[j].cost == 0) return SearchEnd::Complete;
    }
    temperature *= settings.cooling;
  }
  return SearchEnd::RunsDone;
}

}  // namespace corvant::server::opt
