#pragma once
// The optimizer engines as the records number them (0 LSQ, 1 Modified LSQ,
// 2 Random, 3 Discrete, 4 simulated annealing) and as the server does
// (0 LSQ, 1 Random, 2 Modified LSQ, 3 Discrete, 4 simulated annealing).

namespace corvant::model::exchange {

// A value outside the five engines goes as LSQ.
int ServerEngineCode(int programEngine);
// A code outside the five engines reads as LSQ.
int ProgramEngine(int serverCode);

// A curve-fit error mode of the four (0 to 3) as it is, anything else as 0
// (Reference Only), both when it is sent and when it is read.
int KnownCurveFitErrorMode(int mode);

}  // namespace corvant::model::exchange
