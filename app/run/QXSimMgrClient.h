#pragma once
// The client of the simulation manager, the outside program that queues the
// suite's simulations: the manager registers the open profile with it, tells
// it the run state, and asks it before a run whether a simulation may be
// interrupted.
//
// The simulation manager's automation client is not part of this program
// yet: Connect fails as it does when the simulation manager is not
// installed, so no client is kept and runs go ahead without the prompt.

class CQXSimMgrClient {
 public:
  CQXSimMgrClient() = default;
  virtual ~CQXSimMgrClient() = default;
  CQXSimMgrClient(const CQXSimMgrClient&) = delete;
  CQXSimMgrClient& operator=(const CQXSimMgrClient&) = delete;

  // Non-zero when the simulation manager was reached.
  int Connect();
  // Each answers 0 when the call went through, 1 when it failed.
  long Register(const char* profilePath, const char* statusText);
  long Unregister();
  long SetRunStatus(long state, const char* statusText);
};

// Asks, before a run (resuming: of a paused one), whether a running
// simulation may be interrupted; true lets the run start. Without the
// simulation manager's client nothing is asked.
bool PromptBeforeRun(CQXSimMgrClient* client, bool resuming);
