#pragma once
// Why a simulation failed, as a run's notes keep it: the simulator's error
// lines can run to kilobytes (a voltage loop repeats its warning at every
// gmin step), and a note is read in a grid cell. The reason is the first
// warning, which names the cause ("singular matrix: check node ..."), and
// the first error, which names what gave up, once each; a text without
// either keeps its first line. Its length is bounded.

#include <string>
#include <string_view>

namespace corvant::server {

std::string FailureReason(std::string_view transcript);

}  // namespace corvant::server
