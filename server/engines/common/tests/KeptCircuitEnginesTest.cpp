// Every engine's runs give the same results whether the workers keep a
// deck's circuit loaded and set each run's values in it, or load each run's
// deck afresh: on both examples and on a design whose values come from
// .param lines (a tolerance and a sweep on the parameter itself). Smoke makes
// one run of the nominal deck, with nothing to set, so it has no second way.
//
// "The same" is to within what ngspice's two readers of a number (the
// netlist's, and the control language's that "alter" uses) may make of the
// last bit of a value, and a nonlinear operating point found from the last
// run's solution rather than from zero, within the solver's tolerance: a
// few parts in 1e10 of a measured value at most, amplified a hundredfold in
// a sensitivity, which divides by a 1 % step.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>

#include "platform/testing/Examples.h"
#include "platform/testing/Sandbox.h"
#include "server/control/tests/CallbackRecorder.h"
#include "server/core/ServerOptions.h"
#include "server/engines/common/tests/EngineServer.h"
#include "server/engines/optimizer/tests/OptimizerServer.h"
#include "server/sim/SimulatorPool.h"

namespace corvant::server {
namespace {

namespace fs = std::filesystem;
using testing::CallbackRecorder;

struct DesignCase {
  const char* name;
  fs::path netlist;
  std::vector<std::pair<const char*, const char*>> measurements;  // profile, expression
  const char* sweptParameter;                                     // a .param of the design
  const char* sweepPoints;
  std::vector<std::array<const char*, 4>> optimized;  // part, value, min, max
};

fs::path Example(const char* folder, const char* netlist) {
  return corvant::testing::ExampleFolder(folder) / netlist;
}

// The filter with both resistors and both capacitors set by parameters that
// carry the tolerances: each part's line, its properties comment and all,
// gives way to one without.
fs::path ParameterFilter(const corvant::testing::TempDir& folder) {
  std::string netlist = corvant::testing::ReadFile(Example("sallen_key", "sallen_key.cir"));
  for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
           {"R1 in a 10k ", "R1 in a {rval}"},
           {"R2 a b 10k ", "R2 a b {rval}"},
           {"C1 a out 20n ", "C1 a out {2*cval}"},
           {"C2 b 0 10n ", "C2 b 0 {cval}"}}) {
    std::size_t at = netlist.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) netlist.replace(at, netlist.find('\n', at) - at, to);
  }
  netlist.insert(netlist.find('\n') + 1, ".param rval=10k ;@ tol=2% min=1k max=100k\n.param cval=10n ;@ tol=5%\n");
  for (const char* file : {"response.sim", "response.vtl", "step.sim", "step.vtl"}) {
    folder.WriteFile(std::string("filter/") + file, corvant::testing::ReadFile(Example("sallen_key", file)));
  }
  return folder.WriteFile("filter/filter.cir", netlist);
}

// A pool whose workers keep circuits, or one whose workers load every deck.
std::shared_ptr<ISimulator> Pool(bool keep) {
  SimulatorPoolOptions options;
  options.workers = 2;
  options.keepCircuits = keep;
  return std::make_shared<SimulatorPool>(options);
}

std::unique_ptr<IQXServer> Server(const std::string& profile, bool keep) {
  ServerOptions options = DefaultServerOptions();
  options.simulator = [simulator = Pool(keep)] { return simulator; };
  auto server = CreateServer(std::move(options));
  EXPECT_EQ(server->OpenProfileFile(profile), 0);
  return server;
}

class KeptCircuitEngines : public ::testing::TestWithParam<int> {
 protected:
  const DesignCase& Case() {
    static const corvant::testing::TempDir folder;
    static const DesignCase cases[] = {
        {"filter",
         Example("sallen_key", "sallen_key.cir"),
         {{"response.sim", "HighCutoff(V(out),3)"}, {"step.sim", "Overshoot(V(out))"}},
         "vstep",
         "0.5,1,2",
         {{"R1", "10k", "1k", "100k"}, {"R2", "10k", "1k", "100k"}}},
        {"amplifier",
         Example("ce_amplifier", "ce_amplifier.cir"),
         {{"gain.sim", "GainAt(V(out),1k)"}, {"sine.sim", "Max_XRange(V(out),3m,5m)"}},
         "rload",
         "1k,10k,100k",
         {{"RC", "4.7k", "1k", "10k"}, {"RE", "1k", "220", "4.7k"}}},
        {"parameters",
         ParameterFilter(folder),
         {{"response.sim", "HighCutoff(V(out),3)"}, {"step.sim", "Risetime(V(out))"}},
         "rval",
         "5k,10k,20k",
         {{"PARAM", "10k", "1k", "100k"}}},
    };
    return cases[GetParam()];
  }

