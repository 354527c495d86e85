/*
 * Drives the ngspice shared library for one job at a time, feeding it decks and reading back the
 * plot each run makes. Run clears the output buffers and turns on collection, so OnText passes the
 * library's lines to Keep. Prepare then reloads the deck only when it must, and applies parameter
 * and device changes by comparing them with the maps of what the previous run set. After "run",
 * Collect copies the current plot's scale and vectors out. Start succeeds once per process, and
 * once OnExit sets exitRequested_, no further commands are sent.
 */
#include "server/worker/NgspiceSession.h"

#include <ngspice/sharedspice.h>

#include <algorithm>
#include <atomic>
#include <string_view>

#include "server/design/SpiceText.h"
#include "server/sim/VectorNames.h"
#include "server/worker/StartupFolder.h"

namespace corvant::server {

namespace {

// Set by the first Start and cleared nowhere, so a second Start fails even when the first one
// failed or its session is gone.
std::atomic<bool> g_started{false};

// Vector types of the library's plots.
constexpr int kVoltageVector = 3;
constexpr int kCurrentVector = 4;

// WaveformName turns a current vector such as "vin#branch" into "i(vin)".
constexpr std::string_view kBranchSuffix = "#branch";

// Sends one command; the library takes a writable text.
void Command(std::string command) { ngSpice_Command(command.data()); }

// The names the library may give a plot's scale, by analysis.
std::vector<std::string> ScaleCandidates(AnalysisKind kind) {
  // Collect tries these names in order and keeps the first one Fetch finds. An operating point
  // gives none, so Collect reports that there is no scale.
  switch (kind) {
    case AnalysisKind::Transient: return {"time"};
    case AnalysisKind::Ac: return {"frequency"};
    case AnalysisKind::Dc: return {"v-sweep", "i-sweep", "temp-sweep", "res-sweep"};
    case AnalysisKind::OperatingPoint: break;
  }
  return {};
}

// How a plot's own vector is called in a waveform set: node voltages as
// "v(node)", branch currents as "i(source)".
std::string WaveformName(const std::string& name, int type) {
  // Names already in call form, such as "v(a,b)", or holding an index are kept as they stand.
  if (name.find('(') != std::string::npos || name.find('[') != std::string::npos) return name;
  // The name must be longer than the suffix, so a bare "#branch" never becomes "i()".
  if (type == kCurrentVector && name.size() > kBranchSuffix.size() &&
      name.compare(name.size() - kBranchSuffix.size(), kBranchSuffix.size(), kBranchSuffix) == 0)
    return "i(" + name.substr(0, name.size() - kBranchSuffix.size()) + ")";
  // For example, a voltage vector "out" becomes "v(out)". Other types pass through unchanged.
  if (type == kVoltageVector) return "v(" + name + ")";
  return name;
}

}  // namespace

std::unique_ptr<NgspiceSession> NgspiceSession::Start(std::string& error) {
  // exchange returns the old value, so only the first caller gets past this point. The flag stays
  // set even if start-up then fails.
  if (g_started.exchange(true)) {
    error = "ngspice already runs in this process";
    return nullptr;
  }
  // The constructor is private, so make_unique cannot reach it.
  std::unique_ptr<NgspiceSession> session(new NgspiceSession());
  // No status callback: the library then skips its progress reports, which
  // read the clock at every step of an analysis.
  int status = -1;
  // session.get() is the user pointer that OnText and OnExit cast back, so the session must
  // outlive the library's callbacks.
  auto start = [&] {
    status = ngSpice_Init(&NgspiceSession::OnText, nullptr, &NgspiceSession::OnExit, nullptr, nullptr, nullptr,
                          session.get());
  };
  // When InStartupFolder returns false, status may still be -1, and error already holds the
  // reason.
  if (!InStartupFolder(start, error)) return nullptr;
  if (status != 0) {
    error = "ngspice did not start";
    return nullptr;
  }
  return session;
}

std::string NgspiceSession::Version() const { return "ngspice-" NGSPICE_PACKAGE_VERSION " shared library"; }

// Lines are kept only while Run collects. Lines with a "stderr " prefix are also recorded as error
// lines for Failed and FailureText. Lines with no known prefix are kept whole as ordinary
// messages.
int NgspiceSession::OnText(char* text, int, void* self) {
  auto* session = static_cast<NgspiceSession*>(self);
  if (!session->collecting_ || !text) return 0;
  std::string_view line(text);
  bool isError = false;
  if (line.rfind("stdout ", 0) == 0) {
    line.remove_prefix(7);
  } else if (line.rfind("stderr ", 0) == 0) {
    line.remove_prefix(7);
    isError = true;
  }
  session->Keep(std::string(line), isError);
  return 0;
}

// Only records the request. Unload, Run and Usable check it before sending any command.
int NgspiceSession::OnExit(int, bool, bool, int, void* self) {
  static_cast<NgspiceSession*>(self)->exitRequested_ = true;
  return 0;
}

void NgspiceSession::Keep(std::string line, bool isError) {
  // Both caps are checked before adding, so one long line can be dropped while later short ones
  // still fit. For example, at 1,048,000 bytes a 700-byte line is dropped (1,048,700 > 1,048,576),
  // but a 500-byte line is kept. dropped_ feeds the note that Run appends.
  if (messages_.size() >= kMaxMessages || messageBytes_ + line.size() > kMaxMessageBytes) {
    ++dropped_;
    return;
  }
  messageBytes_ += line.size();
  // An error line dropped by the caps never reaches Failed either.
  if (isError) errorLines_.push_back(line);
  messages_.push_back(std::move(line));
}

bool NgspiceSession::Fetch(const std::string& name, WaveformVector& vector) const {
  // Copied because the library takes a writable char*.
  std::string query = name;
  pvector_info info = ngGet_Vec_Info(query.data());
  // A missing vector or negative length counts as not found. Collect then leaves the vector out.
  if (!info || info->v_length < 0) return false;
  auto length = static_cast<std::size_t>(info->v_length);
  // The library hands out one record that its next answer overwrites, so
  // the data are copied at once.
  if (info->v_realdata) {
    vector.real.assign(info->v_realdata, info->v_realdata + length);
  } else if (info->v_compdata) {
    vector.real.resize(length);
    vector.imag.resize(length);
    for (std::size_t i = 0; i < length; ++i) {
      vector.real[i] = info->v_compdata[i].cx_real;
      vector.imag[i] = info->v_compdata[i].cx_imag;
    }
  } else if (length > 0) {
    return false;
  }
  return true;
}

bool NgspiceSession::FetchAll(const std::string& plot, const std::string& scale, RunResult& result) const {
  std::string query = plot;
  char** names = ngSpice_AllVecs(query.data());
  for (std::size_t i = 0; names && names[i]; ++i) {
    std::string name = names[i];
    // The scale is skipped because Collect has already fetched it.
    if (name == scale) continue;
    std::string qualified = plot + "." + name;
    pvector_info info = ngGet_Vec_Info(qualified.data());
    // A name that cannot be looked up is skipped, but one found and then unreadable fails the
    // whole set.
    if (!info) continue;
    WaveformVector vector;
    vector.name = ToLower(WaveformName(name, info->v_type));
    if (!Fetch(qualified, vector)) return false;
    result.waveforms.vectors.push_back(std::move(vector));
  }
  return true;
}

std::string NgspiceSession::FailureText() const {
  std::string text;
  for (const std::string& line : errorLines_) {
    if (!text.empty()) text += '\n';
    text += line;
  }
  // Error lines are joined with newlines. The fixed text is used only when there are none.
  return text.empty() ? "the simulation produced no results" : text;
}

// The scale and the job's vectors of the plot a run made, or an error.
void NgspiceSession::Collect(const SimJob& job, const std::string& plot, RunResult& result) const {
  std::string scale;
  // For example, a DC sweep of a current source fails on "v-sweep" and settles on "i-sweep".
  for (const std::string& candidate : ScaleCandidates(job.kind)) {
    if (Fetch(candidate, result.waveforms.scale)) {
      scale = candidate;
      break;
    }
  }
  if (scale.empty()) {
    result.error = "the " + plot + " results have no scale for this analysis";
    return;
  }
  // An AC scale is complex with nothing in its imaginary part.
  result.waveforms.scale.imag.clear();
  result.waveforms.scale.name = job.scaleName.empty() ? scale : job.scaleName;
  // FetchAll runs only when the job names no vectors, in which case the loop below does nothing.
  if (job.vectors.empty() && !FetchAll(plot, scale, result)) {
    result.error = "the " + plot + " results could not be read";
    return;
  }
  for (const std::string& name : job.vectors) {
    WaveformVector vector;
    vector.name = ToLower(name);
    // The query uses the name that SimulatorVectorName gives, while the result keeps the job's
    // lowercased name.
    if (Fetch(SimulatorVectorName(vector.name), vector)) result.waveforms.vectors.push_back(std::move(vector));
  }
  // Every vector must have the scale's point count; a 100-point vector against a 101-point scale
  // fails the run.
  for (const WaveformVector& vector : result.waveforms.vectors) {
    if (vector.real.size() != result.waveforms.scale.real.size()) {
      result.error = "the vector '" + vector.name + "' has " + std::to_string(vector.real.size()) +
                     " points where the scale has " + std::to_string(result.waveforms.scale.real.size());
      return;
    }
  }
}

std::string NgspiceSession::Key(const CircuitChange& change) {
  // Parameters are keyed by bare name and device values as "@name[parameter]", e.g.
  // "@r1[resistance]". These keys go straight into the alter commands.
  return change.target == CircuitChange::Target::Parameter ? change.name
                                                           : "@" + change.name + "[" + change.parameter + "]";
}

bool NgspiceSession::Failed() const {
  // Any stderr line beginning with "error", in any letter case, counts as a failure, as does an
  // exit request.
  return exitRequested_ || std::any_of(errorLines_.begin(), errorLines_.end(),
                                       [](const std::string& line) { return StartsWithNoCase(line, "error"); });
}

bool NgspiceSession::Load(const std::string& deck) {
  Unload();
  std::vector<std::string> lines;
  // The deck is split on '\n', with a trailing '\r' removed. "a\r\nb\n" gives "a" and "b", with no
  // empty last line.
  for (std::string_view rest = deck; !rest.empty();) {
    std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  // circuit points into lines, so lines must outlive the ngSpice_Circ call. A null entry ends the
  // array.
  std::vector<char*> circuit;
  for (std::string& line : lines) circuit.push_back(line.data());
  circuit.push_back(nullptr);
  // Whatever came of it, the library may hold a circuit to remove.
  loaded_ = true;
  if (ngSpice_Circ(circuit.data()) != 0 || Failed()) return false;
  // Recorded only on success, so a failed load forces a reload on the next run.
  loadedDeck_ = deck;
  return true;
}

void NgspiceSession::Unload() {
  // The library is sent remcirc only when something is loaded and it still takes commands.
  if (loaded_ && !exitRequested_) Command("remcirc");
  loaded_ = false;
  loadedDeck_.clear();
  parameters_.clear();
  devices_.clear();
}

bool NgspiceSession::SetParameters(const std::vector<CircuitChange>& changes) {
  std::map<std::string, Applied> wanted;
  // If two changes share a key, the later one wins.
  for (const CircuitChange& change : changes) wanted[Key(change)] = {change.value, change.restore};
  bool changed = false;
  // Keys that the previous run set and this job omits are put back to their restore values.
  for (const auto& [key, applied] : parameters_) {
    if (wanted.count(key) == 0) {
      Command("alterparam " + key + "=" + applied.restore);
      changed = true;
    }
  }
  for (const auto& [key, applied] : wanted) {
    auto now = parameters_.find(key);
    if (now == parameters_.end() || now->second.value != applied.value) {
      Command("alterparam " + key + "=" + applied.value);
      changed = true;
    }
  }
  parameters_ = std::move(wanted);
  // Reset runs only when some value actually changed, which saves a re-parse on repeated runs.
  if (!changed) return true;
  // The circuit is parsed again with the new values; devices are back to
  // what the deck says.
  Command("reset");
  // Reset undoes earlier alters, so SetDevices must then apply every device value again.
  devices_.clear();
  return !Failed();
}

void NgspiceSession::SetDevices(const std::vector<CircuitChange>& changes) {
  std::map<std::string, Applied> wanted;
  for (const CircuitChange& change : changes) wanted[Key(change)] = {change.value, change.restore};
  for (const auto& [key, applied] : devices_) {
    // Problems here surface through the Failed check in Prepare.
    if (wanted.count(key) == 0) Command("alter " + key + " = " + applied.restore);
  }
  for (const auto& [key, applied] : wanted) {
    auto now = devices_.find(key);
    if (now == devices_.end() || now->second.value != applied.value) Command("alter " + key + " = " + applied.value);
  }
  devices_ = std::move(wanted);
}

// The circuit of the job's deck, with the job's values and no others set.
bool NgspiceSession::Prepare(const SimJob& job) {
  std::vector<CircuitChange> parameters, devices;
  for (const CircuitChange& change : job.changes) {
    (change.target == CircuitChange::Target::Parameter ? parameters : devices).push_back(change);
  }
  // A change with an empty restore cannot be put back by command. When this job drops it, the deck
  // is loaded afresh.
  auto needsReload = [&](const std::map<std::string, Applied>& applied, const std::vector<CircuitChange>& wanted) {
    return std::any_of(applied.begin(), applied.end(), [&](const auto& entry) {
      return entry.second.restore.empty() && std::none_of(wanted.begin(), wanted.end(), [&](const CircuitChange& change) {
               return Key(change) == entry.first;
             });
    });
  };
  bool reload = !loaded_ || job.deck != loadedDeck_ || needsReload(parameters_, parameters) ||
                needsReload(devices_, devices);
  // Load clears both maps through Unload, so the calls below apply every change.
  if (reload && !Load(job.deck)) return false;
  if (!SetParameters(parameters)) return false;
  SetDevices(devices);
  return !Failed();
}

RunResult NgspiceSession::Run(const SimJob& job) {
  // Output from the previous run is discarded before this run's library output arrives.
  messages_.clear();
  errorLines_.clear();
  messageBytes_ = 0;
  dropped_ = 0;
  collecting_ = true;

  bool prepared = Prepare(job);
  if (prepared) Command("run");

  RunResult result;
  result.waveforms.kind = job.kind;
  // A missing current plot is treated like the "const" plot, which means the run left no results.
  std::string plot = ngSpice_CurPlot() ? ngSpice_CurPlot() : "const";
  if (!prepared || plot == "const" || Failed()) result.error = FailureText();
  else Collect(job, plot, result);
  result.ok = result.error.empty();
  // A failed run returns no vectors, even those Collect had already added.
  if (!result.ok) result.waveforms = WaveformSet{job.kind, {}, {}};
  // The note is added after the caps, so it is always present.
  if (dropped_ > 0) messages_.push_back("(" + std::to_string(dropped_) + " more lines of simulator output left out)");
  result.messages = std::move(messages_);
  // Cleared after the move because a moved-from vector is left in an unspecified state.
  messages_.clear();

  collecting_ = false;
  // A library that asked to exit takes no more commands; a circuit that
  // failed is loaded afresh for the next run.
  if (!exitRequested_) Command("destroy all");
  if (!result.ok) Unload();
  return result;
}

}  // namespace corvant::server
