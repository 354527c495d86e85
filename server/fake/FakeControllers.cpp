/*
 * Fake versions of the optimizer, sensitivity, Monte Carlo, parametric-plot and smoke controllers,
 * all built on one template that also handles run control. Each call first goes through Call under
 * a dotted name such as "Optimizer.Start", with its arguments as text. The status that comes back
 * decides whether the fake's shared data is then read or written under Lock(). Pulls hand out the
 * data's own objects, and pushes replace a list with copies. A few getters (error history, smoke
 * results) return freshly allocated copies instead. Start and the ending calls queue the
 * controller's runner on the server.
 */
#include <algorithm>
#include <cstring>

#include "server/control/DefaultSensParameters.h"
#include "server/control/MessageText.h"
#include "server/datamodel/MonteCarloData.h"
#include "server/datamodel/OptimizerData.h"
#include "server/datamodel/PPlotData.h"
#include "server/datamodel/SensitivityData.h"
#include "server/datamodel/SmokeData.h"
#include "server/design/SpiceText.h"
#include "server/fake/FakeObjects.h"
#include "server/fake/FakeRunner.h"
#include "server/interface/QXStatus.h"

namespace corvant::server::fake {

namespace {

// Arguments are recorded as text: numbers in decimal, and flags as "true" or "false".
std::string Text(long value) { return std::to_string(value); }
std::string Flag(bool value) { return value ? "true" : "false"; }

// Only the length of a pushed list is recorded with the call, not its contents.
template <class T>
std::string Count(const std::vector<T*>& list) {
  return std::to_string(list.size());
}

// The flag starts false, so the answer is false unless isCurveFit sets it.
bool IsCurveFit(const COptSpecification& specification) {
  bool curveFit = false;
  specification.isCurveFit(curveFit);
  return curveFit;
}

// What every fake controller does with its runs and callbacks.
template <class Interface>
class ControllerFake : public Interface, protected FakePart {
 public:
  // kind_ tells the server which controller a queued runner belongs to. runner_ carries the
  // callbacks and the running flag.
  ControllerFake(FakeServer& server, FakeController kind, std::string name)
      : FakePart(server), kind_(kind), name_(std::move(name)), runner_(server) {}

  // The run is queued as a normal run (stop flag false) only when the recorded call answers 0. Any
  // other status is returned with nothing queued.
  int Start(int fresh, int option) override {
    int status = Call(name_ + ".Start", {Text(fresh), Text(option)});
    if (status == 0) Server().Enqueue(runner_, kind_, false);
    return status;
  }
  int Stop() override { return EndRun("Stop"); }
  int Abandon() override { return EndRun("Abandon"); }
  int Pause() override { return Call(name_ + ".Pause"); }
  int Resume() override { return Call(name_ + ".Resume"); }
  // The recorded call's status is ignored. The answer comes only from the runner's running flag.
  bool IsRunning() override {
    Call(name_ + ".IsRunning");
    return runner_.running;
  }
  // Only whether a callback was given is recorded, not its address. The callback and its context
  // are then kept together for the runner.
  void SetTextCallback(QXTextCallback callback, void* context) override {
    Call(name_ + ".SetTextCallback", {Flag(callback != nullptr)});
    runner_.text.Set(callback, context);
  }