  std::string Profile(const char* name) {
    return folder_.WriteFile(std::string(name) + ".qxp",
                             "{\"format\": 1, \"design\": \"" + Case().netlist.string() + "\"}")
        .string();
  }

  corvant::testing::TempDir folder_;
};

// The design's measurements as the analysis's specifications.
template <class Specification>
std::vector<Specification*> Measured(const DesignCase& design, std::vector<Specification>& owned) {
  owned.resize(design.measurements.size());
  std::vector<Specification*> list;
  for (std::size_t i = 0; i < owned.size(); ++i) {
    owned[i].setProfileName(design.measurements[i].first);
    owned[i].setName(design.measurements[i].second);
    list.push_back(&owned[i]);
  }
  return list;
}

std::vector<std::vector<double>> MonteCarlo(const std::string& profile, const DesignCase& design, bool keep) {
  auto server = Server(profile, keep);
  CMonteSettings settings;
  settings.setNumOfRuns("6");
  settings.setSeed("3");
  EXPECT_EQ(server->SetMonteCarloSettings(&settings), 0);
  server->SetSaveMode(2, 1);
  std::vector<CMonteSpecification> owned;
  std::vector<CMonteSpecification*> list = Measured(design, owned);
  for (CMonteSpecification* specification : list) specification->setState(true);
  IQXMonteCarloController& controller = *server->GetMonteCarloController();
  EXPECT_EQ(controller.SetSpecifications(list), 0);
  CallbackRecorder recorder;
  EXPECT_TRUE(testing::EngineServer::RunToEnd(controller, recorder));
  std::vector<CMonteSpecification*> results;
  EXPECT_EQ(controller.GetSpecifications(results), 0);
  std::vector<std::vector<double>> values;
  for (CMonteSpecification* result : results) {
    values.emplace_back();
    result->getResults(values.back());
    EXPECT_EQ(values.back().size(), 6u) << ::testing::PrintToString(recorder.texts);
  }
  return values;
}

std::map<std::string, std::string> Sensitivity(const std::string& profile, const DesignCase& design, bool keep) {
  auto server = Server(profile, keep);
  CSensSettings settings;
  settings.setSensVar("1");
  EXPECT_EQ(server->SetSensitivitySettings(&settings), 0);
  std::vector<CSensSpecification> owned;
  std::vector<CSensSpecification*> list = Measured(design, owned);
  for (CSensSpecification* specification : list) specification->setState(true);
  IQXSensitivityController& controller = *server->GetSensitivityController();
  EXPECT_EQ(controller.SetSpecifications(list), 0);
  CallbackRecorder recorder;
  EXPECT_TRUE(testing::EngineServer::RunToEnd(controller, recorder));
  std::map<std::string, std::string> sensitivities;
  for (const auto& [profileName, measurement] : design.measurements) {
    std::vector<CSensParameter*> parameters;
    EXPECT_EQ(controller.GetResults(profileName, measurement, parameters), 0);
    for (const CSensParameter* parameter : parameters) {
      std::string refDes, name, text;
      parameter->refDes(refDes);
      parameter->paramName(name);
      parameter->relSens(text);
      sensitivities[std::string(measurement) + " " + refDes + "." + name] = text;
    }
  }
  EXPECT_FALSE(sensitivities.empty()) << ::testing::PrintToString(recorder.texts);
  return sensitivities;
}

std::vector<std::vector<double>> Sweep(const std::string& profile, const DesignCase& design, bool keep) {
  auto server = Server(profile, keep);
  IQXPPlotController& controller = *server->GetPPlotController();
  CPplotParameter swept;
  swept.setRefDes("param");
  swept.setParamName(design.sweptParameter);
  swept.setSweepVariable("outer");
  swept.setSweepType(0);
  swept.setPoints(design.sweepPoints);
  EXPECT_EQ(controller.SetParameters({&swept}), 0);
  std::vector<CPplotSpecification> owned;
  std::vector<CPplotSpecification*> list = Measured(design, owned);
  EXPECT_EQ(controller.SetSpecifications(list), 0);
  EXPECT_EQ(controller.PrepareSweeps(), 0);
  CallbackRecorder recorder;
  EXPECT_TRUE(testing::EngineServer::RunToEnd(controller, recorder));
  std::vector<std::vector<double>> values;
  for (const auto& [profileName, measurement] : design.measurements) {
    values.emplace_back();
    EXPECT_EQ(controller.GetRunValues(std::string(profileName) + "::" + measurement, values.back()), 0);
    EXPECT_EQ(values.back().size(), 3u) << ::testing::PrintToString(recorder.texts);
  }
  return values;
}

