#pragma once
// The vectors one simulation run produced: the scale (time, frequency or the
// swept source) and every saved vector over it. The simulator pool fills it;
// measurement evaluation reads it.

#include <complex>
#include <string>
#include <string_view>
#include <vector>

namespace corvant::server {

enum class AnalysisKind { Transient, Ac, Dc, OperatingPoint };

struct WaveformVector {
  std::string name;  // as the simulator names it, lower-cased: "v(out)", "i(v1)"
  std::vector<double> real;
  // Empty for a real vector; else as long as real (AC analyses).
  std::vector<double> imag;

  bool IsComplex() const { return !imag.empty(); }
  std::complex<double> At(std::size_t i) const {
    return {real[i], IsComplex() ? imag[i] : 0.0};
  }
};

struct WaveformSet {
  AnalysisKind kind = AnalysisKind::Transient;
  WaveformVector scale;  // "time", "frequency" or the swept source's name
  std::vector<WaveformVector> vectors;

  // The vector of that name, compared without regard to case; null when the
  // run saved none.
  const WaveformVector* Find(std::string_view name) const;
};

// The memory a run's values and names take, roughly: what a queue of runs
// waiting to be written holds.
std::size_t WaveformBytes(const WaveformSet& waveforms);

}  // namespace corvant::server
