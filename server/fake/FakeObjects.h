#pragma once
// The objects a fake server makes in the real server's place.

#include "server/fake/FakeServer.h"
#include "server/interface/IQXAlias.h"
#include "server/interface/IQXMdpHeader.h"
#include "server/interface/IQXServer.h"
#include "server/interface/IQXSimData.h"

namespace corvant::server::fake {

IQXServer* MakeFakeServer(FakeServer& server);
IQXMdpHeader* MakeFakeCurveFit(FakeServer& server);
IQXAlias* MakeFakeAlias(FakeServer& server);
IQXSimData* MakeFakeSimData(FakeServer& server);

// What every fake object does: record its calls and answer from the data.
class FakePart {
 public:
  explicit FakePart(FakeServer& server) : server_(server) {}

 protected:
  int Call(const std::string& name, std::vector<std::string> arguments = {}) {
    return server_.Record(name, std::move(arguments));
  }
  std::unique_lock<std::recursive_mutex> Lock() { return server_.Lock(); }
  FakeData& Data() { return server_.Data(); }
  FakeServer& Server() { return server_; }

 private:
  FakeServer& server_;
};

// The five controllers of one fake server.
IQXOptimizerController* MakeFakeOptimizer(FakeServer& server);
IQXSensitivityController* MakeFakeSensitivity(FakeServer& server);
IQXMonteCarloController* MakeFakeMonteCarlo(FakeServer& server);
IQXSmokeController* MakeFakeSmoke(FakeServer& server);
IQXPPlotController* MakeFakePPlot(FakeServer& server);

}  // namespace corvant::server::fake
