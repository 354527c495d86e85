#pragma once
// The Monte Carlo analysis's controller: its measurements with their run
// values in the profile store, and the Monte Carlo engine, which also
// evaluates a new measurement over the stored runs.

#include "server/control/ControllerBase.h"

namespace corvant::server {

class MonteCarloController : public ControllerBase<IQXMonteCarloController, MonteCarloEngine> {
 public:
  MonteCarloController(EngineServices services, std::unique_ptr<MonteCarloEngine> engine);

  int GetSpecifications(std::vector<CMonteSpecification*>& list) override;
  int CompleteMessageText(std::string& text) override;
  int SetSpecifications(const std::vector<CMonteSpecification*>& list) override;
  int Evaluate(const std::string& profileName, const std::string& measurement) override;
  void SetProgressCallback(QXProgressCallback callback, void* context) override;
};

}  // namespace corvant::server
