#pragma once
// What a server is made of besides its own code: where designs come from,
// its engines, its simulator and the file-system steps its saves go
// through. createInterface uses DefaultServerOptions; tests build servers
// with fakes in any of these places.

#include <functional>
#include <memory>

#include "platform/win32/FileContents.h"
#include "server/control/Engine.h"
#include "server/control/EngineContext.h"
#include "server/designinfo/DesignSource.h"
#include "server/interface/IQXServer.h"

namespace corvant::server {

struct ServerOptions {
  std::shared_ptr<DesignSource> designs;
  // Makes the engines of a new server; empty for none.
  std::function<EngineSet()> engines;
  // Makes the simulator the first time an engine asks for it; empty for none.
  SimulatorProvider::Factory simulator;
  std::shared_ptr<platform::ReplaceSteps> fileSteps = std::make_shared<platform::ReplaceSteps>();
};

// The design source, engines and simulator of this build.
ServerOptions DefaultServerOptions();

std::unique_ptr<IQXServer> CreateServer(ServerOptions options);

}  // namespace corvant::server
