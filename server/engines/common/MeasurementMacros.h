#pragma once
// The macros of a simulation profile's measurement definitions: the global
// definitions file the simulator's ini file names, then the profile's own
// "<name>.vtl", read with the definitions library and handed to measurement
// parsing as a MacroExpander.

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "server/eval/MeasurementExpression.h"

class CVistelFunctions;

namespace corvant::server {

// Finding the simulator's ini file sets process-wide state and may copy the
// file; the engines' threads take turns at it under this lock.
std::mutex& SimulatorIniMutex();

class MeasurementMacros {
 public:
  MeasurementMacros();
  ~MeasurementMacros();
  MeasurementMacros(MeasurementMacros&&) noexcept;
  MeasurementMacros& operator=(MeasurementMacros&&) noexcept;

  // Reads the global definitions and then the file (empty: the global ones
  // only). A file that does not exist adds nothing and is no failure: a
  // profile without stored measurements has none. False with the library's
  // text when the file cannot be opened or read. Loads of every object are
  // taken one at a time, since the first one finds (and may copy) the
  // simulator's ini file through process-wide state.
  bool Load(const std::string& vtlPath, std::string& error);

  // Definitions the library could not read, one text each naming the file
  // and quoting its line; the definitions before them in their section count.
  const std::vector<std::string>& DefinitionErrors() const;
  bool Empty() const;

  // Replaces every macro call in the text by the macro's body, pass after
  // pass. Without macros the text stays as it is. The text is split with the
  // definitions' expression tokenizer (with "^" and "@" added, which
  // measurements may use) and, when a call was expanded, joined again with
  // a blank only between two neighbouring names or numbers. False with the
  // library's text for a macro that calls itself or an expansion that grows
  // too long, or the tokenizer's for a character it does not know.
  bool Expand(std::string_view text, std::string& expanded, std::string& error) const;

  // Expand as a MacroExpander for MeasurementExpression::Parse. It refers to
  // this object, which must outlive it; it may be called from several
  // threads at once.
  MacroExpander Expander() const;

 private:
  std::unique_ptr<CVistelFunctions> functions_;
};

}  // namespace corvant::server
