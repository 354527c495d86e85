#pragma once
// The smoke analysis's data-model objects: its settings, a list of keyed
// texts (the derating choice), and the result record of one rated parameter
// of one part.

#include <string>

#include "server/datamodel/KeyedTexts.h"
#include "server/datamodel/SectionData.h"

class CSmokeSettings : public corvant::server::datamodel::SectionDataOf<CSmokeSettings> {
 public:
  static constexpr const char* kClassName = "CSmokeSettings";

  // 0 and the value when the key exists.
  int getSmokeSetting(const char* key, std::string& value) const { return settings_.Get(key, value); }
  // Adds the key or replaces its value.
  int setSmokeSetting(const char* key, const char* value) { return settings_.Set(key, value); }

  template <class V>
  void VisitFields(V& v) {
    VisitEach(v, "settings", settings_);
  }

 private:
  corvant::server::datamodel::KeyedTexts settings_;
};

// One rated parameter of one part after a smoke check: its limits, the
// measured RMS, average and peak values and their percentages of the derated
// limits. Records handed to the program are its own; it releases each with
// deleteObject.
class CSmokeResultsData : public corvant::server::datamodel::SectionDataOf<CSmokeResultsData> {
 public:
  static constexpr const char* kClassName = "CSmokeResultsData";

  int getErrorString(std::string& v) const { return Read(errorString_, v); }
  int getRefDes(std::string& v) const { return Read(refDes_, v); }
  int getKeyword(std::string& v) const { return Read(keyword_, v); }
  int getDescription(std::string& v) const { return Read(description_, v); }
  // Which limits the parameter has: 1 peak, 2 average, 4 RMS.
  int getMaxOpMask(unsigned& v) const { return Read(maxOpMask_, v); }
  int getMaxOpValue(double& v) const { return Read(maxOpValue_, v); }
  int getRMSDeratedMax(double& v) const { return Read(rmsDeratedMax_, v); }
  int getRMSValue(double& v) const { return Read(rmsValue_, v); }
  int getRMSPercent(double& v) const { return Read(rmsPercent_, v); }
  int getAverageDeratedMax(double& v) const { return Read(averageDeratedMax_, v); }
  int getAverageValue(double& v) const { return Read(averageValue_, v); }
  int getAveragePercent(double& v) const { return Read(averagePercent_, v); }
  int getPeakDeratedMax(double& v) const { return Read(peakDeratedMax_, v); }
  int getPeakValue(double& v) const { return Read(peakValue_, v); }
  int getPeakPercent(double& v) const { return Read(peakPercent_, v); }
  void deleteObject() { delete this; }

  int setErrorString(const char* v) { return Write(errorString_, v); }
  int setRefDes(const char* v) { return Write(refDes_, v); }
  int setKeyword(const char* v) { return Write(keyword_, v); }
  int setDescription(const char* v) { return Write(description_, v); }
  int setMaxOpMask(unsigned v) { return Write(maxOpMask_, v); }
  int setMaxOpValue(double v) { return Write(maxOpValue_, v); }
  int setRMS(double deratedMax, double value, double percent) {
    return SetLimit(rmsDeratedMax_, rmsValue_, rmsPercent_, deratedMax, value, percent);
  }
  int setAverage(double deratedMax, double value, double percent) {
    return SetLimit(averageDeratedMax_, averageValue_, averagePercent_, deratedMax, value, percent);
  }
  int setPeak(double deratedMax, double value, double percent) {
    return SetLimit(peakDeratedMax_, peakValue_, peakPercent_, deratedMax, value, percent);
  }

  template <class V>
  void VisitFields(V& v) {
    VisitEach(v, "errorString", errorString_, "refDes", refDes_, "keyword", keyword_, "description", description_,
              "maxOpMask", maxOpMask_, "maxOpValue", maxOpValue_, "rmsDeratedMax", rmsDeratedMax_, "rmsValue",
              rmsValue_, "rmsPercent", rmsPercent_, "averageDeratedMax", averageDeratedMax_, "averageValue",
              averageValue_, "averagePercent", averagePercent_, "peakDeratedMax", peakDeratedMax_, "peakValue",
              peakValue_, "peakPercent", peakPercent_);
  }

 private:
  static int SetLimit(double& deratedMax, double& value, double& percent, double newMax, double newValue,
                      double newPercent) {
    deratedMax = newMax;
    value = newValue;
    percent = newPercent;
    return 0;
  }

  TextField errorString_, refDes_, keyword_, description_;
  unsigned maxOpMask_ = 0;
  double maxOpValue_ = 0, rmsDeratedMax_ = 0, rmsValue_ = 0, rmsPercent_ = 0, averageDeratedMax_ = 0,
         averageValue_ = 0, averagePercent_ = 0, peakDeratedMax_ = 0, peakValue_ = 0, peakPercent_ = 0;
};
