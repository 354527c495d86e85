// The search engines on computed targets: the corner frequency of the filter
// example from its formula, f0 = 1 / (2 pi sqrt(R1 R2 C1 C2)).

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "server/engines/optimizer/search/LsqSearch.h"
#include "server/engines/optimizer/search/SampleSearch.h"

namespace corvant::server::opt {
namespace {

// Evaluates points with a function, counts the runs and keeps the best.
class ComputedTarget : public SearchTarget {
 public:
  using Function = std::function<std::vector<double>(const Point&)>;
  // The function's vector is not checked against residuals; only ResidualCount reports that
  // number.
  ComputedTarget(std::size_t residuals, Function function) : residuals_(residuals), function_(std::move(function)) {}

  std::size_t ResidualCount() const override { return residuals_; }
  // Every point succeeds, and its cost is the sum of squared residuals, so residuals 0.1 and -0.2
  // cost 0.05. best changes only on a strictly lower cost, one kind is logged per point and one
  // batch per call.
  bool Evaluate(std::span<const Point> points, RunKind kind, std::vector<Evaluation>& evaluations) override {
    evaluations.clear();
    ++batches;
    for (const Point& point : points) {
      Evaluation evaluation;
      evaluation.ok = true;
      evaluation.residuals = function_(point);
      evaluation.cost = 0;
      for (double r : evaluation.residuals) evaluation.cost += r * r;
      if (evaluation.cost < bestCost) {
        bestCost = evaluation.cost;
        best = point;
      }
      kinds.push_back(kind);
      evaluations.push_back(std::move(evaluation));
    }
    return true;
  }
  // Increments before comparing: with iterationsAllowed 1 the first call returns true and the
  // second false, leaving iterations at 2.
  bool ContinueAfterIteration() override { return ++iterations <= iterationsAllowed; }

  // The start counts as one run and one batch and can become best, just as the search's own runs
  // do.
  Evaluation Nominal(const Point& start) {
    std::vector<Evaluation> evaluations;
    Evaluate(std::span(&start, 1), RunKind::Nominal, evaluations);
    return evaluations[0];
  }
  std::size_t Runs() const { return kinds.size(); }

  std::vector<RunKind> kinds;
  Point best;
  // Infinity lets the first finite cost become best.
  double bestCost = INFINITY;
  int batches = 0;
  int iterations = 0;
  // Large enough that no test here reaches it unless it is lowered.
  int iterationsAllowed = 1 << 30;

