/*
 * Serves the optimizer's run history from the profile store. Reads pick a run by index, and writes
 * change only the next run's inputs, the last entry. Curve-fit and standard specifications are set
 * apart, each keeping the other kind, and ClearRuns drops a range of past runs together with the
 * matching points of every error curve.
 */
#include "server/control/OptimizerController.h"

#include <algorithm>

namespace corvant::server {

namespace {

// isCurveFit reports through its argument, which starts false.
bool IsCurveFit(const COptSpecification& specification) {
  bool curveFit = false;
  specification.isCurveFit(curveFit);
  return curveFit;
}

// The history entry of a run index: any index at or past the last entry is the next run.
const OptimizerRun* RunAt(const OptimizerSection& optimizer, int run) {
  // A negative index is refused; with three entries, runs 2, 7 and 100 all give runs[2], the next
  // run's inputs.
  if (run < 0) return nullptr;
  return &optimizer.runs[std::min<std::size_t>(static_cast<std::size_t>(run), optimizer.runs.size() - 1)];
}

}  // namespace

OptimizerController::OptimizerController(EngineServices services, std::unique_ptr<Engine> engine)
    : ControllerBase(Analysis::Optimizer, "Optimizer", services, std::move(engine), status::kNoOptimizerEngine) {}

int OptimizerController::GetSpecifications(std::vector<COptSpecification*>& list, int run, bool curveFit) {
  return WithProfile([&](ProfileStore::Access& profile) {
    const OptimizerRun* entry = RunAt(profile->optimizer, run);
    if (entry == nullptr) return status::kBadArguments;
    // The list is cleared first and then gets the stored objects themselves, only those of the
    // asked kind.
    list.clear();
    for (COptSpecification* specification : entry->specifications.Pointers()) {
      if (IsCurveFit(*specification) == curveFit) list.push_back(specification);
    }
    return status::kOk;
  });
}

int OptimizerController::GetParameters(std::vector<COptParameter*>& list, int run) {
  return WithProfile([&](ProfileStore::Access& profile) {
    const OptimizerRun* entry = RunAt(profile->optimizer, run);
    return entry == nullptr ? status::kBadArguments : Hand(entry->parameters, list);
  });
}

int OptimizerController::SetSpecifications(const std::vector<COptSpecification*>& list, bool curveFit) {
  auto copies = ObjectList<COptSpecification>::CopyOf(list);
  // The kind comes from the argument, whatever the caller's objects say.
  copies.ForEach([&](COptSpecification& specification) { specification.setIsCurveFit(curveFit); });
  return WithProfile([&](ProfileStore::Access& profile) {
    auto& specifications = profile->optimizer.NextRun().specifications;
    ObjectList<COptSpecification> merged;
    auto add = [&](const COptSpecification& specification) {
      merged.Add(std::make_unique<COptSpecification>(specification));
    };
    auto addOfKind = [&](bool kind) {
      specifications.ForEach([&](const COptSpecification& specification) {
        if (IsCurveFit(specification) == kind) add(specification);
      });
    };
    // Standard specifications go before the curve-fit ones.
    if (curveFit) addOfKind(false);
    // E.g. stored S1, C1 with a new curve-fit list C2 give S1, C2; a new standard list S2 gives
    // S2, C1.
    copies.ForEach(add);
    if (!curveFit) addOfKind(true);
    specifications.Replace(std::move(merged), profile.Bin(Analysis::Optimizer));
    return status::kOk;
  });
}

int OptimizerController::SetParameters(const std::vector<COptParameter*>& list) {
  auto copies = ObjectList<COptParameter>::CopyOf(list);
  return WithProfile([&](ProfileStore::Access& profile) {
    profile->optimizer.NextRun().parameters.Replace(std::move(copies), profile.Bin(Analysis::Optimizer));
    return status::kOk;
  });
}

int OptimizerController::GetErrorHistory(std::vector<COptErrors*>& list) {
  return WithProfile([&](ProfileStore::Access& profile) {
    // Unlike the other getters, these are new copies the caller deletes.
    list = NewCopies(profile->optimizer.errors);
    return status::kOk;
  });
}

void OptimizerController::SetProgressCallback(QXProgressCallback callback, void* context) {
  Runs().SetProgressCallback(callback, context);
}

int OptimizerController::CompleteMessageText(std::string& text) {
  Runs().CompleteMessageText(text);
  return status::kOk;
}

int OptimizerController::ClearRuns(int first, int last) {
  if (first < 0 || last < first) return status::kBadArguments;
  // Clearing is refused while a job is running or paused.
  if (Runs().HasJob()) return status::kAlreadyRunning;
  return WithProfile([&](ProfileStore::Access& profile) {
    OptimizerSection& optimizer = profile->optimizer;
    RetiredObjects& bin = profile.Bin(Analysis::Optimizer);
    // The next run's inputs, the last entry, always stay.
    std::size_t end = std::min<std::size_t>(static_cast<std::size_t>(last) + 1, optimizer.runs.size() - 1);
    std::size_t begin = std::min<std::size_t>(static_cast<std::size_t>(first), end);
    for (std::size_t r = begin; r < end; ++r) {
      // Their objects go into the optimizer's bin before the entries are erased.
      optimizer.runs[r].specifications.RetireAll(bin);
      optimizer.runs[r].parameters.RetireAll(bin);
    }
    optimizer.runs.erase(optimizer.runs.begin() + static_cast<std::ptrdiff_t>(begin),
                         optimizer.runs.begin() + static_cast<std::ptrdiff_t>(end));
    ObjectList<COptErrors> trimmed;
    optimizer.errors.ForEach([&](const COptErrors& curve) {
      std::vector<double> points;
      curve.errors(points);
      // Each curve keeps one point per run, so the same range is cut, clipped to the curve's
      // length; a curve with begin or fewer points stays whole.
      if (begin < points.size()) {
        points.erase(points.begin() + static_cast<std::ptrdiff_t>(begin),
                     points.begin() + static_cast<std::ptrdiff_t>(std::min(end, points.size())));
      }
      // The curve is copied and the copy trimmed, so no published object is changed.
      auto copy = std::make_unique<COptErrors>(curve);
      copy->setErrors(std::move(points));
      trimmed.Add(std::move(copy));
    });
    optimizer.errors.Replace(std::move(trimmed), bin);
    return status::kOk;
  });
}

}  // namespace corvant::server
