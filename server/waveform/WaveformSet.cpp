/*
 * Looks up a run's vectors by name without regard to case, and estimates how many bytes a run's
 * waveforms take.
 */
#include "server/waveform/WaveformSet.h"

#include <algorithm>
#include <cctype>

namespace corvant::server {

const WaveformVector* WaveformSet::Find(std::string_view name) const {
  auto same = [name](const WaveformVector& v) {
    return std::equal(v.name.begin(), v.name.end(), name.begin(), name.end(), [](char a, char b) {
      return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
  };
  auto it = std::find_if(vectors.begin(), vectors.end(), same);
  if (it != vectors.end()) return &*it;
  // The saved vectors are searched first, so a vector with the scale's name shadows the scale.
  return same(scale) ? &scale : nullptr;
}

namespace {

std::size_t VectorBytes(const WaveformVector& vector) {
  // Counts name characters plus sizeof(double) bytes per value. With 8-byte doubles, "v(out)"
  // holding three real and three imaginary values gives 6 + 6 * 8 = 54 bytes.
  return vector.name.size() + (vector.real.size() + vector.imag.size()) * sizeof(double);
}

}  // namespace

std::size_t WaveformBytes(const WaveformSet& waveforms) {
  std::size_t bytes = VectorBytes(waveforms.scale);
  for (const WaveformVector& vector : waveforms.vectors) bytes += VectorBytes(vector);
  return bytes;
}

}  // namespace corvant::server
