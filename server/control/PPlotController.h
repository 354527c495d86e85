/*
 * Declares the parametric plotter's controller over the IQXPPlotController interface, owning a
 * PPlotEngine handed in by unique_ptr. Getters fill lists or a settings pointer through
 * references, setters take const pointers, and all calls but SetProgressCallback answer an int
 * status. Plots and their items are walked by name: the First calls give the start, and each Next
 * call takes the name the previous call gave.
 */
#pragma once
// The parametric plotter's controller: its parameters, measurements, sweep
// settings, plot information and per-run values in the profile store, and
// the sweep engine.

#include "server/control/ControllerBase.h"

namespace corvant::server {

class PPlotController : public ControllerBase<IQXPPlotController, PPlotEngine> {
 public:
  // Takes the services by value and takes over ownership of the engine.
  PPlotController(EngineServices services, std::unique_ptr<PPlotEngine> engine);

  int GetSpecifications(std::vector<CPplotSpecification*>& list) override;
  int GetPPlotSettings(CPplotSettings*& settings) override;
  int GetParameters(std::vector<CPplotParameter*>& list) override;
  int SetSpecifications(const std::vector<CPplotSpecification*>& list) override;
  int SetParameters(const std::vector<CPplotParameter*>& list) override;
  int SetSettings(const CPplotSettings* settings) override;
  int SetPlotInfo(const CPplotPlotInfo* info) override;
  int EvaluateMeasurement(const std::string& profileName, const std::string& measurement) override;
  int LoadSweepFile(const std::string& path) override;
  int WriteSweepFile(const std::string& path) override;
  int CompleteMessageText(std::string& text) override;
  int PrepareSweeps() override;
  int SetMaxSweeps(int maximum) override;
  void SetProgressCallback(QXProgressCallback callback, void* context) override;
  int GetRunValues(const std::string& fullName, std::vector<double>& values) override;
  int FirstPlot(std::string& plot) override;
  int NextPlot(const std::string& previous, std::string& plot) override;
  int FirstPlotItem(const std::string& plot, std::string& item) override;
  int NextPlotItem(const std::string& plot, const std::string& previous, std::string& item) override;
  // Answers an item's role and placement through its out parameters; isMeasurement is an int flag,
  // not a bool.
  int GetPlotItem(const std::string& plot, const std::string& item, std::string& role, int& isMeasurement,
                  int& position, int& constPosition) override;
  int GetPlotInfo(CPplotPlotInfo*& info) override;
  // Takes the plot as an int, where the other plot calls take names.
  int WritePlotData(const std::string& sweepTablePath, int plot) override;

 private:
  // Calls an engine operation that works on the store from the caller's thread.
  template <class Call>
  int OnStore(Call call);
};

}  // namespace corvant::server