 protected:
  // The call ends the run: the steps still to come give way to the stop's.
  int EndRun(const std::string& call) {
    int status = Call(name_ + "." + call);
    // Stopping steps are queued only for a run in progress. Stop or Abandon on an idle controller
    // just records the call and returns its status.
    if (status == 0 && runner_.running) Server().Enqueue(runner_, kind_, true);
    return status;
  }
  void SetProgress(QXProgressCallback callback, void* context) {
    Call(name_ + ".SetProgressCallback", {Flag(callback != nullptr)});
    runner_.progress.Set(callback, context);
  }
  // The text is recorded as passed, before any placeholder is filled.
  int Complete(std::string& text) {
    int status = Call(name_ + ".CompleteMessageText", {text});
    auto lock = Lock();
    // Placeholders are filled from the data's message arguments only on status 0. On failure the
    // caller's text is left as it was.
    if (status == 0) text = FillPlaceholders(text, Data().messageArguments);
    return status;
  }
  // Answers a pull with the data's own objects.
  template <class T>
  int Pull(const std::string& call, std::vector<std::string> arguments, const ObjectList<T>& source,
           std::vector<T*>& list) {
    int status = Call(name_ + "." + call, std::move(arguments));
    auto lock = Lock();
    // The caller gets pointers to objects the data still owns, so changes made through them change
    // the fake's data.
    if (status == 0) list = source.Pointers();
    return status;
  }
  // Takes a push into the data as copies.
  template <class T>
  int Push(const std::string& call, const std::vector<T*>& list, ObjectList<T>& target) {
    int status = Call(name_ + "." + call, {Count(list)});
    auto lock = Lock();
    // The whole target list is replaced with copies, so the caller keeps ownership of the objects
    // it pushed.
    if (status == 0) target = ObjectList<T>::CopyOf(list);
    return status;
  }
  // A call that only records and answers.
  int Plain(const std::string& call, std::vector<std::string> arguments = {}) {
    return Call(name_ + "." + call, std::move(arguments));
  }

 private:
  FakeController kind_;
  std::string name_;
  // Holds the run state and the text and progress callbacks handed to the server's queue.
  FakeServer::Runner runner_;
};

// Unlike the other controllers, the optimizer's Pause ends the run through EndRun, which queues
// the stopping steps.
class FakeOptimizer : public ControllerFake<IQXOptimizerController> {
 public:
  explicit FakeOptimizer(FakeServer& server) : ControllerFake(server, FakeController::Optimizer, "Optimizer") {}

  // The optimizer pauses by ending its run, as the real one does.
  int Pause() override { return EndRun("Pause"); }

  // The run's entry of the data's history; any run past it is the last entry.
  OptimizerRun& RunAt(int run) {
    auto& runs = Data().profile.optimizer.runs;
    // Negative runs clamp to 0, and runs past the end clamp to the last entry. With three runs, -1
    // gives entry 0 and 7 gives entry 2. At least one run must exist.
    return runs[std::min<std::size_t>(static_cast<std::size_t>(std::max(run, 0)), runs.size() - 1)];
  }
  int GetSpecifications(std::vector<COptSpecification*>& list, int run, bool curveFit) override {
    int status = Plain("GetSpecifications", {Text(run), Flag(curveFit)});
    auto lock = Lock();
    if (status != 0) return status;
    list.clear();
    // Only specifications whose curve-fit flag matches the request are returned. They are pointers
    // to the run's own objects.
    for (COptSpecification* specification : RunAt(run).specifications.Pointers()) {
      if (IsCurveFit(*specification) == curveFit) list.push_back(specification);
    }
    return 0;
  }
  int GetParameters(std::vector<COptParameter*>& list, int run) override {
    auto lock = Lock();
    return Pull("GetParameters", {Text(run)}, RunAt(run).parameters, list);
  }
  int SetSpecifications(const std::vector<COptSpecification*>& list, bool curveFit) override {
    int status = Plain("SetSpecifications", {Count(list), Flag(curveFit)});
    auto lock = Lock();
    if (status != 0) return status;
    // Writes always go to the next run's entry, whatever run the getters were reading.
    auto& specifications = Data().profile.optimizer.NextRun().specifications;
    ObjectList<COptSpecification> kept;
    // Copies of specifications of the other kind are kept first, so setting curve-fit ones leaves
    // the rest in place and the reverse.
    specifications.ForEach([&](const COptSpecification& specification) {
      if (IsCurveFit(specification) != curveFit) kept.Add(std::make_unique<COptSpecification>(specification));
    });
    for (const COptSpecification* specification : list) {
      // Null entries in the pushed list are skipped.
      if (specification == nullptr) continue;
      // Each new copy is marked with the requested kind, whatever flag it arrived with.
      kept.Add(std::make_unique<COptSpecification>(*specification)).setIsCurveFit(curveFit);
    }
    specifications = std::move(kept);
    return 0;
  }
  int SetParameters(const std::vector<COptParameter*>& list) override {
    auto lock = Lock();
    return Push("SetParameters", list, Data().profile.optimizer.NextRun().parameters);
  }
  int GetErrorHistory(std::vector<COptErrors*>& list) override {
    int status = Plain("GetErrorHistory");
    auto lock = Lock();
    if (status != 0) return status;
    list.clear();
    // Each entry is a new heap copy with no other reference kept, so the caller must free them.
    Data().profile.optimizer.errors.ForEach([&](const COptErrors& errors) { list.push_back(new COptErrors(errors)); });
    return 0;
  }
  void SetProgressCallback(QXProgressCallback callback, void* context) override { SetProgress(callback, context); }
  int CompleteMessageText(std::string& text) override { return Complete(text); }
  int ClearRuns(int first, int last) override { return Plain("ClearRuns", {Text(first), Text(last)}); }
};

class FakeSensitivity : public ControllerFake<IQXSensitivityController> {
 public:
  explicit FakeSensitivity(FakeServer& server)
      : ControllerFake(server, FakeController::Sensitivity, "Sensitivity") {}

