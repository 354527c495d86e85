#pragma once
// The most memory a benchmark's process held since the last reset: each
// step of a benchmark says what it took at its peak.

namespace corvant::bench {

// Starts a new peak from what the process holds now.
void ResetPeakMemory();
// The most the process held since the last reset, in MB.
double PeakMegabytes();

}  // namespace corvant::bench
