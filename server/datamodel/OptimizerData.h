#pragma once
// The optimizer's data-model objects: standard and curve-fit specifications,
// parameters, the option set of each engine with its discrete tables, and the
// error history of one specification.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "server/datamodel/KeyedTexts.h"
#include "server/datamodel/SectionData.h"

// A goal or constraint on a measurement (standard) or a trace compared with a
// reference waveform (curve fit). Numbers travel as texts.
class COptSpecification : public corvant::server::datamodel::SectionDataOf<COptSpecification> {
 public:
  static constexpr const char* kClassName = "COptSpecification";

  int state(bool& v) const { return Read(state_, v); }
  int graphState(bool& v) const { return Read(graphState_, v); }
  int isGoal(bool& v) const { return Read(isGoal_, v); }
  int isCurveFit(bool& v) const { return Read(isCurveFit_, v); }
  int dynamic(bool& v) const { return Read(dynamic_, v); }
  int profileName(std::string& v) const { return Read(profileName_, v); }
  int name(std::string& v) const { return Read(name_, v); }
  int specification(std::string& v) const { return Read(specification_, v); }
  int specification2(std::string& v) const { return Read(specification2_, v); }
  int nominal(std::string& v) const { return Read(nominal_, v); }
  int current(std::string& v) const { return Read(current_, v); }
  int error(std::string& v) const { return Read(error_, v); }
  int errorRel(std::string& v) const { return Read(errorRel_, v); }
  int weight(std::string& v) const { return Read(weight_, v); }
  int notes(std::string& v) const { return Read(notes_, v); }
  int severity(int& v) const { return Read(severity_, v); }
  int mdpFileName(std::string& v) const { return Read(mdpFileName_, v); }
  int columnName(std::string& v) const { return Read(columnName_, v); }

  int setState(bool v) { return Write(state_, v); }
  int setGraphState(bool v) { return Write(graphState_, v); }
  int setIsGoal(bool v) { return Write(isGoal_, v); }
  int setIsCurveFit(bool v) { return Write(isCurveFit_, v); }
  int setDynamic(bool v) { return Write(dynamic_, v); }
  int setProfileName(const char* v) { return Write(profileName_, v); }
  int setName(const char* v) { return Write(name_, v); }
  int setSpecification(const char* v) { return Write(specification_, v); }
  int setSpecification2(const char* v) { return Write(specification2_, v); }
  int setNominal(const char* v) { return Write(nominal_, v); }
  int setCurrent(const char* v) { return Write(current_, v); }
  int setError(const char* v) { return Write(error_, v); }
  // The program only reads the relative error; the engine sets it.
  int setErrorRel(const char* v) { return Write(errorRel_, v); }
  int setWeight(const char* v) { return Write(weight_, v); }
  int setNotes(const char* v) { return Write(notes_, v); }
  // 1 ok, 2 warning, 3 error.
  int setSeverity(int v) { return Write(severity_, v); }
  int setMdpFileName(const char* v) { return Write(mdpFileName_, v); }
  int setColumnName(const char* v) { return Write(columnName_, v); }

  template <class V>
  void VisitFields(V& v) {
    VisitEach(v, "state", state_, "graphState", graphState_, "isGoal", isGoal_, "isCurveFit", isCurveFit_,
              "dynamic", dynamic_, "profileName", profileName_, "name", name_, "specification", specification_,
              "specification2", specification2_, "nominal", nominal_, "current", current_, "error", error_,
              "errorRel", errorRel_, "weight", weight_, "notes", notes_, "severity", severity_,
              "mdpFileName", mdpFileName_, "columnName", columnName_);
  }

 private:
  bool state_ = false;
  bool graphState_ = false;
  bool isGoal_ = false;
  bool isCurveFit_ = false;
  bool dynamic_ = false;
  TextField profileName_, name_, specification_, specification2_, nominal_, current_, error_, errorRel_, weight_,
      notes_, mdpFileName_, columnName_;
  int severity_ = 1;
};

// A design parameter the optimizer may move between its minimum and maximum.
class COptParameter : public corvant::server::datamodel::SectionDataOf<COptParameter> {
 public:
  static constexpr const char* kClassName = "COptParameter";

  int state(bool& v) const { return Read(state_, v); }
  int locked(bool& v) const { return Read(locked_, v); }
  int refDes(std::string& v) const { return Read(refDes_, v); }
  int paramName(std::string& v) const { return Read(paramName_, v); }
  int min(std::string& v) const { return Read(min_, v); }
  int max(std::string& v) const { return Read(max_, v); }
  int paramVal(std::string& v) const { return Read(paramVal_, v); }
  int current(std::string& v) const { return Read(current_, v); }
  int discreteTableAlias(std::string& v) const { return Read(discreteTableAlias_, v); }
  int discreteTable(std::string& v) const { return Read(discreteTable_, v); }
  int notes(std::string& v) const { return Read(notes_, v); }
  int severity(int& v) const { return Read(severity_, v); }

  int setState(bool v) { return Write(state_, v); }
  int setLocked(bool v) { return Write(locked_, v); }
  int setRefDes(const char* v) { return Write(refDes_, v); }
  int setParamName(const char* v) { return Write(paramName_, v); }
  int setMin(const char* v) { return Write(min_, v); }
  int setMax(const char* v) { return Write(max_, v); }
  int setParamVal(const char* v) { return Write(paramVal_, v); }
  int setCurrent(const char* v) { return Write(current_, v); }
  int setDiscreteTableAlias(const char* v) { return Write(discreteTableAlias_, v); }
  int setDiscreteTable(const char* v) { return Write(discreteTable_, v); }
  int setNotes(const char* v) { return Write(notes_, v); }
  int setSeverity(int v) { return Write(severity_, v); }

