// How fast the sensitivity window fills: 200 parameters and 50 measurements,
// each with the results of every parameter, on the scripted fake server.
// The goal: both panes filled (the records refreshed from the server, the
// specifications listed, the first one's results shown with their bars and
// sorted) in under 0.2 s. A reload after a run is measured on its own.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/document/CorvantDoc.h"
#include "app/status/ManagerMessages.h"
#include "bench/SensitivityPanes.h"
#include "server/fake/FakeServer.h"

namespace {

constexpr int kParameters = 200;
constexpr int kMeasurements = 50;

// The fake server's design: its parameters, measurements and results.
void FillServer(corvant::server::fake::FakeServer& server) {
  auto lock = server.Lock();
  corvant::server::SensitivitySection& section = server.Data().profile.sensitivity;
  auto profile = std::make_unique<CProfileData>();
  profile->setName("tran");
  profile->setProfileName("tran.sim");
  profile->setKind(0);
  server.Data().simulationProfiles.Add(std::move(profile));
  for (int p = 0; p < kParameters; ++p) {
    auto parameter = std::make_unique<CSensParameter>();
    parameter->setRefDes(("R" + std::to_string(p)).c_str());
    parameter->setParamName("r");
    parameter->setParamVal("10k");
    section.parameters.Add(std::move(parameter));
  }
  for (int m = 0; m < kMeasurements; ++m) {
    const std::string name = "Max(V(n" + std::to_string(m) + "))";
    auto specification = std::make_unique<CSensSpecification>();
    specification->setState(true);
    specification->setProfileName("tran.sim");
    specification->setName(name.c_str());
    specification->setNominal("1.5");
    section.specifications.Add(std::move(specification));
    corvant::server::SensitivityResult& result = section.results.Add();
    result.profileName = "tran.sim";
    result.name = name;
    for (int p = 0; p < kParameters; ++p) {
      auto parameter = std::make_unique<CSensParameter>();
      parameter->setRefDes(("R" + std::to_string(p)).c_str());
      parameter->setParamName("r");
      const std::string share = std::to_string((p * 37 % kParameters) / static_cast<double>(kParameters));
      for (auto setter : {&CSensParameter::setAbsSens, &CSensParameter::setRelSens,
                          &CSensParameter::setAbsSensLinearBar, &CSensParameter::setAbsSensLogBar,
                          &CSensParameter::setRelSensLinearBar, &CSensParameter::setRelSensLogBar})
        (parameter.get()->*setter)(share.c_str());
      parameter->setMin("1.4");
      parameter->setMax("1.6");
      result.parameters.Add(std::move(parameter));
    }
  }
}

// The window's panes on a document of their own.
struct Window {
  // The window owns its document: its last view going must not delete it.
  Window() { document.m_bAutoDelete = FALSE; }
  CCorvantDoc document;
  corvant::bench::SensitivityPanes panes{document};
};

void BM_SensitivityWindowFill(benchmark::State& state) {
  corvant::server::fake::FakeServer server;
  FillServer(server);
  server.Install();
  for (auto _ : state) {
    auto window = std::make_unique<Window>();
    window->panes.specifications->OnInitialUpdate();
    window->panes.parameters->OnInitialUpdate();
    benchmark::DoNotOptimize(window->panes.parameters->GetSelection());
    state.PauseTiming();  // closing the window is not filling it
    window.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SensitivityWindowFill)->Unit(benchmark::kMillisecond);

void BM_SensitivityWindowReloadAfterRun(benchmark::State& state) {
  corvant::server::fake::FakeServer server;
  FillServer(server);
  server.Install();
  Window window;
  window.panes.specifications->OnInitialUpdate();
  window.panes.parameters->OnInitialUpdate();
  for (auto _ : state) window.document.UpdateAllViewsHint(HintSensitivityComplete);
}
BENCHMARK(BM_SensitivityWindowReloadAfterRun)->Unit(benchmark::kMillisecond);

}  // namespace
