#pragma once
// The scripted fake server for the program's tests. Install puts it in the
// place of the real server: createInterface, getCurveFitObj,
// createAliasInterface and createSimData then make fake objects that
// - answer every pull from the data the test put in Data() (the server's
//   objects are the Data's own, as the real server hands out its own),
// - take every push into Data() as copies (the caller keeps its objects),
// - answer each call with the status the test set for its name (0 unless
//   set) and record it with its arguments,
// - on Start, fire the steps the test scripted for that controller through
//   the program's callbacks, either at once on the calling thread or, with
//   worker delivery, one by one on the fake's worker thread whenever the test
//   calls FireNext. A controller's IsRunning turns true on Start and false
//   just before a 10119 step is delivered. Stop replaces the steps still to
//   come with its own (by default 10104 then 10119); so does the optimizer's
//   Pause, which ends its run as the real one does. Callbacks are never
//   called after they were cleared or after their server was deleted.
// Call names are "<object>.<method>": "Server.WriteProfile",
// "Optimizer.GetSpecifications", "Sensitivity.Start", "ProfileObject.GetFilePath",
// "Design.GetParts", "CurveFit.ReadFileLines", "CurveFit.WriteConvertedFile", "Alias.Open",
// "SimData.GetRunSection".

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/datamodel/ProfileData.h"
#include "server/designinfo/DesignSource.h"
#include "server/interface/IQXControllers.h"
#include "server/interface/IQXServer.h"
#include "server/profile/ProfileContents.h"

namespace corvant::server::fake {

enum class FakeController { Optimizer, Sensitivity, MonteCarlo, Smoke, ParametricPlot };

struct Call {
  std::string name;
  std::vector<std::string> arguments;
};

// One step of a scripted run: a progress code with its value, or a text with its severity.
struct Step {
  bool isText = false;
  int code = 0;  // the code, or the text's severity
  long value = 0;
  std::string text;

  static Step Code(int code, long value = 0) { return {false, code, value, {}}; }
  static Step Line(int severity, std::string text) { return {true, severity, 0, std::move(text)}; }
};

enum class Delivery { Synchronous, Worker };

// What the fake's objects answer with.
struct FakeData {
  // Every analysis's settings, lists and results, and the simulation-profile names.
  ProfileContents profile;
  ObjectList<CProfileData> simulationProfiles;
  bool profileOpen = true;
  int designValue = 1;
  int currentEngine = 0;
  int curveFitErrorMode = 0;
  // The profile object's files by kind, and the data folders' parent.
  std::map<int, std::string> filePaths;
  std::string dataRoot = "/fake/data";
  // Why a data file, by its path in a data folder, is not there for the
  // profile's results (CheckDataFile, GetDataFileProblems).
  std::map<std::string, std::string> dataFileProblems;
  // What GetRunDataFiles answers.
  std::vector<QXRunDataFile> runDataFiles;
  // The design-properties object's design and the alias service's.
  DesignInfo design;
  // ReadFileLines by reference file path.
  std::map<std::string, std::vector<std::string>> curveFitLines;
  // GetRunSection: the section of each run.
  std::map<int, int> runSections;
  // What GetAlias answers, by name.
  std::map<std::string, std::string> aliases;
  // What CompleteMessageText puts for the "%s" of a text, in order.
  std::vector<std::string> messageArguments;
  // The error text of a smoke Run.
  std::string smokeError;
  std::string lastErrorText;
};

class FakeServer {
 public:
  FakeServer();
  // Uninstalls and stops the worker; the objects it made must be gone by then.
  ~FakeServer();
  FakeServer(const FakeServer&) = delete;
  FakeServer& operator=(const FakeServer&) = delete;

  void Install();
  void Uninstall();

  // The data; fill it before the program asks, and lock it (Lock) while the
  // program may call from another thread.
  FakeData& Data() { return data_; }
  std::unique_lock<std::recursive_mutex> Lock() { return std::unique_lock(mutex_); }

  void SetResult(const std::string& call, int status);
  // Runs the action each time the named call is made, on the caller's
  // thread, before the call answers (null: none).
  void OnCall(const std::string& call, std::function<void()> action);
  void Script(FakeController controller, std::vector<Step> steps);
  void ScriptStop(FakeController controller, std::vector<Step> steps);
  void SetDelivery(Delivery delivery);
  // Worker delivery: delivers the next waiting step on the worker thread and
  // returns once it was delivered; false when none waits (or after 10 s).
  bool FireNext();
  // Delivers every waiting step.
  void FireAll();
  std::size_t StepsWaiting();

  std::vector<Call> Calls();
  bool WasCalled(const std::string& name);
  // The calls of that name, in order.
  std::vector<Call> CallsOf(const std::string& name);
  void ClearCalls();
  // How many servers the fake made, and how many are not deleted yet.
  int ServersMade();
  int ServersAlive();

  // The fake objects' side.
  struct Runner;
  int Record(const std::string& name, std::vector<std::string> arguments = {});
  void Enqueue(Runner& runner, FakeController controller, bool stopping);
  void Forget(Runner& runner);
  void CountServer(int change);

 private:
  void Deliver(Runner& runner, const Step& step);
  void WorkerLoop();

  std::recursive_mutex mutex_;
  FakeData data_;
  std::map<std::string, int> results_;
  std::map<std::string, std::function<void()>> actions_;
  std::map<FakeController, std::vector<Step>> scripts_;
  std::map<FakeController, std::vector<Step>> stopScripts_;
  Delivery delivery_ = Delivery::Synchronous;
  std::vector<Call> calls_;
  int made_ = 0;
  int alive_ = 0;
  bool installed_ = false;

  struct Pending {
    Runner* runner;
    Step step;
  };
  std::deque<Pending> pending_;
  std::condition_variable_any changed_;
  int permits_ = 0;
  bool quitting_ = false;
  std::thread worker_;
};

}  // namespace corvant::server::fake