std::vector<double> Optimize(const std::string& profile, const DesignCase& design, bool keep) {
  testing::OptimizerServer server(profile, Pool(keep));
  std::vector<std::unique_ptr<COptSpecification>> specifications;
  const auto& [profileName, measurement] = design.measurements.front();
  specifications.push_back(testing::Goal(profileName, measurement, "1", "1"));
  specifications.back()->setSpecification("1.1");
  specifications.back()->setSpecification2("1.1");
  std::vector<std::unique_ptr<COptParameter>> parameters;
  for (const auto& [part, value, minimum, maximum] : design.optimized) {
    std::string name = std::string(part) == "PARAM" ? design.sweptParameter : "r";
    parameters.push_back(testing::Parameter(part, name, value, minimum, maximum));
  }
  server.Send(specifications, parameters);
  server.UseEngine(1, {{"NumSteps", "2"}, {"NumRuns", "4"}, {"RandomSeed", "5"}});
  EXPECT_TRUE(server.RunToEnd()) << ::testing::PrintToString(server.recorder.texts);
  std::vector<double> values;
  for (std::size_t p = 0; p < parameters.size(); ++p) values.push_back(server.CurrentValue(1000, p));
  std::vector<COptSpecification*> best;
  EXPECT_EQ(server.optimizer->GetSpecifications(best, 1000, false), 0);
  for (COptSpecification* specification : best) {
    std::string current;
    specification->current(current);
    values.push_back(ReadValueText(current).value_or(-1));
  }
  return values;
}

void ExpectSame(const std::vector<double>& kept, const std::vector<double>& fresh, double relative) {
  ASSERT_EQ(kept.size(), fresh.size());
  for (std::size_t i = 0; i < kept.size(); ++i) {
    EXPECT_NEAR(kept[i], fresh[i], relative * std::abs(fresh[i]) + 1e-15) << "value " << i;
  }
}

void ExpectSame(const std::vector<std::vector<double>>& kept, const std::vector<std::vector<double>>& fresh) {
  ASSERT_EQ(kept.size(), fresh.size());
  for (std::size_t i = 0; i < kept.size(); ++i) {
    SCOPED_TRACE(i);
    ExpectSame(kept[i], fresh[i], 1e-9);
  }
}

TEST_P(KeptCircuitEngines, MonteCarlo) {
  std::string profile = Profile("mc");
  ExpectSame(MonteCarlo(profile, Case(), true), MonteCarlo(profile, Case(), false));
}

TEST_P(KeptCircuitEngines, Sensitivity) {
  std::string profile = Profile("sens");
  std::map<std::string, std::string> kept = Sensitivity(profile, Case(), true);
  std::map<std::string, std::string> fresh = Sensitivity(profile, Case(), false);
  ASSERT_EQ(kept.size(), fresh.size());
  for (const auto& [name, text] : fresh) {
    std::optional<double> value = ReadValueText(text);
    if (!value) {
      EXPECT_EQ(kept[name], text) << name;
      continue;
    }
    // A sensitivity is a difference of nearly equal measurements: its error
    // is absolute, the measurement's divided by the 1 % step.
    EXPECT_NEAR(ReadValueText(kept[name]).value_or(NAN), *value, 1e-6) << name;
  }
}

TEST_P(KeptCircuitEngines, ParametricSweep) {
  std::string profile = Profile("sweep");
  ExpectSame(Sweep(profile, Case(), true), Sweep(profile, Case(), false));
}

TEST_P(KeptCircuitEngines, Optimizer) {
  std::string profile = Profile("opt");
  std::vector<double> kept = Optimize(profile, Case(), true);
  ExpectSame(kept, Optimize(profile, Case(), false), 1e-9);
  EXPECT_GT(kept.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Designs, KeptCircuitEngines, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(info.param == 0 ? "Filter" : info.param == 1 ? "Amplifier" : "Parameters");
                         });

}  // namespace
}  // namespace corvant::server
