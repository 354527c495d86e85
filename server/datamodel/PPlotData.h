#pragma once
// The parametric plotter's data-model objects: its settings (the sweep-table
// path), its swept parameters, its measurements and traces, and the plot
// information: every plot's items with their roles.

#include <string>
#include <vector>

#include "server/datamodel/SectionData.h"

class CPplotSettings : public corvant::server::datamodel::SectionDataOf<CPplotSettings> {
 public:
  static constexpr const char* kClassName = "CPplotSettings";

  int sweepFilePath(std::string& v) const { return Read(sweepFilePath_, v); }
  int setSweepFilePath(const char* v) { return Write(sweepFilePath_, v); }

  template <class V>
  void VisitFields(V& v) {
    VisitEach(v, "sweepFilePath", sweepFilePath_);
  }

 private:
  TextField sweepFilePath_;
};

class CPplotParameter : public corvant::server::datamodel::SectionDataOf<CPplotParameter> {
 public:
  static constexpr const char* kClassName = "CPplotParameter";

  int notes(std::string& v) const { return Read(notes_, v); }
  // 0 off; any other value on.
  int state(int& v) const { return Read(state_, v); }
  int isValid(bool& v) const { return Read(isValid_, v); }
  int refDes(std::string& v) const { return Read(refDes_, v); }
  int paramName(std::string& v) const { return Read(paramName_, v); }
  int sortLock(bool& v) const { return Read(sortLock_, v); }
  int sortIndex(int& v) const { return Read(sortIndex_, v); }
  // The sweep level: "outer", "inner1", "inner2", ...
  int sweepVariable(std::string& v) const { return Read(sweepVariable_, v); }
  // 0 discrete, 1 linear, 2 per decade, 3 per octave.
  int sweepType(int& v) const { return Read(sweepType_, v); }
  // The sweep's points separated by ",": the values, or start, end and step
  // (or points per decade or octave).
  int points(std::string& v) const { return Read(points_, v); }

  int setNotes(const char* v) { return Write(notes_, v); }
  int setState(int v) { return Write(state_, v); }
  int setIsValid(bool v) { return Write(isValid_, v); }
  int setRefDes(const char* v) { return Write(refDes_, v); }
  int setParamName(const char* v) { return Write(paramName_, v); }
  int setSortLock(bool v) { return Write(sortLock_, v); }
  int setSortIndex(int v) { return Write(sortIndex_, v); }
  int setSweepVariable(const char* v) { return Write(sweepVariable_, v); }
  int setSweepType(int v) { return Write(sweepType_, v); }
  int setPoints(const char* v) { return Write(points_, v); }

  template <class V>
  void VisitFields(V& v) {
    VisitEach(v, "notes", notes_, "state", state_, "isValid", isValid_, "refDes", refDes_, "paramName", paramName_,
              "sortLock", sortLock_, "sortIndex", sortIndex_, "sweepVariable", sweepVariable_, "sweepType",
              sweepType_, "points", points_);
  }

 private:
  TextField notes_, refDes_, paramName_, sweepVariable_, points_;
  int state_ = 1;
  bool isValid_ = false;
  bool sortLock_ = false;
  int sortIndex_ = -1;
  int sweepType_ = 1;
};

class CPplotSpecification : public corvant::server::datamodel::SectionDataOf<CPplotSpecification> {
 public:
  static constexpr const char* kClassName = "CPplotSpecification";

  int state(int& v) const { return Read(state_, v); }
  int profileName(std::string& v) const { return Read(profileName_, v); }
  int name(std::string& v) const { return Read(name_, v); }
  int sortLock(bool& v) const { return Read(sortLock_, v); }
  int sortIndex(int& v) const { return Read(sortIndex_, v); }
  int notes(std::string& v) const { return Read(notes_, v); }
  // How grave the notes are: 1 none, 2 a warning, 3 an error.
  int severity(int& v) const { return Read(severity_, v); }
  // True for a measurement, false for a trace expression.
  int isMeasurement(bool& v) const { return Read(isMeasurement_, v); }

  int setState(int v) { return Write(state_, v); }
  int setProfileName(const char* v) { return Write(profileName_, v); }
  int setName(const char* v) { return Write(name_, v); }
  int setSortLock(bool v) { return Write(sortLock_, v); }
  int setSortIndex(int v) { return Write(sortIndex_, v); }
  int setNotes(const char* v) { return Write(notes_, v); }
  int setSeverity(int v) { return Write(severity_, v); }
  int setIsMeasurement(bool v) { return Write(isMeasurement_, v); }

  template <class V>
  void VisitFields(V& v) {
    VisitEach(v, "state", state_, "profileName", profileName_, "name", name_, "sortLock", sortLock_,
              "sortIndex", sortIndex_, "notes", notes_, "severity", severity_, "isMeasurement", isMeasurement_);
  }

 private:
  int state_ = 1;
  int severity_ = 1;
  TextField profileName_, name_, notes_;
  bool sortLock_ = false;
  int sortIndex_ = -1;
  bool isMeasurement_ = true;
};

// One item of a plot: a parameter, a measurement, a trace or the X-axis text,
// with its role text ("X-Axis", "Y-Axis", "Constant=<value>", "Parameter",
// "Not Set") and its place in the parameter or measurement list.
struct CPplotItem {
  std::string name;
  std::string role;
  bool isMeasurement = false;
  int position = -1;
  int constPosition = -1;

  template <class V>
  void VisitFields(V& v) {
    corvant::server::datamodel::VisitEach(v, "name", name, "role", role, "isMeasurement", isMeasurement,
                                          "position", position, "constPosition", constPosition);
  }
};

struct CPplotPlot {
  std::string name;
  std::vector<CPplotItem> items;

  template <class V>
  void VisitFields(V& v) {
    corvant::server::datamodel::VisitEach(v, "name", name, "items", items);
  }
};

// The plots and their items, in the order they were first named. Each setter
// adds the plot and the item when they are new.
class CPplotPlotInfo : public corvant::server::datamodel::SectionDataOf<CPplotPlotInfo> {
 public:
  static constexpr const char* kClassName = "CPplotPlotInfo";

  int setValue(const char* plot, const char* item, const char* role);
  int setIsMeasurement(const char* plot, const char* item, bool isMeasurement);
  int setBasePPlotPos(const char* plot, const char* item, int position);
  int setBasePPlotConstPos(const char* plot, const char* item, int position);

  const std::vector<CPplotPlot>& Plots() const { return plots_; }

  template <class V>
  void VisitFields(V& v) {
    VisitEach(v, "plots", plots_);
  }

 private:
  // Applies the change to the item, made when it is new.
  template <class Change>
  int Update(const char* plot, const char* item, Change change);

  std::vector<CPplotPlot> plots_;
};
