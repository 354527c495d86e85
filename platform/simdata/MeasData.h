#pragma once
// One measurement as the simulator's waveform viewer keeps it for a
// simulation profile: the expression, whether it is enabled, and the kind of
// analysis it measures.

#include <vector>

#include "platform/simdata/TvrString.h"

// The analysis kinds a measurement belongs to.
inline constexpr char kMeasTransient = 0;
inline constexpr char kMeasDC = 1;
inline constexpr char kMeasAC = 2;

class MeasData {
 public:
  MeasData() = default;
  MeasData(const tvr_string& name, bool enabled, char type);

  const tvr_string& getName() const { return name_; }
  void setName(const tvr_string& name);
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // kMeasTransient, kMeasDC or kMeasAC.
  char getType() const { return type_; }

  bool operator==(const MeasData&) const = default;

 private:
  tvr_string name_;
  bool enabled_ = true;
  char type_ = kMeasTransient;
};

using MeasDataVector = std::vector<MeasData>;
