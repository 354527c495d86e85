/*
 * Declares the sensitivity analysis's three data-model records. Each is a SectionDataOf over
 * itself, with a kClassName and a VisitFields template that hands VisitEach a field name paired
 * with each stored value. Getters fill an out-parameter and return Read's int status; setters
 * return Write's status, so callers check the code and not only the value. CSensSettings and
 * CSensSpecification keep one member per field. CSensParameter keeps its eleven texts in one
 * PackedTexts block indexed by the private Text enum, and hands each slot to VisitEach through
 * Slot(index).
 */
#pragma once
// The sensitivity analysis's data-model objects: its settings, its
// specifications (measurements) and its parameters, which also carry the
// results of one parameter for one measurement.

#include <string>

#include "server/datamodel/SectionData.h"

// Holds the variation as text, plus the minimum and maximum allowed for it, which are kept as one
// RangeField<double> pair.
class CSensSettings : public corvant::server::datamodel::SectionDataOf<CSensSettings> {
 public:
  // The name the record is identified by; the test on CMonteSpecification expects constructIDstr
  // to return the same text, so keep it equal to the class name.
  static constexpr const char* kClassName = "CSensSettings";

  // The variation of every parameter, in per cent, as text.
  int sensVar(std::string& v) const { return Read(sensVar_, v); }
  int setSensVar(const char* v) { return Write(sensVar_, v); }
  // The range the server allows for the variation.
  int sensVarMinMax(double& min, double& max) const { return Read(range_, min, max); }
  // Both bounds are written in one call, so the minimum and maximum are always stored together.
  int setSensVarMinMax(double min, double max) { return Write(range_, min, max); }

  template <class V>
  void VisitFields(V& v) {
    // Only the variation text is handed to VisitEach; the range is not among the visited fields.
    VisitEach(v, "sensVar", sensVar_);
  }

 private:
  TextField sensVar_;
  RangeField<double> range_;
};

// One measurement the analysis checks: a state flag, its profile and name, the nominal value and
// limits as text, a severity and notes.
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
    // Each name is paired with the member after it, and VisitEach receives them in this order.
    VisitEach(v, "state", state_, "profileName", profileName_, "name", name_, "nominal", nominal_, "min", min_,
              "max", max_, "severity", severity_, "notes", notes_);
  }

 private:
  // Plain members start at false and 1, unlike the TextField members.
  bool state_ = false;
  TextField profileName_, name_, nominal_, min_, max_, notes_;
  int severity_ = 1;
};

// A parameter as the analysis lists it, and the result of one parameter for
// one measurement: a profile holds one per parameter and measurement, so its
// texts share one block.
class CSensParameter : public corvant::server::datamodel::SectionDataOf<CSensParameter> {
 public:
  static constexpr const char* kClassName = "CSensParameter";

  int refDes(std::string& v) const { return Read(texts_, kRefDes, v); }
  int paramName(std::string& v) const { return Read(texts_, kParamName, v); }
  int paramVal(std::string& v) const { return Read(texts_, kParamVal, v); }
  int min(std::string& v) const { return Read(texts_, kMin, v); }
  int max(std::string& v) const { return Read(texts_, kMax, v); }
  int absSens(std::string& v) const { return Read(texts_, kAbsSens, v); }
  int relSens(std::string& v) const { return Read(texts_, kRelSens, v); }
  int absSensLinearBar(std::string& v) const { return Read(texts_, kAbsSensLinearBar, v); }
  int absSensLogBar(std::string& v) const { return Read(texts_, kAbsSensLogBar, v); }
  int relSensLinearBar(std::string& v) const { return Read(texts_, kRelSensLinearBar, v); }
  int relSensLogBar(std::string& v) const { return Read(texts_, kRelSensLogBar, v); }

  int setRefDes(const char* v) { return Write(texts_, kRefDes, v); }
  int setParamName(const char* v) { return Write(texts_, kParamName, v); }
  int setParamVal(const char* v) { return Write(texts_, kParamVal, v); }
  int setMin(const char* v) { return Write(texts_, kMin, v); }
  int setMax(const char* v) { return Write(texts_, kMax, v); }
  int setAbsSens(const char* v) { return Write(texts_, kAbsSens, v); }
  int setRelSens(const char* v) { return Write(texts_, kRelSens, v); }
  int setAbsSensLinearBar(const char* v) { return Write(texts_, kAbsSensLinearBar, v); }
  int setAbsSensLogBar(const char* v) { return Write(texts_, kAbsSensLogBar, v); }
  int setRelSensLinearBar(const char* v) { return Write(texts_, kRelSensLinearBar, v); }
  int setRelSensLogBar(const char* v) { return Write(texts_, kRelSensLogBar, v); }

  template <class V>
  void VisitFields(V& v) {
    // Each entry exposes one slot of the shared block by its index, so a visitor sees eleven
    // separately named fields.
    VisitEach(v, "refDes", texts_.Slot(kRefDes), "paramName", texts_.Slot(kParamName), "paramVal",
              texts_.Slot(kParamVal), "min", texts_.Slot(kMin), "max", texts_.Slot(kMax), "absSens",
              texts_.Slot(kAbsSens), "relSens", texts_.Slot(kRelSens), "absSensLinearBar",
              texts_.Slot(kAbsSensLinearBar), "absSensLogBar", texts_.Slot(kAbsSensLogBar), "relSensLinearBar",
              texts_.Slot(kRelSensLinearBar), "relSensLogBar", texts_.Slot(kRelSensLogBar));
  }

 private:
  // Indexes into texts_; kTextCount must stay last because it sizes the block, so a new text goes
  // before it and needs its own getter, setter and VisitEach entry.
  enum Text : std::size_t {
    kRefDes,
    kParamName,
    kParamVal,
    kMin,
    kMax,
    kAbsSens,
    kRelSens,
    kAbsSensLinearBar,
    kAbsSensLogBar,
    kRelSensLinearBar,
    kRelSensLogBar,
    kTextCount
  };
  PackedTexts<kTextCount> texts_;
};
