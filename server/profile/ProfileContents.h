#pragma once
// Everything an analysis profile holds, as the server keeps it in memory:
// the design it belongs to, the simulation profiles chosen, and each
// analysis's settings, inputs and results. The .qxp file is this, written as
// JSON (QxpFormat). Lists of data-model objects are ObjectLists; each section
// keeps the keys of the file it does not know in `extra`, and gives its
// engine a free JSON object, `engineState`, for whatever else the engine
// needs to keep between runs (it is written with the profile).

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "server/datamodel/KeyedTexts.h"
#include "server/datamodel/MonteCarloData.h"
#include "server/datamodel/OptimizerData.h"
#include "server/datamodel/PPlotData.h"
#include "server/datamodel/PageSetupData.h"
#include "server/datamodel/SensitivityData.h"
#include "server/datamodel/SmokeData.h"
#include "server/profile/ObjectList.h"
#include "server/profile/SensitivityResults.h"

namespace corvant::server {

using Json = nlohmann::ordered_json;

// The five analyses, in the order of the server's data-collection kinds
// (0 optimizer, 1 sensitivity, 2 Monte Carlo) followed by the other two.
enum class Analysis { Optimizer = 0, Sensitivity = 1, MonteCarlo = 2, Smoke = 3, ParametricPlot = 4 };
constexpr int kAnalysisCount = 5;

// Which simulation data an analysis keeps: save mode 0 all runs, 1 none;
// the node filter.
struct DataCollection {
  int saveMode = 0;
  bool filterNodes = false;

  template <class V>
  void VisitFields(V& v) {
    datamodel::VisitEach(v, "saveMode", saveMode, "filterNodes", filterNodes);
  }
};

// One entry of the optimizer's run history: the engine that made it and the
// specifications (standard and curve fit, told apart by isCurveFit) and
// parameters as they were.
struct OptimizerRun {
  int engine = 0;
  ObjectList<COptSpecification> specifications;
  ObjectList<COptParameter> parameters;
  Json extra = Json::object();

  template <class V>
  void VisitFields(V& v) {
    datamodel::VisitEach(v, "engine", engine, "specifications", specifications, "parameters", parameters);
  }
};

struct OptimizerSection {
  // The server's engine code: 0 LSQ, 1 Random, 2 Modified LSQ, 3 Discrete,
  // 4 simulated annealing.
  int engine = 0;
  // 0 reference only, 1 simulation also, 2 weight reference, 3 legacy.
  int curveFitErrorMode = 0;
  DataCollection dataCollection;
  ObjectList<COptEngineData> engines;
  // Run r of the program's run indexes is runs[r]; the last entry holds the
  // inputs of the next run, so the list is never empty.
  std::vector<OptimizerRun> runs = std::vector<OptimizerRun>(1);
  // One error curve per specification, one point per entry of `runs`.
  ObjectList<COptErrors> errors;
  Json engineState = Json::object();
  Json extra = Json::object();

  OptimizerRun& NextRun() { return runs.back(); }
  const OptimizerRun& NextRun() const { return runs.back(); }

  template <class V>
  void VisitFields(V& v) {
    datamodel::VisitEach(v, "engine", engine, "curveFitErrorMode", curveFitErrorMode, "dataCollection",
                         dataCollection, "engines", engines, "runs", runs, "errors", errors, "engineState",
                         engineState);
  }
};

struct SensitivitySection {
  CSensSettings settings;
  DataCollection dataCollection;
  ObjectList<CSensSpecification> specifications;
  ObjectList<CSensParameter> parameters;
  SensitivityResults results;
  // The specifications the last run could not use, with the reason in notes.
  ObjectList<CSensSpecification> invalidSpecifications;
  Json engineState = Json::object();
  Json extra = Json::object();

  template <class V>
  void VisitFields(V& v) {
    datamodel::VisitEach(v, "settings", settings, "dataCollection", dataCollection, "specifications",
                         specifications, "parameters", parameters);
    results.Visit(v, "results");
    datamodel::VisitEach(v, "invalidSpecifications", invalidSpecifications, "engineState", engineState);
  }
};

struct MonteCarloSection {
  CMonteSettings settings;
  DataCollection dataCollection;
  // The measurements, each with the value of every run and its statistics.
  ObjectList<CMonteSpecification> specifications;
  Json engineState = Json::object();
  Json extra = Json::object();

  template <class V>
  void VisitFields(V& v) {
    datamodel::VisitEach(v, "settings", settings, "dataCollection", dataCollection, "specifications",
                         specifications, "engineState", engineState);
  }
};

struct SmokeSection {
  CSmokeSettings settings;
  // The records of the last successful smoke check.
  ObjectList<CSmokeResultsData> results;
  Json engineState = Json::object();
  Json extra = Json::object();

  template <class V>
  void VisitFields(V& v) {
    datamodel::VisitEach(v, "settings", settings, "results", results, "engineState", engineState);
  }
};

// The per-run values of one parameter or measurement, under its full name
// ("r1::r", "tran::max(v(out))").
struct RunValues {
  std::string fullName;
  std::vector<double> values;

  template <class V>
  void VisitFields(V& v) {
    datamodel::VisitEach(v, "fullName", fullName, "values", values);
  }
};

struct PPlotSection {
  CPplotSettings settings;
  ObjectList<CPplotParameter> parameters;
  ObjectList<CPplotSpecification> specifications;
  CPplotPlotInfo plotInfo;
  std::vector<RunValues> runValues;
  Json engineState = Json::object();
  Json extra = Json::object();

  template <class V>
  void VisitFields(V& v) {
    datamodel::VisitEach(v, "settings", settings, "parameters", parameters, "specifications", specifications,
                         "plotInfo", plotInfo, "runValues", runValues, "engineState", engineState);
  }
};

// A setting the profile held as a code its analysis cannot take, read as its
// default when the profile was read: the setting as the file names it and
// the text that says so. Kept in memory only: the analysis's engine says it
// at its next start, unless the setting was given a value since.
struct SettingNote {
  Analysis analysis = Analysis::Optimizer;
  std::string field;
  std::string text;
};

struct ProfileContents {
  // The design's netlist, absolute and native; empty when the profile names none.
  std::string designPath;
  // The simulation profiles the analyses use, by name, in the user's order.
  std::vector<std::string> simulationProfiles;
  OptimizerSection optimizer;
  SensitivitySection sensitivity;
  MonteCarloSection monteCarlo;
  SmokeSection smoke;
  PPlotSection parametricPlot;
  // The page its printouts are laid out on; unset, and left out of the
  // file, until the program sets one.
  CPageSetupData pageSetup;
  // The stamp of each data file of the saved data folder that the results
  // name, by its place there (server/profile/RunDataFolders.h): a file
  // there with another stamp is of another save, and is never read for them.
  // Written beside the fields (ProfileEvents.h), and only when it records
  // a file: a profile whose results name none is written as it always was.
  datamodel::KeyedTexts dataFiles;
  Json extra = Json::object();
  std::vector<SettingNote> settingNotes;

  // The members besides the format version and the design, which the file
  // holds relative to its own folder.
  template <class V>
  void VisitFields(V& v) {
    datamodel::VisitEach(v, "simulationProfiles", simulationProfiles, "optimizer", optimizer, "sensitivity",
                         sensitivity, "monteCarlo", monteCarlo, "smoke", smoke, "parametricPlot", parametricPlot,
                         "pageSetup", pageSetup);
  }
};

}  // namespace corvant::server
