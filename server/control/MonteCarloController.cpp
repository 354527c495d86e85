/*
 * Forwards the Monte Carlo calls. Specification reads and replacements go straight to the profile
 * store under its lock. Evaluate runs the engine as a job on the controller's thread. Callbacks
 * and message text go to the run control.
 */
#include "server/control/MonteCarloController.h"

namespace corvant::server {

MonteCarloController::MonteCarloController(EngineServices services, std::unique_ptr<MonteCarloEngine> engine)
    : ControllerBase(Analysis::MonteCarlo, "Monte Carlo", services, std::move(engine), status::kNoMonteCarloEngine) {}

int MonteCarloController::GetSpecifications(std::vector<CMonteSpecification*>& list) {
  return WithProfile([&](ProfileStore::Access& profile) { return Hand(profile->monteCarlo.specifications, list); });
}

int MonteCarloController::CompleteMessageText(std::string& text) {
  Runs().CompleteMessageText(text);
  return status::kOk;
}

int MonteCarloController::SetSpecifications(const std::vector<CMonteSpecification*>& list) {
  // The copies are made before the profile lock is taken, and the replaced objects go into the
  // Monte Carlo bin, which the next Start releases through ReleaseRetired.
  auto copies = ObjectList<CMonteSpecification>::CopyOf(list);
  return WithProfile([&](ProfileStore::Access& profile) {
    profile->monteCarlo.specifications.Replace(std::move(copies), profile.Bin(Analysis::MonteCarlo));
    return status::kOk;
  });
}

int MonteCarloController::Evaluate(const std::string& profileName, const std::string& measurement) {
  return RunEngineJob([&](MonteCarloEngine& engine, EngineContext& context) {
    return engine.Evaluate(context, profileName, measurement);
  });
}

void MonteCarloController::SetProgressCallback(QXProgressCallback callback, void* context) {
  Runs().SetProgressCallback(callback, context);
}

}  // namespace corvant::server
