#pragma once
// The client of the simulation manager, the suite's outside program that
// queues and runs simulations: the manager registers the open profile with
// it, tells it the run state, and asks it before a run whether a simulation
// may be interrupted. The simulation manager is not part of this program:
// where it is not installed, Connect fails and the manager keeps no client,
// so runs go ahead without the prompt.

#include "app/com/ClientObject.h"
#include "app/run/SimulationStateSource.h"

// The simulation manager's dispatch interface, one wrapper per member the
// program calls. Each answers the server's result (0 for success), or 1
// when the call failed.
class CSimMgrClient : public CClientObject, public CSimulationStateSource {
 public:
  // The four state values: the first is non-zero when the simulation
  // manager is free; the third and fourth tell what it runs.
  long GetSimulationState(long* first, long* second, long* third, long* fourth) override;
  long ShowSimulationList();
  long StopSimulation();
  long PauseSimulation();
  long GetRunPromptChoice(long* promptFlag, long* choice);
  long SetRunPromptChoice(long promptFlag, long choice);
  long Register(const char* profilePath, const char* statusText);
  long Unregister();
  long SetRunStatus(long state, const char* statusText);
};

class CQXSimMgrClient : public CSimMgrClient {
 public:
  static constexpr const char* kProgId = "Norvane.Tevra.ISimMgrInterface.16.6.0";

  // Whether a simulation manager is registered at all: it is an outside
  // program that many installations do not have.
  static bool IsInstalled();
  // Makes the simulation manager's object; non-zero when it was reached.
  int Connect();
};

// What the run prompt may do with a running simulation.
enum RunPromptChoice : int {
  RunPromptShowList = 0,
  RunPromptPauseAndRun = 1,
  RunPromptStopAndRun = 2,
  RunPromptRunAlongside = 3,
};

// Asks, before a run (resuming: of a paused one), whether a running
// simulation may be interrupted, and interrupts it as the user or the
// stored choice says; true lets the run start.
bool PromptBeforeRun(CQXSimMgrClient* client, bool resuming);

// Waits up to the time (ms) for the simulation manager to be free after a
// stop (or, with pause, a pause) request; above 5000 ms the wait dialog
// shows after the first 5000 ms and waits until it is free or cancelled.
// True when it is free.
bool WaitForSimulationManager(CQXSimMgrClient* client, DWORD milliseconds, bool pause);