  int GetSpecifications(std::vector<CSensSpecification*>& list) override {
    return Pull("GetSpecifications", {}, Data().profile.sensitivity.specifications, list);
  }
  int GetParameters(std::vector<CSensParameter*>& list) override {
    return Pull("GetParameters", {}, Data().profile.sensitivity.parameters, list);
  }
  int GetDefaultParameters(std::vector<CSensParameter*>& list) override {
    int status = Plain("GetDefaultParameters");
    auto lock = Lock();
    if (status != 0) return status;
    list.clear();
    // The defaults are built from the design after the list is cleared, so earlier contents are
    // dropped.
    AppendDefaultSensParameters(Data().design, list);
    return 0;
  }
  int GetResults(const std::string& profileName, const std::string& measurement,
                 std::vector<CSensParameter*>& list) override {
    int status = Plain("GetResults", {profileName, measurement});
    auto lock = Lock();
    if (status != 0) return status;
    const SensitivityResult* found = Data().profile.sensitivity.results.Find(profileName, measurement);
    // When no result matches both the profile and the measurement name, the list is left
    // untouched.
    if (found == nullptr) return status::kSpecificationNotFound;
    list = found->parameters.Pointers();
    return 0;
  }
  int SetSpecifications(const std::vector<CSensSpecification*>& list) override {
    return Push("SetSpecifications", list, Data().profile.sensitivity.specifications);
  }
  void SetProgressCallback(QXProgressCallback callback, void* context) override { SetProgress(callback, context); }
  int CompleteMessageText(std::string& text) override { return Complete(text); }
  int GetInvalidSpecifications(std::vector<CSensSpecification*>& list) override {
    return Pull("GetInvalidSpecifications", {}, Data().profile.sensitivity.invalidSpecifications, list);
  }
  // The tests change the fake's data themselves, unseen by any count: every
  // answer is new, so every refresh pulls.
  unsigned long long GetChangeCount() override { return ++changes_; }

 private:
  // Starts at 0, so the first answer is 1 and each later one is greater than the last.
  unsigned long long changes_ = 0;
};

class FakeMonteCarlo : public ControllerFake<IQXMonteCarloController> {
 public:
  explicit FakeMonteCarlo(FakeServer& server) : ControllerFake(server, FakeController::MonteCarlo, "MonteCarlo") {}

  int GetSpecifications(std::vector<CMonteSpecification*>& list) override {
    return Pull("GetSpecifications", {}, Data().profile.monteCarlo.specifications, list);
  }
  int CompleteMessageText(std::string& text) override { return Complete(text); }
  int SetSpecifications(const std::vector<CMonteSpecification*>& list) override {
    return Push("SetSpecifications", list, Data().profile.monteCarlo.specifications);
  }
  int Evaluate(const std::string& profileName, const std::string& measurement) override {
    return Plain("Evaluate", {profileName, measurement});
  }
  void SetProgressCallback(QXProgressCallback callback, void* context) override { SetProgress(callback, context); }
};

class FakePPlot : public ControllerFake<IQXPPlotController> {
 public:
  explicit FakePPlot(FakeServer& server) : ControllerFake(server, FakeController::ParametricPlot, "PPlot") {}

