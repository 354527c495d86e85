#pragma once
// The sensitivity analysis's data-model objects: its settings, its
// specifications (measurements) and its parameters, which also carry the
// results of one parameter for one measurement.

#include <string>

#include "server/datamodel/SectionData.h"

class CSensSettings : public corvant::server::datamodel::SectionDataOf<CSensSettings> {
 public:
  static constexpr const char* kClassName = "CSensSettings";

  // The variation of every parameter, in per cent, as text.
  int sensVar(std::string& v) const { return Read(sensVar_, v); }
  int setSensVar(const char* v) { return Write(sensVar_, v); }
  // The range the server allows for the variation.
  int sensVarMinMax(double& min, double& max) const { return Read(range_, min, max); }
  int setSensVarMinMax(double min, double max) { return Write(range_, min, max); }

  template <class V>
  void VisitFields(V& v) {
    VisitEach(v, "sensVar", sensVar_);
  }

 private:
  TextField sensVar_;
  RangeField<double> range_;
};

class CSensSpecification : public corvant::server::datamodel::SectionDataOf<CSensSpecification> {
 public:
  static constexpr const char* kClassName = "CSensSpecification";

  int state(bool& v) const { return Read(state_, v); }
  int profileName(std::string& v) const { return Read(profileName_, v); }
  int name(std::string& v) const { return Read(name_, v); }
  int nominal(std::string& v) const { return Read(nominal_, v); }
  int min(std::string& v) const { return Read(min_, v); }
  int max(std::string& v) const { return Read(max_, v); }
  int severity(int& v) const { return Read(severity_, v); }
  int notes(std::string& v) const { return Read(notes_, v); }

  int setState(bool v) { return Write(state_, v); }
  int setProfileName(const char* v) { return Write(profileName_, v); }
  int setName(const char* v) { return Write(name_, v); }
  int setNominal(const char* v) { return Write(nominal_, v); }
  int setMin(const char* v) { return Write(min_, v); }
  int setMax(const char* v) { return Write(max_, v); }
  int setSeverity(int v) { return Write(severity_, v); }
  int setNotes(const char* v) { return Write(notes_, v); }

  template <class V>
  void VisitFields(V& v) {
    VisitEach(v, "state", state_, "profileName", profileName_, "name", name_, "nominal", nominal_, "min", min_,
              "max", max_, "severity", severity_, "notes", notes_);
  }

 private:
  bool state_ = false;
  TextField profileName_, name_, nominal_, min_, max_, notes_;
  int severity_ = 1;
};

class CSensParameter : public corvant::server::datamodel::SectionDataOf<CSensParameter> {
 public:
  static constexpr const char* kClassName = "CSensParameter";

  int refDes(std::string& v) const { return Read(refDes_, v); }
  int paramName(std::string& v) const { return Read(paramName_, v); }
  int paramVal(std::string& v) const { return Read(paramVal_, v); }
  int min(std::string& v) const { return Read(min_, v); }
  int max(std::string& v) const { return Read(max_, v); }
  int absSens(std::string& v) const { return Read(absSens_, v); }
  int relSens(std::string& v) const { return Read(relSens_, v); }
  int absSensLinearBar(std::string& v) const { return Read(absSensLinearBar_, v); }
  int absSensLogBar(std::string& v) const { return Read(absSensLogBar_, v); }
  int relSensLinearBar(std::string& v) const { return Read(relSensLinearBar_, v); }
  int relSensLogBar(std::string& v) const { return Read(relSensLogBar_, v); }

  int setRefDes(const char* v) { return Write(refDes_, v); }
  int setParamName(const char* v) { return Write(paramName_, v); }
  int setParamVal(const char* v) { return Write(paramVal_, v); }
  int setMin(const char* v) { return Write(min_, v); }
  int setMax(const char* v) { return Write(max_, v); }
  int setAbsSens(const char* v) { return Write(absSens_, v); }
  int setRelSens(const char* v) { return Write(relSens_, v); }
  int setAbsSensLinearBar(const char* v) { return Write(absSensLinearBar_, v); }
  int setAbsSensLogBar(const char* v) { return Write(absSensLogBar_, v); }
  int setRelSensLinearBar(const char* v) { return Write(relSensLinearBar_, v); }
  int setRelSensLogBar(const char* v) { return Write(relSensLogBar_, v); }

  template <class V>
  void VisitFields(V& v) {
    VisitEach(v, "refDes", refDes_, "paramName", paramName_, "paramVal", paramVal_, "min", min_, "max", max_,
              "absSens", absSens_, "relSens", relSens_, "absSensLinearBar", absSensLinearBar_,
              "absSensLogBar", absSensLogBar_, "relSensLinearBar", relSensLinearBar_, "relSensLogBar",
              relSensLogBar_);
  }

 private:
  TextField refDes_, paramName_, paramVal_, min_, max_, absSens_, relSens_, absSensLinearBar_, absSensLogBar_,
      relSensLinearBar_, relSensLogBar_;
};
