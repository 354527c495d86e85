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
  return same(scale) ? &scale : nullptr;
}

}  // namespace corvant::server