  // Every parametric-plot call reads and writes this one section of the profile.
  PPlotSection& Section() { return Data().profile.parametricPlot; }

  int GetSpecifications(std::vector<CPplotSpecification*>& list) override {
    return Pull("GetSpecifications", {}, Section().specifications, list);
  }
  int GetPPlotSettings(CPplotSettings*& settings) override {
    int status = Plain("GetPPlotSettings");
    // The caller gets a pointer into the data, not a copy.
    if (status == 0) settings = &Section().settings;
    return status;
  }
  int GetParameters(std::vector<CPplotParameter*>& list) override {
    return Pull("GetParameters", {}, Section().parameters, list);
  }
  int SetSpecifications(const std::vector<CPplotSpecification*>& list) override {
    return Push("SetSpecifications", list, Section().specifications);
  }
  int SetParameters(const std::vector<CPplotParameter*>& list) override {
    return Push("SetParameters", list, Section().parameters);
  }
  int SetSettings(const CPplotSettings* settings) override {
    std::string path;
    // A null settings pointer is recorded with an empty path and changes nothing.
    if (settings != nullptr) settings->sweepFilePath(path);
    int status = Plain("SetSettings", {path});
    auto lock = Lock();
    if (status == 0 && settings != nullptr) Section().settings = *settings;
    return status;
  }
  int SetPlotInfo(const CPplotPlotInfo* info) override {
    int status = Plain("SetPlotInfo");
    auto lock = Lock();
    if (status == 0 && info != nullptr) Section().plotInfo = *info;
    return status;
  }
  int EvaluateMeasurement(const std::string& profileName, const std::string& measurement) override {
    return Plain("EvaluateMeasurement", {profileName, measurement});
  }
  int LoadSweepFile(const std::string& path) override { return Plain("LoadSweepFile", {path}); }
  int WriteSweepFile(const std::string& path) override { return Plain("WriteSweepFile", {path}); }
  int PrepareSweeps() override { return Plain("PrepareSweeps"); }
  int SetMaxSweeps(int maximum) override { return Plain("SetMaxSweeps", {Text(maximum)}); }
  void SetProgressCallback(QXProgressCallback callback, void* context) override { SetProgress(callback, context); }
  int CompleteMessageText(std::string& text) override { return Complete(text); }
  int GetRunValues(const std::string& fullName, std::vector<double>& values) override {
    int status = Plain("GetRunValues", {fullName});
    auto lock = Lock();
    if (status != 0) return status;
    values.clear();
    // Names match without regard to case, and the last matching entry wins. When nothing matches,
    // values is left empty and 0 is still returned.
    for (const RunValues& entry : Section().runValues) {
      if (EqualsNoCase(entry.fullName, fullName)) values = entry.values;
    }
    return 0;
  }
  // Plots are walked by name: FirstPlot starts the walk, and NextPlot continues from the name it
  // is given.
  int FirstPlot(std::string& plot) override { return Walk("FirstPlot", {}, nullptr, plot); }
  int NextPlot(const std::string& previous, std::string& plot) override {
    return Walk("NextPlot", {previous}, &previous, plot);
  }
  int FirstPlotItem(const std::string& plot, std::string& item) override {
    return WalkItems("FirstPlotItem", plot, nullptr, item);
  }
  int NextPlotItem(const std::string& plot, const std::string& previous, std::string& item) override {
    return WalkItems("NextPlotItem", plot, &previous, item);
  }
  int GetPlotItem(const std::string& plot, const std::string& item, std::string& role, int& isMeasurement,
                  int& position, int& constPosition) override {
    int status = Plain("GetPlotItem", {plot, item});
    auto lock = Lock();
    if (status != 0) return status;
    // Unlike GetRunValues, plot and item names must match exactly, case included. When nothing
    // matches, kBadArguments is returned and the outputs are left untouched.
    for (const CPplotPlot& entry : Section().plotInfo.Plots()) {
      if (entry.name != plot) continue;
      for (const CPplotItem& candidate : entry.items) {
        if (candidate.name != item) continue;
        role = candidate.role;
        isMeasurement = candidate.isMeasurement ? 1 : 0;
        position = candidate.position;
        constPosition = candidate.constPosition;
        return 0;
      }
    }
    return status::kBadArguments;
  }
  int GetPlotInfo(CPplotPlotInfo*& info) override {
    int status = Plain("GetPlotInfo");
    if (status == 0) info = &Section().plotInfo;
    return status;
  }
  int WritePlotData(const std::string& sweepTablePath, int plot) override {
    return Plain("WritePlotData", {sweepTablePath, Text(plot)});
  }

