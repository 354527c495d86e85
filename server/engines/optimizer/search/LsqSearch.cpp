#include "server/engines/optimizer/search/LsqSearch.h"

#include <gsl/gsl_blas.h>
#include <gsl/gsl_errno.h>
#include <gsl/gsl_multifit_nlinear.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <mutex>

namespace corvant::server::opt {

namespace {

// GSL's default error handler aborts the process; every GSL status is looked at here instead.
void TurnOffGslAborts() {
  static std::once_flag once;
  std::call_once(once, [] { gsl_set_error_handler_off(); });
}

// The residual every component of a failed run gets: far above any real one,
// so that the step that led there is refused.
constexpr double kFailedResidual = 1e6;

class LeastSquaresProblem {
 public:
  LeastSquaresProblem(SearchTarget& target, const ParameterSpace& space, const LsqSettings& settings)
      : target_(target), space_(space), settings_(settings) {}

  // GSL wants at least as many residuals as parameters; the missing ones are 0.
  std::size_t Rows() const { return std::max(target_.ResidualCount(), space_.Count()); }

  Point ValuesOf(const gsl_vector* u) const {
    Point values(space_.Count());
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = space_.ValueOfUnbounded(i, gsl_vector_get(u, i));
    return values;
  }

  void Remember(const gsl_vector* u, const Evaluation& evaluation) {
    Known known{std::vector<double>(u->size), Residuals(evaluation)};
    for (std::size_t i = 0; i < u->size; ++i) known.u[i] = gsl_vector_get(u, i);
    known_.push_back(std::move(known));
    if (known_.size() > 4) known_.pop_front();
  }

  // The residuals at u: from a run made before, or from a new one.
  int F(const gsl_vector* u, gsl_vector* f, RunKind kind) {
    if (const std::vector<double>* residuals = Lookup(u)) {
      Copy(*residuals, f);
      return GSL_SUCCESS;
    }
    Point point = ValuesOf(u);
    std::vector<Evaluation> evaluations;
    if (!target_.Evaluate(std::span(&point, 1), kind, evaluations) || evaluations.empty()) return GSL_EBADFUNC;
    Remember(u, evaluations[0]);
    Copy(known_.back().residuals, f);
    return GSL_SUCCESS;
  }

  // The Jacobian at u by forward differences, every column's run in one batch.
  int Df(const gsl_vector* u, gsl_matrix* jacobian) {
    std::vector<double> base(Rows());
    gsl_vector_view baseView = gsl_vector_view_array(base.data(), base.size());
    int status = F(u, &baseView.vector, RunKind::Trial);
    if (status != GSL_SUCCESS) return status;
    const double h = 4 * settings_.step;
    std::vector<Point> points;
    for (std::size_t j = 0; j < space_.Count(); ++j) {
      Point point = ValuesOf(u);
      point[j] = space_.ValueOfUnbounded(j, gsl_vector_get(u, j) + h);
      points.push_back(std::move(point));
    }
    std::vector<Evaluation> evaluations;
    if (!target_.Evaluate(points, RunKind::Sensitivity, evaluations) || evaluations.size() != points.size()) {
      return GSL_EBADFUNC;
    }
    for (std::size_t j = 0; j < points.size(); ++j) {
      // A failed run tells nothing of its parameter's effect: its column stays 0.
      std::vector<double> moved = evaluations[j].ok ? Residuals(evaluations[j]) : base;
      for (std::size_t i = 0; i < base.size(); ++i) gsl_matrix_set(jacobian, i, j, (moved[i] - base[i]) / h);
    }
    return GSL_SUCCESS;
  }

  // The second derivative of the residuals along v, for the geodesic
  // acceleration, by central differences: the two runs x + t v and x - t v,
  // with t moving no coordinate by more than the Jacobian's step, as one batch.
  // (GSL's own estimate takes it from the Jacobian, which forward differences
  // of simulations do not give precisely enough.)
  int Fvv(const gsl_vector* u, const gsl_vector* v, gsl_vector* fvv) {
    std::vector<double> base(Rows());
    gsl_vector_view baseView = gsl_vector_view_array(base.data(), base.size());
    int status = F(u, &baseView.vector, RunKind::Trial);
    if (status != GSL_SUCCESS) return status;
    const double largest = std::abs(gsl_vector_get(v, gsl_blas_idamax(v)));
    if (largest == 0) {
      gsl_vector_set_zero(fvv);
      return GSL_SUCCESS;
    }
    const double t = 4 * settings_.step / largest;
    std::vector<Point> points;
    for (double sign : {1.0, -1.0}) {
      Point point(space_.Count());
      for (std::size_t i = 0; i < point.size(); ++i) {
        point[i] = space_.ValueOfUnbounded(i, gsl_vector_get(u, i) + sign * t * gsl_vector_get(v, i));
      }
      points.push_back(std::move(point));
    }
    std::vector<Evaluation> evaluations;
    if (!target_.Evaluate(points, RunKind::Sensitivity, evaluations) || evaluations.size() != points.size()) {
      return GSL_EBADFUNC;
    }
    if (!evaluations[0].ok || !evaluations[1].ok) {
      // Without the curvature the step goes on as plain Levenberg-Marquardt.
      gsl_vector_set_zero(fvv);
      return GSL_SUCCESS;
    }
    std::vector<double> ahead = Residuals(evaluations[0]);
    std::vector<double> behind = Residuals(evaluations[1]);
    for (std::size_t i = 0; i < base.size(); ++i) {
      gsl_vector_set(fvv, i, (ahead[i] - 2 * base[i] + behind[i]) / (t * t));
    }
    return GSL_SUCCESS;
  }

