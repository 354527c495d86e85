#pragma once
// The program as the scripting package's host: its application commands
// reach the open profile, the profile template, the Tcl shell window and the
// file dialog through it.

#include "scripting/package/CorvantaHost.h"

namespace corvanta::program {

class ProgramHost : public CorvantaHost {
 public:
  std::string TevraQXVersion(Tcl_Interp* interp) override;
  void DisplayLog(const std::string& text) override;
  // A profile that is missing, in a design's profiles folder, is made new
  // with every simulation profile of the design.
  bool OpenProfile(const std::string& path, const std::string& newProfileOfDesign, std::string* error) override;
  bool SelectProfile(std::string* path) override;
  std::string ActiveProfilePath() override;
  std::vector<std::string> SimulationProfileNames() override;
  // Starts the analysis as the Start command does, then serves the program's
  // events (the window stays alive) until the analysis has ended.
  bool RunAnalysis(const std::string& analysis, std::string* error) override;
  Saved SaveActiveProfileAs(const std::string& path, std::string* error) override;
};

// The simulation profiles of a design (the ".sim" files beside it), in name
// order, as the '|'-separated list that a new profile is opened with.
std::string SimulationProfilesOfDesign(const std::string& designPath);

}  // namespace corvanta::program
