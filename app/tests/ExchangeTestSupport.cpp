/*
 * Fills the fake server's data with a profile in which every analysis holds something, and opens a
 * profile on that data for a test. FillProfile adds four simulation profiles and then fills the
 * optimizer, sensitivity, Monte Carlo, smoke and parametric-plot sections and two file paths, each
 * through its own helper. The helpers write straight into the fake's data, so a test that changes
 * the data must do so while holding the fake's lock. OpenFilled fills under that lock and opens
 * only after releasing it, so the opened profile reads the filled data. ArgumentsOf and CountOf
 * then read back the calls the program made to the fake.
 */
#include "app/tests/ExchangeTestSupport.h"

#include <cfloat>
#include <memory>
#include <stdexcept>

#include "server/datamodel/ProfileData.h"

namespace corvant::app::testing {

namespace {

using corvant::server::fake::FakeData;

// Appends a default-constructed object to the list and returns the stored one, so the caller sets
// its fields in place after it is already in the list.
template <class T>
T& Add(corvant::server::ObjectList<T>& list) {
  return list.Add(std::make_unique<T>());
}

// The profile's name and path both get the "/design/" prefix, e.g. "tran.sim" gives
// "/design/tran.sim", while the profile and viewer names stay bare; extra text is empty unless
// given, as "Vin" is for dc.sim.
void AddProfile(FakeData& data, const char* name, short kind, const char* extra = "") {
  CProfileData& profile = Add(data.simulationProfiles);
  profile.setName((std::string("/design/") + name).c_str());
  profile.setProfileName(name);
  profile.setPath((std::string("/design/") + name).c_str());
  profile.setVistelName(name);
  profile.setKind(kind);
  profile.setExtraText(extra);
}

// Each run gets the same goal specification, curve-fit specification and parameter; only the
// goal's minimum and the parameter's value differ, so the three runs filled below can be told
// apart by these two texts.
void FillOptimizerRun(corvant::server::OptimizerRun& run, const char* minimum, const char* parameterValue) {
  COptSpecification& standard = Add(run.specifications);
  standard.setState(true);
  standard.setGraphState(true);
  standard.setIsGoal(true);
  standard.setProfileName("AC.sim");
  standard.setName("gain");
  standard.setSpecification(minimum);
  standard.setSpecification2("2k");
  standard.setCurrent("1.5k");
  standard.setError("0.5");
  standard.setErrorRel("25");
  standard.setSeverity(2);
  // The curve fit compares "v(out)" of Tran.sim against the "vout" column of a reference file, not
  // against a numeric goal.
  COptSpecification& curveFit = Add(run.specifications);
  curveFit.setIsCurveFit(true);
  curveFit.setState(true);
  curveFit.setDynamic(true);
  curveFit.setProfileName("Tran.sim");
  curveFit.setName("v(out)");
  curveFit.setMdpFileName("/ref/out.csv");
  curveFit.setColumnName("vout");
  curveFit.setSpecification2("0.05");
  curveFit.setError("0.02");
  COptParameter& parameter = Add(run.parameters);
  parameter.setState(true);
  parameter.setRefDes("R1");
  parameter.setParamName("r");
  parameter.setMin("1k");
  parameter.setMax("100k");
  parameter.setParamVal(parameterValue);
  parameter.setDiscreteTableAlias("E12");
  parameter.setDiscreteTable("/tables/e12.table");
}

// Five engines are added in a fixed order, each with its own options, followed by three runs and
// one error curve.
void FillOptimizer(corvant::server::OptimizerSection& optimizer) {
  optimizer.dataCollection = {1, true};
  COptEngineData& lsq = optimizer.engines.Add(std::make_unique<COptEngineData>("Lsq"));
  lsq.addOption("delta", "0.01");
  lsq.addOption("NumRuns", "30");
  // Limits NumRuns to 1 through 100, on top of its value "30".
  lsq.setOptionRange("NumRuns", 1, 100);
  COptEngineData& random = optimizer.engines.Add(std::make_unique<COptEngineData>("Random"));
  random.addOption("NumRuns", "200");
  random.addOption("RandomSeed", "7");
  COptEngineData& hybrid = optimizer.engines.Add(std::make_unique<COptEngineData>("Hybrid"));
  hybrid.addOption("maxiters", "50");
  hybrid.addOption("opt", "1");
  COptEngineData& discrete = optimizer.engines.Add(std::make_unique<COptEngineData>("Discrete"));
  CDiscreteTable table("E12");
  table.setDiscreteFile("/tables/e12.table");
  table.setDiscreteType("Resistance");
  discrete.setDiscreteTables({&table});
  COptEngineData& annealing = optimizer.engines.Add(std::make_unique<COptEngineData>("Simulated Annealing"));
  annealing.addOption("ConvergenceFactor", "0.9");

  // Creates the three runs first so they can be filled by index: run 0 has minimum "100" and R1 =
  // "10k", run 1 "200" and "20k", run 2 "1k" and "47k".
  optimizer.runs.resize(3);
  FillOptimizerRun(optimizer.runs[0], "100", "10k");
  FillOptimizerRun(optimizer.runs[1], "200", "20k");
  FillOptimizerRun(optimizer.runs[2], "1k", "47k");
  // The error curve names the same profile and measurement as the goal specification ("AC.sim",
  // "gain"), with errors that fall from 0.9 to 0.25.
  COptErrors& curve = Add(optimizer.errors);
  curve.setProfName("AC.sim");
  curve.setName("gain");
  curve.setErrors({0.9, 0.5, 0.25});
}

void FillSensitivity(corvant::server::SensitivitySection& sensitivity) {
  sensitivity.settings.setSensVar("2");
  sensitivity.settings.setSensVarMinMax(0.1, 50);
  sensitivity.dataCollection = {0, true};
  // Two specifications of the same profile and nominal, told apart only by their measurement
  // names.
  for (const char* name : {"max(v(out))", "rise(v(out))"}) {
    CSensSpecification& spec = Add(sensitivity.specifications);
    spec.setState(true);
    spec.setProfileName("Tran.sim");
    spec.setName(name);
    spec.setNominal("1.2");
  }
  CSensParameter& parameter = Add(sensitivity.parameters);
  parameter.setRefDes("R1");
  parameter.setParamName("r");
  parameter.setParamVal("10k");
  // One result: R1's r with an absolute sensitivity of "3m" and a relative sensitivity of "0.4"
  // for max(v(out)).
  corvant::server::SensitivityResult& result = sensitivity.results.Add();
  result.profileName = "tran.sim";
  result.name = "max(v(out))";
  CSensParameter& sensitivityOf = Add(result.parameters);
  sensitivityOf.setRefDes("R1");
  sensitivityOf.setParamName("r");
  sensitivityOf.setAbsSens("3m");
  sensitivityOf.setRelSens("0.4");
}

void FillMonteCarlo(corvant::server::MonteCarloSection& monteCarlo) {
  monteCarlo.settings.setNumOfRuns("100");
  monteCarlo.settings.setSeed("9");
  monteCarlo.settings.setNumOfRunsMinMax(1, 10000);
  monteCarlo.dataCollection = {1, false};
  CMonteSpecification& spec = Add(monteCarlo.specifications);
  spec.setState(true);
  spec.setProfileName("Tran.sim");
  spec.setName("max(v(out))");
  spec.setResults({1.0, 2.0, 3.0, FLT_MIN});
}

void FillPPlot(corvant::server::PPlotSection& plot) {
  CPplotParameter& parameter = Add(plot.parameters);
  parameter.setRefDes("R1");
  parameter.setParamName("R");
  parameter.setNotes("Okay");
  parameter.setSweepVariable("Outer");
  parameter.setSweepType(1);
  parameter.setPoints("1k,10k,1k");
  CPplotSpecification& measurement = Add(plot.specifications);
  measurement.setProfileName("tran.sim");
  measurement.setName("max(v(out))");
  // Run values are keyed "refdes::param" or "profile::measurement", with one value per run: the
  // run with R1 at 1000 gave 5.0, the run at 2000 gave 6.0.
  plot.runValues.push_back({"R1::R", {1000.0, 2000.0}});
  plot.runValues.push_back({"tran.sim::max(v(out))", {5.0, 6.0}});
  // The plot places R1's r on the X axis at base position 0 and the measurement on the Y axis,
  // marked as a measurement.
  plot.plotInfo.setValue("Plot 1", "r1::r", "X-Axis");
  plot.plotInfo.setBasePPlotPos("Plot 1", "r1::r", 0);
  plot.plotInfo.setValue("Plot 1", "tran.sim::max(v(out))", "Y-Axis");
  plot.plotInfo.setIsMeasurement("Plot 1", "tran.sim::max(v(out))", true);
}

}  // namespace

// The four simulation profiles are added before the analysis sections are filled; the engine
// index, the curve-fit error mode and the file paths at indices 1 and 11 are set directly on the
// data.
void FillProfile(FakeData& data) {
  AddProfile(data, "tran.sim", CProfileData::kTransient);
  AddProfile(data, "AC.sim", CProfileData::kAc);
  AddProfile(data, "dc.sim", CProfileData::kDcSweep, "Vin");
  AddProfile(data, "gone.sim", CProfileData::kOther);
  data.currentEngine = 1;
  data.curveFitErrorMode = 2;
  FillOptimizer(data.profile.optimizer);
  FillSensitivity(data.profile.sensitivity);
  FillMonteCarlo(data.profile.monteCarlo);
  data.profile.smoke.settings.setSmokeSetting("DerateType", "1");
  FillPPlot(data.profile.parametricPlot);
  data.filePaths[1] = "/design/filter.cir";
  data.filePaths[11] = "/work/filter.tbl";
}

CCorvantManager& ExchangeTest::OpenFilled() {
  {
    // The lock lives only inside this block, so it is released before OpenProfile runs.
    auto lock = m_fake.Lock();
    FillProfile(m_fake.Data());
  }
  return OpenProfile();
}

CCorvantManager& ExchangeTest::OpenProfile() {
  // The written file holds just "{}", and the profile's contents come from the fake's data.
  CCorvantDoc* document = Open(WriteFile("d.qxp", "{}"));
  // A test cannot go on without its profile: the test ends as failed.
  if (document == nullptr) throw std::runtime_error("the profile did not open");
  // The reference stays valid only while the document stays open.
  return *document->GetManager();
}

// Gives one argument list per recorded call of that name, in the order the calls were made; the
// result is empty when no such call was made.
std::vector<std::vector<std::string>> ExchangeTest::ArgumentsOf(const std::string& call) {
  std::vector<std::vector<std::string>> arguments;
  for (const corvant::server::fake::Call& made : m_fake.CallsOf(call)) arguments.push_back(made.arguments);
  return arguments;
}

}  // namespace corvant::app::testing
