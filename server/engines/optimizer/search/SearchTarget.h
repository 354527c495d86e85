#pragma once
// What the search engines work on: points of the parameter box, evaluated in
// batches into the residuals of the specifications. Every point evaluated is
// one run of the optimizer's history, of the kind the engine says.

#include <cstddef>
#include <limits>
#include <span>
#include <vector>

namespace corvant::server::opt {

// The values of the parameters that vary, in their own units.
using Point = std::vector<double>;

// Why a run was made; each kind has its progress code.
enum class RunKind {
  Nominal,      // 10610: the starting point
  Optimization, // 10601: a point a search moved to
  Trial,        // 10602: a step the least-squares engines try
  Sensitivity,  // 10603: a perturbed point for the finite-difference Jacobian
  BestFit,      // 10604: a best run simulated again
  Random,       // 10605: a random sample
};
int ProgressCodeOf(RunKind kind);

struct Evaluation {
  bool ok = false;
  // Weighted relative errors of the specifications, one each, in a fixed
  // order; their sum of squares is the cost the engines lower.
  std::vector<double> residuals;
  // The sum of squares; infinite for a failed run.
  double cost = std::numeric_limits<double>::infinity();
};

class SearchTarget {
 public:
  virtual ~SearchTarget() = default;
  // How many residuals every successful evaluation has.
  virtual std::size_t ResidualCount() const = 0;
  // Evaluates the points as one batch, each a run of the kind. False when the
  // analysis must end at once (the server goes away); the evaluations may
  // then be fewer than the points.
  virtual bool Evaluate(std::span<const Point> points, RunKind kind, std::vector<Evaluation>& evaluations) = 0;
  // Between iterations: false when the run is to end after the iteration
  // just done (a stop or a pause).
  virtual bool ContinueAfterIteration() = 0;
};

// How a search ended; each but Stopped has the status code that says it.
enum class SearchEnd {
  Complete,    // 10108: converged, or every specification met
  NoProgress,  // 10109: no step lowers the error any more
  RunLimit,    // 10110: the iteration or run limit was reached
  RunsDone,    // 10121: the runs asked for are done
  Stopped,     // a stop, a pause or the server's end; no code
};
int StatusCodeOf(SearchEnd end);

}  // namespace corvant::server::opt
