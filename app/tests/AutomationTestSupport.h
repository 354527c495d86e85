#pragma once
// The served objects and the automation clients as the program sets them
// up, for tests: the application core of AppTest with the thread's
// apartment, a registry of the test's own, a host that records what the
// requests ask of the application, and a fake simulation manager that the
// test may register and script.

#include <cstddef>
#include <string>
#include <vector>

#include "app/automation/AutomationHost.h"
#include "app/tests/AppTestSupport.h"
#include "platform/com/activation/OleObjectFactory.h"
#include "platform/com/dispatch/DispatchMethod.h"
#include "platform/testing/Sandbox.h"

namespace corvant::app::testing {

class RecordingHost : public CQXAutomationHost {
 public:
  void BringToFront() override { ++broughtToFront; }
  void ViewStressAnalysis(const char* simProfileName, bool start) override {
    stressViews.push_back(simProfileName);
    stressStarted = start;
  }
  void AddOptimizerParameters(CCorvantDoc&, const char* parameterList) override {
    parameterLists.push_back(parameterList);
  }
  void SetDsxSessionName(const char* sessionName) override { sessionNames.push_back(sessionName); }

  int broughtToFront = 0;
  std::vector<std::string> stressViews;
  bool stressStarted = false;
  std::vector<std::string> parameterLists;
  std::vector<std::string> sessionNames;
};

// The simulation manager's members the program calls, answered from what
// the test set and recorded by name (with the texts they got).
class FakeSimMgr : public corvant::com::AutomationObject {
 public:
  struct Script {
    // What GetSimulationState reports: the first value of each call in
    // turn, the last one once they are used up (non-zero: free).
    std::vector<long> firsts = {1};
    long second = 0, third = 0, fourth = 0;
    long stateResult = 0;
    long promptFlag = 1, choice = 2;
    long promptChoiceResult = 0;
    long registerResult = 0;
  };
  static Script script;
  static std::vector<std::string> calls;
  static std::size_t stateCalls;

  FakeSimMgr() { EnableAutomation(); }

  long GetSimulationState(long* first, long* second, long* third, long* fourth);
  long ShowSimulationList() { return Record("ShowSimulationList"); }
  long StopSimulation() { return Record("StopSimulation"); }
  long PauseSimulation() { return Record("PauseSimulation"); }
  long GetRunPromptChoice(long* promptFlag, long* choice);
  long SetRunPromptChoice(long promptFlag, long choice);
  long Register(const char* profilePath, const char* statusText);
  long Unregister() { return Record("Unregister"); }
  long SetRunStatus(long state, const char* statusText);

  static std::vector<std::string> CallsNamed(const std::string& prefix);

 protected:
  const corvant::com::DispatchInterface& GetDispatchInterface() const override;

 private:
  static long Record(std::string call) {
    calls.push_back(std::move(call));
    return 0;
  }
};

class AutomationTest : public AppTest {
 protected:
  AutomationTest();
  ~AutomationTest() override;

  // Registers the fake simulation manager under the real one's ProgID.
  void InstallSimulationManager();
  // Runs a modal loop on a window of the test while the messages posted
  // before it are handled, then ends it.
  void PumpInsideModalLoop();

  corvant::testing::ScopedEnvironment m_environment;
  corvant::testing::TempDir m_registry;
  RecordingHost m_host;
  COleObjectFactory m_simMgrFactory;
};

}  // namespace corvant::app::testing
