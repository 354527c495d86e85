#pragma once
// The optimizer engines are numbered differently by the program (0 LSQ, 1
// Modified LSQ, 2 Random, 3 Discrete, 4 simulated annealing) and by the
// server (0 LSQ, 1 Random, 2 Modified LSQ, 3 Discrete, 4 simulated
// annealing). Any other number is taken as LSQ either way.

namespace corvant::app {

constexpr int ProgramEngineFromServer(int serverEngine) {
  switch (serverEngine) {
    case 1:
      return 2;
    case 2:
      return 1;
    case 3:
    case 4:
      return serverEngine;
    default:
      return 0;
  }
}

// The two numberings swap 1 and 2 and share the rest: the same mapping.
constexpr int ServerEngineFromProgram(int programEngine) { return ProgramEngineFromServer(programEngine); }

}  // namespace corvant::app