  template <class V>
  void VisitFields(V& v) {
    VisitEach(v, "state", state_, "locked", locked_, "refDes", refDes_, "paramName", paramName_, "min", min_,
              "max", max_, "paramVal", paramVal_, "current", current_, "discreteTableAlias", discreteTableAlias_,
              "discreteTable", discreteTable_, "notes", notes_, "severity", severity_);
  }

 private:
  bool state_ = false;
  bool locked_ = false;
  TextField refDes_, paramName_, min_, max_, paramVal_, current_, discreteTableAlias_, discreteTable_, notes_;
  int severity_ = 1;
};

// A table of allowed values for the Discrete engine: its alias, its file and
// the part type whose parameters it serves ("Resistance", "Capacitance", ...).
class CDiscreteTable : public corvant::server::datamodel::SectionDataOf<CDiscreteTable> {
 public:
  static constexpr const char* kClassName = "CDiscreteTable";

  // The parent is accepted for the callers' sake; tables stand alone.
  explicit CDiscreteTable(const char* alias = "", gSectionData* parent = nullptr);

  int aliasName(std::string& v) const { return Read(alias_, v); }
  int getDiscreteFile(std::string& v) const { return Read(file_, v); }
  int getDiscreteType(std::string& v) const { return Read(type_, v); }
  int setDiscreteFile(const char* v) { return Write(file_, v); }
  int setDiscreteType(const char* v) { return Write(type_, v); }

  template <class V>
  void VisitFields(V& v) {
    VisitEach(v, "aliasName", alias_, "discreteFile", file_, "discreteType", type_);
  }

 private:
  TextField alias_, file_, type_;
};

// The options of one optimizer engine, keyed by option name, with the value
// ranges the server allows for some of them and, for the Discrete engine,
// its tables.
class COptEngineData : public corvant::server::datamodel::SectionDataOf<COptEngineData> {
 public:
  static constexpr const char* kClassName = "COptEngineData";

  // The server's engine codes, also what strToEngineType answers.
  enum EngineType { kLsq = 0, kRandom = 1, kHybrid = 2, kDiscrete = 3, kSimulatedAnnealing = 4, kUnknown = 5 };

  explicit COptEngineData(const char* engineName = "", gSectionData* parent = nullptr);

  // "Lsq", "Random", "Hybrid", "Discrete", "Simulated Annealing"; any other name is kUnknown.
  static int strToEngineType(const std::string& engineName);

  int name(std::string& v) const { return Read(name_, v); }
  // Adds the option, or replaces the value of an option of the same key.
  int addOption(const char* key, const char* value) { return options_.Set(key, value); }
  int getOptionValue(const char* key, std::string& value) const { return options_.Get(key, value); }
  // Each range belongs to one engine's option; another engine's object has none.
  int lsqNumOfRunsMinMax(double& min, double& max) const { return Range(kLsq, "NumRuns", min, max); }
  int randomNumOfRunsMinMax(double& min, double& max) const { return Range(kRandom, "NumRuns", min, max); }
  int randomBestNRunsMinMax(double& min, double& max) const { return Range(kRandom, "ReplayBest", min, max); }
  int randomSeedMinMax(double& min, double& max) const { return Range(kRandom, "RandomSeed", min, max); }
  int hybridNumOfRunsMinMax(double& min, double& max) const { return Range(kHybrid, "maxiters", min, max); }
  // The server's limit of an option's value.
  int setOptionRange(const char* key, double min, double max);
  // Copies the tables; the caller keeps its own.
  int setDiscreteTables(const std::vector<CDiscreteTable*>& tables);
  // The object's own tables, valid while it lives and its tables are not set again.
  int getDiscreteTables(std::vector<CDiscreteTable*>& tables);

  template <class V>
  void VisitFields(V& v) {
    VisitEach(v, "name", name_, "options", options_, "discreteTables", tables_);
  }

 private:
  int Range(EngineType engine, const char* key, double& min, double& max) const;

  TextField name_;
  corvant::server::datamodel::KeyedTexts options_;
  std::map<std::string, RangeField<double>> ranges_;
  std::vector<CDiscreteTable> tables_;
};

// The error of one specification in every run of the optimizer's history.
class COptErrors : public corvant::server::datamodel::SectionDataOf<COptErrors> {
 public:
  static constexpr const char* kClassName = "COptErrors";

  int profName(std::string& v) const { return Read(profName_, v); }
  int name(std::string& v) const { return Read(name_, v); }
  int isCurveFit(bool& v) const { return Read(isCurveFit_, v); }
  // One value per run, in run order.
  int errors(std::vector<double>& v) const { return Read(errors_, v); }

  int setProfName(const char* v) { return Write(profName_, v); }
  int setName(const char* v) { return Write(name_, v); }
  int setIsCurveFit(bool v) { return Write(isCurveFit_, v); }
  int setErrors(std::vector<double> v) { return Write(errors_, std::move(v)); }

  template <class V>
  void VisitFields(V& v) {
    VisitEach(v, "profName", profName_, "name", name_, "isCurveFit", isCurveFit_, "errors", errors_);
  }

 private:
  TextField profName_, name_;
  bool isCurveFit_ = false;
  std::vector<double> errors_;
};