 private:
  // The name after `previous` in the list (the first without one); empty past the end.
  template <class T>
  static int After(const std::vector<T>& entries, const std::string* previous, std::string& name) {
    auto next = entries.begin();
    if (previous != nullptr) {
      next = std::find_if(entries.begin(), entries.end(), [&](const T& entry) { return entry.name == *previous; });
      if (next == entries.end()) return status::kBadArguments;
      ++next;
    }
    name = next == entries.end() ? std::string() : next->name;
    return 0;
  }
  int Walk(const std::string& call, std::vector<std::string> arguments, const std::string* previous,
           std::string& plot) {
    int status = Plain(call, std::move(arguments));
    auto lock = Lock();
    return status != 0 ? status : After(Section().plotInfo.Plots(), previous, plot);
  }
  int WalkItems(const std::string& call, const std::string& plot, const std::string* previous, std::string& item) {
    // The first-item call records only the plot. The next-item call records the plot and the
    // previous item.
    int status = Plain(call, previous == nullptr ? std::vector<std::string>{plot} : std::vector{plot, *previous});
    auto lock = Lock();
    if (status != 0) return status;
    // An unknown plot gives kBadArguments, whether walking from the start or from a previous item.
    for (const CPplotPlot& entry : Section().plotInfo.Plots()) {
      if (entry.name == plot) return After(entry.items, previous, item);
    }
    return status::kBadArguments;
  }
};

class FakeSmoke : public ControllerFake<IQXSmokeController> {
 public:
  explicit FakeSmoke(FakeServer& server) : ControllerFake(server, FakeController::Smoke, "Smoke") {}

  int Run(const char* profileName, char* errorText, std::size_t errorTextSize, const char* derateFile) override {
    // Null names are recorded as empty strings.
    int status = Plain("Run", {profileName == nullptr ? "" : profileName, derateFile == nullptr ? "" : derateFile});
    auto lock = Lock();
    // The stored smoke error is copied whatever the status, cut to fit and always ended with a
    // NUL. With a buffer of 4 and the error "abcdef", the caller gets "abc".
    if (errorText != nullptr && errorTextSize > 0) {
      std::size_t length = std::min(Data().smokeError.size(), errorTextSize - 1);
      std::memcpy(errorText, Data().smokeError.data(), length);
      errorText[length] = '\0';
    }
    return status;
  }
  int GetResults(std::vector<CSmokeResultsData*>& list) override {
    int status = Plain("GetResults");
    auto lock = Lock();
    if (status != 0) return status;
    list.clear();
    // The results are handed out as new heap copies that the caller must free.
    Data().profile.smoke.results.ForEach(
        [&](const CSmokeResultsData& record) { list.push_back(new CSmokeResultsData(record)); });
    return 0;
  }
};

}  // namespace

// Each factory returns a new object owned by the caller, tied to the server passed in.
IQXOptimizerController* MakeFakeOptimizer(FakeServer& server) { return new FakeOptimizer(server); }
IQXSensitivityController* MakeFakeSensitivity(FakeServer& server) { return new FakeSensitivity(server); }
IQXMonteCarloController* MakeFakeMonteCarlo(FakeServer& server) { return new FakeMonteCarlo(server); }
IQXSmokeController* MakeFakeSmoke(FakeServer& server) { return new FakeSmoke(server); }
IQXPPlotController* MakeFakePPlot(FakeServer& server) { return new FakePPlot(server); }

}  // namespace corvant::server::fake