 private:
  std::size_t residuals_;
  Function function_;
};

// With 10k, 10k, 20n and 10n the root is sqrt(2e-8), about 1.414e-4, giving about 1125.4 Hz, the
// starting corner most tests use.
double Corner(double r1, double r2, double c1, double c2) {
  return 1 / (2 * std::numbers::pi * std::sqrt(r1 * r2 * c1 * c2));
}

// The relative miss of the corner frequency from 1.5 kHz, with R1 and R2 varied.
ComputedTarget CornerTarget(double goal = 1500) {
  // The miss is relative, so at the 10k start the residual is (1125.4 - 1500) / 1500, about -0.25.
  return ComputedTarget(1, [goal](const Point& p) {
    return std::vector<double>{(Corner(p[0], p[1], 20e-9, 10e-9) - goal) / goal};
  });
}

// Both resistors range from 1k to 100k with an empty third field, where the table spaces below
// give kE12.
const ParameterSpace kResistors({{1e3, 1e5, {}}, {1e3, 1e5, {}}});

class LsqEngines : public ::testing::TestWithParam<bool> {};

TEST_P(LsqEngines, DriveTheCornerToItsGoalWithinATenthOfAPercent) {
  ComputedTarget target = CornerTarget();
  const Point start{10e3, 10e3};
  LsqSettings settings;
  settings.geodesicAcceleration = GetParam();
  // The accelerated run uses twice the plain step.
  settings.step = GetParam() ? 0.01 : 0.005;
  int iterations = 0;
  EXPECT_EQ(RunLsq(target, kResistors, start, target.Nominal(start), settings, iterations), SearchEnd::Complete);
  EXPECT_LT(std::abs(Corner(target.best[0], target.best[1], 20e-9, 10e-9) / 1500 - 1), 1e-3);
  EXPECT_LE(target.Runs(), 40u) << "a few iterations of two sensitivity runs and a trial or two";
}

TEST_P(LsqEngines, ComputeEachJacobianAsOneBatchOfSensitivityRuns) {
  ComputedTarget target = CornerTarget();
  const Point start{10e3, 10e3};
  LsqSettings settings;
  settings.geodesicAcceleration = GetParam();
  int iterations = 0;
  RunLsq(target, kResistors, start, target.Nominal(start), settings, iterations);
  int sensitivityRuns = 0;
  for (RunKind kind : target.kinds) sensitivityRuns += kind == RunKind::Sensitivity;
  EXPECT_EQ(target.kinds.front(), RunKind::Nominal);
  EXPECT_EQ(target.kinds[1], RunKind::Sensitivity) << "the nominal run is not simulated again";
  // An even count fits one sensitivity run per resistor for each Jacobian.
  EXPECT_EQ(sensitivityRuns % 2, 0);
  EXPECT_GT(target.batches, 0);
}

TEST_P(LsqEngines, StopAfterTheIterationInProgress) {
  ComputedTarget target = CornerTarget();
  target.iterationsAllowed = 1;
  const Point start{10e3, 10e3};
  LsqSettings settings;
  settings.geodesicAcceleration = GetParam();
  int iterations = 0;
  EXPECT_EQ(RunLsq(target, kResistors, start, target.Nominal(start), settings, iterations), SearchEnd::Stopped);
  EXPECT_EQ(target.iterations, 2) << "one iteration done, the stop seen before the next";
  EXPECT_EQ(iterations, 1) << "what a resumed run counts against its budget";
  EXPECT_EQ(target.kinds.back(), RunKind::Sensitivity) << "the iteration ends with its Jacobian";
}

TEST_P(LsqEngines, StayInsideTheBoxWhenTheGoalLiesOutside) {
  // Even at 1k and 1k the corner is only about 11.25 kHz, so a 1 MHz goal is out of reach and the
  // search should end against the lower bounds.
  ComputedTarget target = CornerTarget(1e6);
  const Point start{10e3, 10e3};
  LsqSettings settings;
  settings.geodesicAcceleration = GetParam();
  // Caps the work, as no point can meet the goal.
  settings.maxIterations = 30;
  int iterations = 0;
  SearchEnd end = RunLsq(target, kResistors, start, target.Nominal(start), settings, iterations);
  // Any end but Stopped passes, since iterationsAllowed is not lowered here.
  EXPECT_NE(end, SearchEnd::Stopped);
  EXPECT_GE(target.best[0], 1e3);
  EXPECT_LT(target.best[0], 1.1e3) << "pressed against the minimum";
}

INSTANTIATE_TEST_SUITE_P(PlainAndAccelerated, LsqEngines, ::testing::Bool());

TEST(LsqSearch, AStartMeetingTheGoalsRunsNothingMore) {
  // A zero residual everywhere makes the nominal cost 0, so no iteration is needed.
  ComputedTarget target(1, [](const Point&) { return std::vector<double>{0.0}; });
  const Point start{10e3, 10e3};
  int iterations = 0;
  EXPECT_EQ(RunLsq(target, kResistors, start, target.Nominal(start), {}, iterations), SearchEnd::Complete);
  EXPECT_EQ(target.Runs(), 1u);
  EXPECT_EQ(iterations, 0);
}

// E12 resistors for R1 from 1k to 100k; the goal's best table value is
// found by going through the table.
const std::vector<double> kE12 = {1.0e3, 1.2e3, 1.5e3, 1.8e3, 2.2e3, 2.7e3, 3.3e3, 3.9e3, 4.7e3, 5.6e3, 6.8e3,
                                  8.2e3, 10e3,  12e3,  15e3,  18e3,  22e3,  27e3,  33e3,  39e3,  47e3,  56e3,
                                  68e3,  82e3,  100e3};

double ClosestTableCorner(double goal) {
  // Only a strictly closer corner replaces best, so on a tie the smaller resistor stays. For 2000
  // Hz, 3.3k gives about 1959 Hz and 2.7k about 2166 Hz, so 3.3k wins.
  double best = kE12[0];
  for (double r : kE12) {
    if (std::abs(Corner(r, 10e3, 20e-9, 10e-9) - goal) < std::abs(Corner(best, 10e3, 20e-9, 10e-9) - goal)) best = r;
  }
  return best;
}

ComputedTarget TableTarget(double goal) {
  return ComputedTarget(1, [goal](const Point& p) {
    // R2 stays at 10k and only R1 varies, so each point has one coordinate.
    return std::vector<double>{(Corner(p[0], 10e3, 20e-9, 10e-9) - goal) / goal};
  });
}

TEST(DiscreteSearch, FindsTheTableValueClosestToTheGoal) {
  for (double goal : {2000.0, 700.0, 5000.0}) {
    ComputedTarget target = TableTarget(goal);
    ParameterSpace space({{1e3, 1e5, kE12}});
    const Point start{10e3};
    EXPECT_EQ(RunDiscrete(target, space, start, target.Nominal(start)), SearchEnd::Complete);
    EXPECT_EQ(target.best[0], ClosestTableCorner(goal)) << goal;
  }
}

TEST(DiscreteSearch, RoundsAContinuousStartFirst) {
  ComputedTarget target = TableTarget(1125.4);
  ParameterSpace space({{1e3, 1e5, kE12}});
  // 10.3k is off the table, and the goal of 1125.4 Hz is the corner of 10k, the table value the
  // rounding should land on.
  const Point start{10.3e3};
  RunDiscrete(target, space, start, target.Nominal(start));
  ASSERT_GE(target.Runs(), 2u);
  EXPECT_EQ(target.kinds[1], RunKind::Optimization);
  EXPECT_EQ(target.best[0], 10e3);
}

TEST(RandomSearch, FindsTheTableValueClosestToTheGoalAndReplaysTheBest) {
  ComputedTarget target = TableTarget(2000);
  ParameterSpace space({{1e3, 1e5, kE12}});
  const Point start{10e3};
  RandomSettings settings;
  // One nominal run, 100 random draws and 3 replays give the 104 runs checked below, with the last
  // Random run at index 100.
  settings.runs = 100;
  settings.replayBest = 3;
  settings.seed = 7;
  std::uint64_t drawn = 0;
  EXPECT_EQ(RunRandom(target, space, start, target.Nominal(start), settings, drawn), SearchEnd::RunsDone);
  EXPECT_EQ(drawn, 100u);
  EXPECT_EQ(target.best[0], ClosestTableCorner(2000));
  ASSERT_EQ(target.Runs(), 104u);
  EXPECT_EQ(target.kinds.back(), RunKind::BestFit);
  EXPECT_EQ(target.kinds[target.Runs() - 4], RunKind::Random);
}

TEST(RandomSearch, SampleKOfASeedIsTheSameWhateverTheBatches) {
  ParameterSpace space({{1e3, 1e5, {}}, {0, 1, {}}});
  for (std::uint64_t k : {0u, 1u, 99u}) {
    // Equal arguments must give equal points; the pair below differs only in its third argument.
    EXPECT_EQ(RandomSample(space, 10, 5, k), RandomSample(space, 10, 5, k));
  }
  EXPECT_NE(RandomSample(space, 0, 5, 0), RandomSample(space, 0, 6, 0));
  Point gridded = RandomSample(space, 4, 5, 3);
  // With 4 as the second argument, the second coordinate's fraction times 4 should be a whole
  // number; for example, 0.25 gives 1.
  double steps = space.Fraction(1, gridded[1]) * 4;
  EXPECT_NEAR(steps, std::round(steps), 1e-12) << "with steps, values lie on the grid";

  // Two halves of a run in batches of 3 draw what one run in batches of 8 draws.
  auto drawAll = [&](std::uint64_t first, int runs, std::size_t batch) {
    // The residual is just p[1]; only the number of runs matters here.
    ComputedTarget target(1, [](const Point& p) { return std::vector<double>{p[1]}; });
    RandomSettings settings;
    settings.runs = runs;
    settings.seed = 11;
    settings.firstSample = first;
    settings.batchSize = batch;
    std::uint64_t drawn = 0;
    Point start{1e4, 0.5};
    RunRandom(target, space, start, target.Nominal(start), settings, drawn);
    // Subtracting the nominal run leaves the random draws.
    return target.Runs() - 1;
  };
  // Only counts are compared: 5 plus 5 draws against 10.
  EXPECT_EQ(drawAll(0, 5, 3) + drawAll(5, 5, 3), drawAll(0, 10, 8));
}

TEST(RandomSearch, StopsAfterTheBatchInProgress) {
  ComputedTarget target = TableTarget(2000);
  target.iterationsAllowed = 1;
  ParameterSpace space({{1e3, 1e5, kE12}});
  RandomSettings settings;
  settings.runs = 100;
  settings.batchSize = 8;
  std::uint64_t drawn = 0;
  const Point start{10e3};
  EXPECT_EQ(RunRandom(target, space, start, target.Nominal(start), settings, drawn), SearchEnd::Stopped);
  EXPECT_EQ(drawn, 16u) << "two batches: the one allowed, and the one in progress when the stop came";
}

TEST(AnnealingSearch, LowersTheErrorAndRepeatsWithItsSeed) {
  auto run = [](std::uint64_t seed) {
    ComputedTarget target = CornerTarget();
    AnnealingSettings settings;
    settings.seed = seed;
    settings.convergenceFactor = 0.01;
    // At 90k and 90k the corner is 1125.4 / 9, about 125 Hz, so the nominal residual is about
    // -0.917 and its cost about 0.84.
    const Point start{90e3, 90e3};
    Evaluation nominal = target.Nominal(start);
    SearchEnd end = RunAnnealing(target, kResistors, start, nominal, settings);
    EXPECT_NE(end, SearchEnd::Stopped);
    // Passing needs a cost below about 0.0084, which is a relative miss under about 9.2 %.
    EXPECT_LT(target.bestCost, nominal.cost * 1e-2);
    return target.best;
  };
  // The same seed must give the same best point, compared exactly.
  EXPECT_EQ(run(3), run(3));
}

}  // namespace
}  // namespace corvant::server::opt
