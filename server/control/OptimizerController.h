#pragma once
// The optimizer's controller: the run history in the profile store (run r
// is the store's runs[r], the last entry the next run's inputs), the error
// curves, and the optimizer engine.

#include "server/control/ControllerBase.h"

namespace corvant::server {

class OptimizerController : public ControllerBase<IQXOptimizerController, Engine> {
 public:
  OptimizerController(EngineServices services, std::unique_ptr<Engine> engine);

  // The optimizer pauses by ending its run after the iteration in progress,
  // so that the history holds what the pause reached; the next start goes
  // on with the runs the paused one had left.
  int Pause() override { return Runs().EndForPause(); }

  int GetSpecifications(std::vector<COptSpecification*>& list, int run, bool curveFit) override;
  int GetParameters(std::vector<COptParameter*>& list, int run) override;
  int SetSpecifications(const std::vector<COptSpecification*>& list, bool curveFit) override;
  int SetParameters(const std::vector<COptParameter*>& list) override;
  int GetErrorHistory(std::vector<COptErrors*>& list) override;
  void SetProgressCallback(QXProgressCallback callback, void* context) override;
  int CompleteMessageText(std::string& text) override;
  int ClearRuns(int first, int last) override;
};

}  // namespace corvant::server
