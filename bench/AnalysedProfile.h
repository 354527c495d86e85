#pragma once
// The example filter's profile with N sensitivity measurements (its
// frequency response measured by N different expressions, so that none is
// evaluated once for all), analysed by a server of its own and written with
// the results: the profile of a hundred thousand measurements that the
// benchmarks open, run and stop.

#include <cstddef>
#include <string>

namespace corvant::bench {

// Writes the profile at the path with its design in the example's folder;
// false when the analysis did not run to its end or the file was not written.
bool WriteAnalysedProfile(const std::string& path, std::size_t measurements);

}  // namespace corvant::bench