  double Cost(const gsl_vector* f) const {
    double cost = 0;
    gsl_blas_ddot(f, f, &cost);
    return cost;
  }

 private:
  struct Known {
    std::vector<double> u;
    std::vector<double> residuals;
  };

  std::vector<double> Residuals(const Evaluation& evaluation) const {
    std::vector<double> residuals(Rows(), 0.0);
    if (!evaluation.ok) {
      std::fill(residuals.begin(), residuals.begin() + static_cast<std::ptrdiff_t>(target_.ResidualCount()),
                kFailedResidual);
      return residuals;
    }
    std::copy_n(evaluation.residuals.begin(), std::min(evaluation.residuals.size(), residuals.size()),
                residuals.begin());
    return residuals;
  }

  const std::vector<double>* Lookup(const gsl_vector* u) const {
    for (const Known& known : known_) {
      bool same = known.u.size() == u->size;
      for (std::size_t i = 0; same && i < u->size; ++i) same = known.u[i] == gsl_vector_get(u, i);
      if (same) return &known.residuals;
    }
    return nullptr;
  }

  static void Copy(const std::vector<double>& values, gsl_vector* f) {
    for (std::size_t i = 0; i < values.size(); ++i) gsl_vector_set(f, i, values[i]);
  }

  SearchTarget& target_;
  const ParameterSpace& space_;
  const LsqSettings& settings_;
  std::deque<Known> known_;
};

int CallF(const gsl_vector* u, void* problem, gsl_vector* f) {
  return static_cast<LeastSquaresProblem*>(problem)->F(u, f, RunKind::Trial);
}

int CallDf(const gsl_vector* u, void* problem, gsl_matrix* jacobian) {
  return static_cast<LeastSquaresProblem*>(problem)->Df(u, jacobian);
}

int CallFvv(const gsl_vector* u, const gsl_vector* v, void* problem, gsl_vector* fvv) {
  return static_cast<LeastSquaresProblem*>(problem)->Fvv(u, v, fvv);
}

struct WorkspaceDeleter {
  void operator()(gsl_multifit_nlinear_workspace* workspace) const { gsl_multifit_nlinear_free(workspace); }
};
struct VectorDeleter {
  void operator()(gsl_vector* vector) const { gsl_vector_free(vector); }
};

}  // namespace

SearchEnd RunLsq(SearchTarget& target, const ParameterSpace& space, const Point& start,
                 const Evaluation& startEvaluation, const LsqSettings& settings, int& iterations) {
  iterations = 0;
  TurnOffGslAborts();
  if (startEvaluation.ok && startEvaluation.cost <= settings.costTolerance) return SearchEnd::Complete;
  LeastSquaresProblem problem(target, space, settings);
  const std::size_t parameters = space.Count();
  std::unique_ptr<gsl_vector, VectorDeleter> u(gsl_vector_alloc(parameters));
  for (std::size_t i = 0; i < parameters; ++i) gsl_vector_set(u.get(), i, space.UnboundedOf(i, start[i]));
  // The nominal run was made at the start as given; the search starts from
  // its unbounded image, which differs only when the start lies on a bound.
  bool startMoved = false;
  for (std::size_t i = 0; i < parameters; ++i) {
    startMoved = startMoved || space.ValueOfUnbounded(i, gsl_vector_get(u.get(), i)) != start[i];
  }
  if (!startMoved) problem.Remember(u.get(), startEvaluation);

  gsl_multifit_nlinear_fdf fdf{};
  fdf.f = CallF;
  fdf.df = CallDf;
  fdf.fvv = settings.geodesicAcceleration ? CallFvv : nullptr;
  fdf.n = problem.Rows();
  fdf.p = parameters;
  fdf.params = &problem;

  gsl_multifit_nlinear_parameters parametersOfGsl = gsl_multifit_nlinear_default_parameters();
  parametersOfGsl.trs =
      settings.geodesicAcceleration ? gsl_multifit_nlinear_trs_lmaccel : gsl_multifit_nlinear_trs_lm;
  parametersOfGsl.avmax = settings.accelerationRatio;
  std::unique_ptr<gsl_multifit_nlinear_workspace, WorkspaceDeleter> workspace(
      gsl_multifit_nlinear_alloc(gsl_multifit_nlinear_trust, &parametersOfGsl, fdf.n, fdf.p));
  if (!workspace) return SearchEnd::NoProgress;
  if (gsl_multifit_nlinear_init(u.get(), &fdf, workspace.get()) != GSL_SUCCESS) return SearchEnd::Stopped;

  for (; iterations < settings.maxIterations; ++iterations) {
    if (!target.ContinueAfterIteration()) return SearchEnd::Stopped;
    int status = gsl_multifit_nlinear_iterate(workspace.get());
    if (status == GSL_ENOPROG) return SearchEnd::NoProgress;
    if (status != GSL_SUCCESS) return SearchEnd::Stopped;
    if (problem.Cost(gsl_multifit_nlinear_residual(workspace.get())) <= settings.costTolerance) {
      return SearchEnd::Complete;
    }
    int info = 0;
    if (gsl_multifit_nlinear_test(settings.stepTolerance, settings.gradientTolerance, settings.costChangeTolerance,
                                  &info, workspace.get()) == GSL_SUCCESS) {
      return SearchEnd::Complete;
    }
  }
  return SearchEnd::RunLimit;
}

}  // namespace corvant::server::opt
