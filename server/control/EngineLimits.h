#pragma once
// The limits the server allows for the analyses' settings: what the program
// checks its dialogs against and what the engines can run with.

namespace corvant::server::limits {

// Sensitivity: the variation of each parameter, in per cent.
constexpr double kSensitivityVariationMin = 1e-6;
constexpr double kSensitivityVariationMax = 100;

// Monte Carlo.
constexpr int kMonteCarloRunsMax = 1000000;
constexpr int kMonteCarloSeedMax = 2147483647;
constexpr int kMonteCarloBinsMax = 1000;

// Optimizer: runs of the LSQ and Random engines, replayed best runs, the
// random seed, and the iterations of the Modified LSQ engine.
constexpr int kOptimizerRunsMax = 100000;
constexpr int kOptimizerReplayBestMax = 1000;
constexpr int kOptimizerSeedMax = 2147483647;
constexpr int kOptimizerIterationsMax = 100000;

}  // namespace corvant::server::limits
