/*
 * Supplies the example filter's Monte Carlo cases and builds the ngspice control-language deck
 * that repeats the engine's loop, plus two helpers for the benchmarks. ControlLoopDeck reads the
 * circuit and both analysis profiles from FilterFolder and ends the process through Fail on any
 * read or write error. AnalysisEnd is shared between the controller's callback thread and the
 * thread that waits: both sides work on its fields under its mutex. Reset must come before each
 * start, or a completion left from the last run would end Wait at once. TempFolder makes a unique
 * folder and removes it with all its contents when destroyed.
 */
#include "bench/FilterMonteCarlo.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>

#include "server/design/DeckBuilder.h"
#include "server/design/SimulationProfile.h"
#include "server/design/SpiceNumber.h"
#include "server/engines/common/DesignValues.h"
#include "server/interface/QXStatus.h"

namespace corvant::bench {

namespace fs = std::filesystem;
using namespace corvant::server;

namespace {

// The analysis command of a profile in the control language: its line
// without the dot.
std::string ControlAnalysis(const std::string& profileName, std::vector<std::string>* options) {
  SimulationProfile profile;
  std::string error;
  // Fail never returns, so the profile is filled in below this line.
  if (!ReadSimulationProfile(FilterFolder() / profileName, profile, error)) Fail(error);
  for (const std::string& line : profile.optionLines) {
    // The first word is dropped, up to the first blank or tab, and "option " is put in its place,
    // e.g. ".options reltol=1e-4" becomes "option reltol=1e-4". A line with no blank gives npos,
    // which plus one wraps to 0, so the whole line is kept.
    if (options) options->push_back("option " + line.substr(line.find_first_of(" \t") + 1));
  }
  // Drops the leading dot, e.g. ".tran 1u 1m" becomes "tran 1u 1m".
  return profile.analysisLine.substr(1);
}

}  // namespace

const FilterCase& FilterCaseOf(std::int64_t index) {
  // Case 0 alone has more than one measurement, so only its deck adds the step response.
  static const FilterCase cases[] = {
      {2000, {{"response.sim", "HighCutoff(V(out),3)"}, {"step.sim", "Overshoot(V(out))"}, {"step.sim", "Risetime(V(out))"}}},
      {10000, {{"response.sim", "HighCutoff(V(out),3)"}}},
  };
  return cases[index];
}

const fs::path& FilterFolder() {
  static const fs::path folder = fs::path(CORVANT_EXAMPLES_DIR) / "sallen_key";
  return folder;
}

std::string ControlLoopDeck(const FilterCase& measured, bool quit) {
  Design design;
  std::string error;
  if (!design.Read(FilterFolder() / "sallen_key.cir", error)) Fail(error);
  std::string deck = design.Title() + "\n";
  if (!design.WriteStatements({}, deck, error)) Fail(error);
  deck += ".control\nset noaskquit\nlet run = 0\nwhile run < " + std::to_string(measured.runs) + "\n";
  for (const DesignValue& value : ListDesignValues(design)) {
    // Only device values that have both a tolerance and a nominal are altered; parameters are
    // skipped.
    if (!value.tolerance || !value.nominal || value.isParameter) continue;
    // Divides by 100 for the percent and by 3 for three standard deviations: 5% gives about
    // 0.0167, so 1 in 20 draws lands beyond about ±3.3%.
    std::string spread = FormatSpiceNumber(value.tolerance->plusPercent / 300);
    deck += "  alter @" + value.name + "[" + DeviceValueParameter(value.kind) + "] = " +
            FormatSpiceNumber(*value.nominal) + "*(1+" + spread + "*sgauss(0))\n";
  }
  // The response profile's options are not collected. The corner is the first point where vdb(out)
  // falls through -3.
  deck += "  " + ControlAnalysis("response.sim", nullptr) + "\n  meas ac corner when vdb(out)=-3 fall=1\n";
  if (measured.Step()) {
    std::vector<std::string> options;
    std::string analysis = ControlAnalysis("step.sim", &options);
    for (const std::string& option : options) deck += "  " + option + "\n";
    deck += "  " + analysis + "\n  meas tran peak max v(out)\n" +
            "  meas tran rise trig v(out) val=0.1 rise=1 targ v(out) val=0.9 rise=1\n";
  }
  // destroy all drops each run's plots, so they do not pile up over thousands of runs.
  deck += "  destroy all\n  let run = run + 1\nend\n";
  if (quit) deck += "quit\n";
  deck += ".endc\n.end\n";
  return deck;
}

void Fail(const std::string& text) {
  std::fprintf(stderr, "%s\n", text.c_str());
  std::exit(1);
}

void AnalysisEnd::OnProgress(int code, long value, void* context) {
  auto& self = *static_cast<AnalysisEnd*>(context);
  // Every status code wakes the waiter; Wait's predicate decides whether it has ended.
  std::lock_guard lock(self.mutex_);
  // Keeps the last runs count reported; Wait returns it once complete_ is set.
  if (code == server::status::kRunsDone) self.done_ = value;
  if (code == server::status::kComplete) self.complete_ = true;
  self.ended_.notify_all();
}

void AnalysisEnd::Reset() {
  std::lock_guard lock(mutex_);
  complete_ = false;
  done_ = 0;
}

long AnalysisEnd::Wait() {
  std::unique_lock lock(mutex_);
  // The predicate also covers a completion signalled before Wait began and spurious wakeups.
  ended_.wait(lock, [&] { return complete_; });
  return done_;
}

TempFolder::TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "corvant-bench-XXXXXX").string();
  // mkdtemp rewrites the X's in place, so pattern now names the folder it made.
  if (::mkdtemp(pattern.data()) == nullptr) Fail("no temporary folder");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The error_code overload keeps the destructor from throwing when removal fails.
  fs::remove_all(path_, ignored);
}

}  // namespace corvant::bench
