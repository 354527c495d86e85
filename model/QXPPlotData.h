#pragma once
// The parametric-plot data of one profile: the measurements, the swept
// parameters (in sweep-level order once ordered) and ten plot slots, each
// empty or holding one plot definition by value. Slots are numbered 1 to 10
// in every operation but SetPlotAt, which takes an index 0 to 9.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/QXPPlotMeasurementData.h"
#include "model/QXPPlotParameterData.h"
#include "model/QXPPlotSettings.h"
#include "model/RecordAccessors.h"

class CQXPPlotData {
 public:
  static constexpr int kPlotSlots = 10;

  // Empty lists and slots; the diagnostic trace dump is on when the
  // product-configuration key's "Corvanta" sub-key holds "TRACE" = 1.
  CQXPPlotData();
  CQXPPlotData(const CQXPPlotData&) = default;
  CQXPPlotData& operator=(const CQXPPlotData&) = default;
  virtual ~CQXPPlotData() = default;

  QX_GET_REF(Measurements, m_measurements)
  QX_GET_REF(Parameters, m_parameters)
  bool IsTraceDumpOn() const { return m_traceDump != 0; }

  // Empties both lists, and the ten slots too when alsoPlots is set.
  void Clear(bool alsoPlots);
  // Empties every item's per-run values; points, roles and plots stay.
  void ClearValues();
  void ClearMeasurements() { m_measurements.clear(); }
  void ClearParameters() { m_parameters.clear(); }
  void AddMeasurement(const CQXPPlotMeasurementData& measurement) { m_measurements.push_back(measurement); }
  void AddParameter(const CQXPPlotParameterData& parameter) { m_parameters.push_back(parameter); }
  // Erase the first item of that full name, if any.
  void RemoveMeasurement(const char* fullName);
  void RemoveParameter(const char* fullName);
  // The first item of that full name, or null; valid until the list changes.
  CQXPPlotParameterData* FindParameter(const char* fullName);
  CQXPPlotMeasurementData* FindMeasurement(const char* fullName);
  // 1 when a parameter, else a measurement, of that full name is on; then
  // isStateOne tells whether its state is exactly 1. An empty name gives 0
  // and leaves isStateOne alone.
  int FindActiveItem(const char* fullName, bool& isStateOne) const;
  int CountActiveItems() const { return CountActiveParameters() + CountActiveMeasurements(); }
  int CountActiveParameters() const;
  int CountActiveMeasurements() const;
  // The number of per-run values of the first parameter that is on: how
  // many runs have results. 0 when no parameter is on.
  int GetRunCount() const;
  // The first parameter after index `after` (-1: from the start) whose sweep
  // level is `level`, in any case; -1 when none.
  int FindParameterByLevel(const char* level, int after) const;
  // renumber false: orders the parameters by sweep level, outer first, then
  // inner1, inner2 and so on, keeping list order within a level; a level
  // that is neither goes last, in list order. renumber true: one step per
  // parameter over the levels outer, inner1, inner2...: a level nobody has
  // goes to the first parameter of the next level, when there is one. So
  // after a parameter went, the levels behind it move up (outer, inner2,
  // inner3 become outer, inner1, inner2), while outer, inner3 stays as it
  // is; other levels stay. Returns 0.
  int OrderSweepLevels(bool renumber);
  void ResetAxisRoles();

  // Builds a plot of the items that are on (and of a parameter whose
  // component is the X axis) into the slot, named "Plot <slot>". A non-empty
  // X-axis text that names no parameter's component becomes an X-axis item
  // of its own, and the plot then shows traces over it.
  void BuildPlot(int slot, const char* xAxisText);
  void SetPlotAt(int index, const CQXPPlotSettings& plot);
  // The plot of the slot, or null when the slot is empty or out of range.
  CQXPPlotSettings* GetPlot(int slot);
  // Deletes the slot's plot and moves every later plot one slot down.
  void DeletePlot(int slot);
  void SetPlotProfile(int slot, const char* profileName, std::int32_t profileKind);
  // The filled slots from slot 1 up to the first empty one.
  int CountPlots(int& count) const;
  // Stale plots become valid again.
  void ResetPlotStates();

  // With the trace dump on, appends the text and a line end to the
  // diagnostic file; an empty text appends a dump of every item instead.
  // Reports a file that cannot be opened. Returns 1.
  int WriteTraceDump(std::string text);

 private:
  std::string ItemDump() const;

  std::vector<CQXPPlotMeasurementData> m_measurements;
  std::vector<CQXPPlotParameterData> m_parameters;
  std::array<std::optional<CQXPPlotSettings>, kPlotSlots> m_plots;
  std::int32_t m_traceDump = 0;
};
