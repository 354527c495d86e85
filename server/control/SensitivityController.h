#pragma once
// The sensitivity analysis's controller: its specifications, parameters and
// results in the profile store, the design's parameters as defaults, and the
// sensitivity engine.

#include "server/control/ControllerBase.h"

namespace corvant::server {

class SensitivityController : public ControllerBase<IQXSensitivityController, Engine> {
 public:
  SensitivityController(EngineServices services, std::unique_ptr<Engine> engine);

  int GetSpecifications(std::vector<CSensSpecification*>& list) override;
  int GetParameters(std::vector<CSensParameter*>& list) override;
  int GetDefaultParameters(std::vector<CSensParameter*>& list) override;
  int GetResults(const std::string& profileName, const std::string& measurement,
                 std::vector<CSensParameter*>& list) override;
  int SetSpecifications(const std::vector<CSensSpecification*>& list) override;
  void SetProgressCallback(QXProgressCallback callback, void* context) override;
  int CompleteMessageText(std::string& text) override;
  int GetInvalidSpecifications(std::vector<CSensSpecification*>& list) override;
  unsigned long long GetChangeCount() override;
};

}  // namespace corvant::server
