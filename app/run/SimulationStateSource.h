#pragma once
// The simulation manager's answer about its state: the four out-values of
// its state call, the first non-zero once it is free. The simulation
// manager's client implements it.
class CSimulationStateSource {
 public:
  virtual ~CSimulationStateSource() = default;
  virtual long GetSimulationState(long* pFree, long* pState, long* pRun, long* pCount) = 0;
};
