/*
 * Declares the Monte Carlo data-model classes, each built on SectionDataOf with its own type and a
 * kClassName. Every getter and setter goes through the base's Read and Write and returns their int
 * status. VisitFields hands a visitor each field together with its text name. In CMonteSettings
 * the four range fields are not passed to VisitEach, so a visitor walking VisitFields sees only
 * the four text values.
 */
#pragma once
// The Monte Carlo analysis's data-model objects: its settings and its
// measurements, each with the value of every run and the statistics texts.

#include <string>
#include <vector>

#include "server/datamodel/SectionData.h"

// Holds the run settings as texts, with a separate int min/max pair for each.
class CMonteSettings : public corvant::server::datamodel::SectionDataOf<CMonteSettings> {
 public:
  static constexpr const char* kClassName = "CMonteSettings";

  int numOfRuns(std::string& v) const { return Read(numOfRuns_, v); }
  int seed(std::string& v) const { return Read(seed_, v); }
  int numOfBins(std::string& v) const { return Read(numOfBins_, v); }
  int startingRunNum(std::string& v) const { return Read(startingRunNum_, v); }
  int setNumOfRuns(const char* v) { return Write(numOfRuns_, v); }
  int setSeed(const char* v) { return Write(seed_, v); }
  int setNumOfBins(const char* v) { return Write(numOfBins_, v); }
  int setStartingRunNum(const char* v) { return Write(startingRunNum_, v); }

  int numOfRunsMinMax(int& min, int& max) const { return Read(runsRange_, min, max); }
  int seedMinMax(int& min, int& max) const { return Read(seedRange_, min, max); }
  int numOfBinsMinMax(int& min, int& max) const { return Read(binsRange_, min, max); }
  int startingRunNumMinMax(int& min, int& max) const { return Read(startRange_, min, max); }
  int setNumOfRunsMinMax(int min, int max) { return Write(runsRange_, min, max); }
  int setSeedMinMax(int min, int max) { return Write(seedRange_, min, max); }
  int setNumOfBinsMinMax(int min, int max) { return Write(binsRange_, min, max); }
  int setStartingRunNumMinMax(int min, int max) { return Write(startRange_, min, max); }

  template <class V>
  void VisitFields(V& v) {
    // These name strings are the keys a visitor sees, such as numOfRuns under a profile's
    // settings.
    VisitEach(v, "numOfRuns", numOfRuns_, "seed", seed_, "numOfBins", numOfBins_, "startingRunNum",
              startingRunNum_);
  }

 private:
  TextField numOfRuns_, seed_, numOfBins_, startingRunNum_;
  RangeField<int> runsRange_, seedRange_, binsRange_, startRange_;
};

// One measurement: whether it is on, the simulation profile it runs in, its expression text in
// name, a value per run, and its statistics as texts.
class CMonteSpecification : public corvant::server::datamodel::SectionDataOf<CMonteSpecification> {
 public:
  static constexpr const char* kClassName = "CMonteSpecification";

  // SingleRunEngine runs only specifications whose state is true.
  int state(bool& v) const { return Read(state_, v); }
  int severity(int& v) const { return Read(severity_, v); }
  int notes(std::string& v) const { return Read(notes_, v); }
  int startingRunNum(std::string& v) const { return Read(startingRunNum_, v); }
  int profileName(std::string& v) const { return Read(profileName_, v); }
  // Holds the measurement expression that SingleRunEngine parses, for example GainAt(V(out),100).
  int name(std::string& v) const { return Read(name_, v); }
  // The value of every run, in run order; a run without a value holds
  // FLT_MIN or DBL_MAX.
  int getResults(std::vector<double>& v) const { return Read(results_, v); }
  int yield(std::string& v) const { return Read(yield_, v); }
  int min(std::string& v) const { return Read(min_, v); }
  int max(std::string& v) const { return Read(max_, v); }
  int mean(std::string& v) const { return Read(mean_, v); }
  int stdDev(std::string& v) const { return Read(stdDev_, v); }
  int sigma3(std::string& v) const { return Read(sigma3_, v); }
  int sigma6(std::string& v) const { return Read(sigma6_, v); }
  int median(std::string& v) const { return Read(median_, v); }

  int setState(bool v) { return Write(state_, v); }
  int setSeverity(int v) { return Write(severity_, v); }
  int setNotes(const char* v) { return Write(notes_, v); }
  int setStartingRunNum(const char* v) { return Write(startingRunNum_, v); }
  int setProfileName(const char* v) { return Write(profileName_, v); }
  int setName(const char* v) { return Write(name_, v); }
  // Takes the vector by value and moves it into the field.
  int setResults(std::vector<double> v) { return Write(results_, std::move(v)); }
  int setYield(const char* v) { return Write(yield_, v); }
  int setMin(const char* v) { return Write(min_, v); }
  int setMax(const char* v) { return Write(max_, v); }
  int setMean(const char* v) { return Write(mean_, v); }
  int setStdDev(const char* v) { return Write(stdDev_, v); }
  int set3Sigma(const char* v) { return Write(sigma3_, v); }
  int set6Sigma(const char* v) { return Write(sigma6_, v); }
  int setMedian(const char* v) { return Write(median_, v); }

  template <class V>
  void VisitFields(V& v) {
    // Names and fields are passed in the order they are declared in the getters above.
    VisitEach(v, "state", state_, "severity", severity_, "notes", notes_, "startingRunNum", startingRunNum_,
              "profileName", profileName_, "name", name_, "results", results_, "yield", yield_, "min", min_,
              "max", max_, "mean", mean_, "stdDev", stdDev_, "sigma3", sigma3_, "sigma6", sigma6_, "median",
              median_);
  }

 private:
  // A new specification is off until setState(true), and its severity starts at 1.
  bool state_ = false;
  int severity_ = 1;
  TextField notes_, startingRunNum_, profileName_, name_, yield_, min_, max_, mean_, stdDev_, sigma3_, sigma6_,
      median_;
  std::vector<double> results_;
};
