#pragma once
// What the package's application commands need of the program they run in.
// The program sets its host before it enters the package into its
// interpreter; in a plain tclsh there is none, and the commands that need
// the program say so (see AppCommands.cpp).

#include <tcl.h>

#include <string>
#include <vector>

namespace corvanta {

class CorvantaHost {
 public:
  virtual ~CorvantaHost() = default;

  // The version text of the package TevraQX in the interpreter.
  virtual std::string TevraQXVersion(Tcl_Interp* interp) = 0;
  // Shows the text in the program's Tcl shell window, when it has one.
  virtual void DisplayLog(const std::string& text) = 0;
  // Opens the profile as the user's Open does (another open profile is
  // offered for saving and closed first). False, with what went wrong in
  // error, when the profile is not open afterwards. A new profile in a
  // design's profiles folder is made when newProfileOfDesign names the design.
  virtual bool OpenProfile(const std::string& path, const std::string& newProfileOfDesign, std::string* error) = 0;
  // Lets the user pick a profile file; false when none was picked.
  virtual bool SelectProfile(std::string* path) = 0;
  // The open profile's path; empty when none is open.
  virtual std::string ActiveProfilePath() = 0;
  // The names of the open profile's simulation profiles, in order.
  virtual std::vector<std::string> SimulationProfileNames() = 0;
  // Runs the analysis of the name (as the command line names them) on the
  // open profile and returns when it has ended. False, with what went wrong
  // in error, when it could not start, was stopped or reported an error.
  virtual bool RunAnalysis(const std::string& analysis, std::string* error) = 0;
  // How a save ended: saved; saved, with the data it names put in place
  // only by the saved profile's next open; not saved.
  enum class Saved { kYes, kDataAtNextOpen, kNo };
  // Saves the open profile to the path, which the profile does not take as
  // its own. Unless it was saved whole, what happened is in error.
  virtual Saved SaveActiveProfileAs(const std::string& path, std::string* error) = 0;
};

// The program's host; null in a plain tclsh. The caller keeps ownership.
CorvantaHost* GetCorvantaHost();
void SetCorvantaHost(CorvantaHost* host);

}  // namespace corvanta
