#pragma once
// The automation client of the simulator's advanced-run server (troubleshoot
// a run in the simulator, show traces and plots in the waveform viewer).
// Not part of this program yet: the manager never makes one, and holds its
// pointer only to release it.

class CTevraAdvancedRunClient {
 public:
  CTevraAdvancedRunClient() = default;
  virtual ~CTevraAdvancedRunClient() = default;
  CTevraAdvancedRunClient(const CTevraAdvancedRunClient&) = delete;
  CTevraAdvancedRunClient& operator=(const CTevraAdvancedRunClient&) = delete;
};
