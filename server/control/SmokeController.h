#pragma once
// The smoke analysis's controller: the smoke check of one simulation
// profile, waited for, and its result records.

#include "server/control/ControllerBase.h"

namespace corvant::server {

class SmokeController : public ControllerBase<IQXSmokeController, SmokeEngine> {
 public:
  SmokeController(EngineServices services, std::unique_ptr<SmokeEngine> engine);

  int Run(const char* profileName, char* errorText, std::size_t errorTextSize, const char* derateFile) override;
  int GetResults(std::vector<CSmokeResultsData*>& list) override;
};

}  // namespace corvant::server
