#pragma once
// The smoke check of one transient run: every rating of every rated part,
// measured in the run and derated by its device category's factor.

#include <string>
#include <vector>

#include "server/datamodel/SmokeData.h"
#include "server/design/Design.h"
#include "server/engines/common/DesignValues.h"
#include "server/engines/smoke/DerateFile.h"
#include "server/profile/ObjectList.h"
#include "server/waveform/WaveformSet.h"

namespace corvant::server {

class RatingChecks {
 public:
  // The ratings of the design's parts, with the derate table to apply (null:
  // no derating; it must outlive this object).
  RatingChecks(const Design& design, const DerateTable* derating);

  bool Empty() const { return parts_.empty(); }
  // The vectors the run must save for every measured rating.
  std::vector<std::string> Vectors() const;
  // One record per rating, parts in netlist order and ratings in the order
  // written. A rating whose vectors the run lacks is reported in its record.
  ObjectList<CSmokeResultsData> Check(const WaveformSet& run) const;

 private:
  // The factor of a part's rating: its category's derate type's factor for
  // the keyword, 1 without derating or without such a type or factor.
  double FactorOf(const RatedPart& part, const std::string& keyword) const;

  const Design& design_;
  const DerateTable* derating_;
  std::vector<RatedPart> parts_;
};

}  // namespace corvant::server
