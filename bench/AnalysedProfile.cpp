/*
 * Writes a small profile that names the example filter's design and turns sensitivity on, then
 * opens it in a server of its own. It gives the server the requested number of enabled
 * specifications, runs the analysis to its end and writes the profile with its results back to the
 * same path. Any step that returns nonzero makes the function return false.
 */
#include "bench/AnalysedProfile.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "bench/FilterMonteCarlo.h"
#include "server/core/ServerOptions.h"
#include "server/datamodel/SensitivityData.h"
#include "server/interface/IQXServer.h"

namespace corvant::bench {

bool WriteAnalysedProfile(const std::string& path, std::size_t measurements) {
  using namespace corvant::server;
  const std::filesystem::path design = FilterFolder() / "sallen_key.cir";
  std::ofstream(path) << "{\"format\": 2, \"design\": \"" << design.string()
                      << "\", \"sensitivity\": {\"settings\": {\"sensVar\": \"1\"}}}";
  std::unique_ptr<IQXServer> server = CreateServer(DefaultServerOptions());
  IQXSensitivityController& controller = *server->GetSensitivityController();
  AnalysisEnd end;
  controller.SetProgressCallback(&AnalysisEnd::OnProgress, &end);
  // Sized once before any address is taken, so the pointers pushed into list stay valid while the
  // server uses them.
  std::vector<CSensSpecification> specifications(measurements);
  std::vector<CSensSpecification*> list;
  for (std::size_t i = 0; i < measurements; ++i) {
    specifications[i].setState(true);
    specifications[i].setProfileName("response.sim");
    specifications[i].setName(("Max(V(out))+" + std::to_string(i)).c_str());
    list.push_back(&specifications[i]);
  }
  if (server->OpenProfileFile(path) != 0 || controller.SetSpecifications(list) != 0) return false;
  end.Reset();
  if (controller.Start(1, 0) != 0) return false;
  end.Wait();
  return server->WriteProfile(path.c_str()) == 0;
}

}  // namespace corvant::bench
