/*
 * Checks every rating of every rated part against one transient run. The constructor lists the
 * rated parts once. Vectors and Check each ask MeasureRating for the same measure per rating, so
 * the vectors requested before the run are the ones Check evaluates. Check gathers each rating's
 * maximum, derate factor and stress into a RatingCheck and turns that into one record.
 */
#include "server/engines/smoke/RatingChecks.h"

#include <algorithm>
#include <memory>

#include "server/engines/smoke/RatingMeasures.h"
#include "server/engines/smoke/SmokeRecord.h"
#include "server/engines/smoke/StressValues.h"

namespace corvant::server {

RatingChecks::RatingChecks(const Design& design, const DerateTable* derating)
    : design_(design), derating_(derating), parts_(ListRatedParts(design)) {}

std::vector<std::string> RatingChecks::Vectors() const {
  std::vector<std::string> vectors;
  for (const RatedPart& part : parts_) {
    for (const Rating& rating : part.ratings) {
      // Measures are rebuilt here and again in Check, so both see the same signals only because
      // they use the same design and parts.
      RatingMeasure measure = MeasureRating(design_, part, rating.keyword);
      for (std::string& name : measure.signal.Vectors()) {
        if (std::find(vectors.begin(), vectors.end(), name) == vectors.end()) vectors.push_back(std::move(name));
      }
    }
  }
  return vectors;
}

double RatingChecks::FactorOf(const RatedPart& part, const std::string& keyword) const {
  // Without a table every factor is 1, so the derated maximum equals the rated one.
  if (derating_ == nullptr) return 1;
  const DerateType* type = derating_->ForCategory(DeviceCategory(design_, part));
  const DerateFactor* factor = type == nullptr ? nullptr : type->Find(keyword);
  return factor == nullptr ? 1 : factor->value;
}

ObjectList<CSmokeResultsData> RatingChecks::Check(const WaveformSet& run) const {
  ObjectList<CSmokeResultsData> records;
  std::vector<double> stress;
  for (const RatedPart& part : parts_) {
    for (const Rating& rating : part.ratings) {
      RatingMeasure measure = MeasureRating(design_, part, rating.keyword);
      RatingCheck check{part.reference, rating.keyword, RatingDescription(rating.keyword), rating.maximum,
                        FactorOf(part, rating.keyword), measure.mask, std::nullopt, measure.reason};
      std::string error;
      StressValues values;
      // An unmeasured rating keeps the reason MeasureRating gave, and a failed Evaluate puts its
      // error text in unmeasured instead.
      if (measure.measured && measure.signal.Evaluate(run, stress, error)) {
        // When ComputeStress refuses the scale, stress stays unset and the record reports the
        // rating as not checked.
        if (ComputeStress(run.scale.real, stress, values)) check.stress = values;
        else check.unmeasured = "the run's time scale is empty or runs backwards";
      } else if (measure.measured) {
        check.unmeasured = error;
      }
      // Every rating yields one record, whether or not it was measured.
      records.Add(std::make_unique<CSmokeResultsData>(MakeSmokeRecord(check)));
    }
  }
  return records;
}

}  // namespace corvant::server
