#pragma once
// The seam where the analyses' numerical engines plug into the controllers.
//
// Each controller owns one engine object for the life of its server. Every
// engine call runs on the controller's own thread with an EngineContext: the
// profile store (inputs and results), the design, the simulator and the run
// control (progress codes, texts, pause and stop). An engine
// - reads its inputs from the store under an Access and copies what it needs;
// - publishes results by replacing objects (ObjectList::Replace with the
//   analysis's bin, or appending new ones), never by changing an object the
//   program may hold;
// - calls CheckPoint between simulations, and hands StopFlag to the
//   simulator, so that Stop, Pause and the server's deletion take effect
//   within one simulation;
// - reports its codes with Progress and its lines with Text, in run order,
//   never while it holds an Access (a callback may call the server); the
//   controller adds 10103 before and 10104 (when stopped) and 10119 after a
//   run, so an engine never reports those;
// - returns 0, or the status code of its failure after saying why with Text
//   (and SetMessageArguments for the "%s" of that code's text).
// What it keeps between runs beyond the data-model objects goes into its
// section's engineState, which the profile file keeps.

#include <memory>
#include <string>

#include "server/control/EngineContext.h"
#include "server/profile/ProfileStore.h"

namespace corvant::server {

class Engine {
 public:
  virtual ~Engine();
  // One run of the analysis: the controller's Start(fresh, option).
  virtual int Run(EngineContext& context) = 0;
};

class MonteCarloEngine : public Engine {
 public:
  // One measurement over every stored run, into the specifications.
  virtual int Evaluate(EngineContext& context, const std::string& profileName, const std::string& measurement) = 0;
};

class SmokeEngine : public Engine {
 public:
  // Checks one simulation profile's parts against their ratings, derated by
  // the file (empty: no derating), and stores the records in the smoke section.
  virtual int Check(EngineContext& context, const std::string& profileName, const std::string& derateFile,
                    std::string& errorText) = 0;
};

class PPlotEngine : public Engine {
 public:
  // The most runs a sweep may make, for PrepareSweeps and every later run
  // alike, so a run never meets a limit older than the one last set.
  virtual void SetMaxSweeps(int maximum) = 0;
  // These three work on the store on the caller's thread, without simulating.
  virtual int PrepareSweeps(ProfileStore& store) = 0;
  // A table that cannot be written gives the line that says why.
  virtual int WriteSweepFile(ProfileStore& store, const std::string& nativePath, std::string& error) = 0;
  virtual int LoadSweepFile(ProfileStore& store, const std::string& nativePath) = 0;
  // These two run on the controller's thread like a run.
  virtual int EvaluateMeasurement(EngineContext& context, const std::string& profileName,
                                  const std::string& measurement) = 0;
  virtual int WritePlotData(EngineContext& context, const std::string& sweepTablePath, int plot) = 0;
};

// The engines of one server; a missing one makes its controller refuse runs.
struct EngineSet {
  std::unique_ptr<Engine> optimizer;
  std::unique_ptr<Engine> sensitivity;
  std::unique_ptr<MonteCarloEngine> monteCarlo;
  std::unique_ptr<SmokeEngine> smoke;
  std::unique_ptr<PPlotEngine> parametricPlot;
};

}  // namespace corvant::server
