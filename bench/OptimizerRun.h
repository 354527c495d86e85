#pragma once
// The optimizer on the example filter through a server of the benchmark's
// own: a fresh profile in a folder of its own, a start, and the wait for the
// run's end.

#include <memory>
#include <string>

#include "server/interface/IQXServer.h"

namespace corvant::bench {

// A server with a fresh profile of the example filter in the folder (made
// when missing, the optimizer's data of an earlier run removed); null,
// with the reason, when the profile does not open.
std::unique_ptr<IQXServer> FilterOptimizerServer(const std::string& folderName, std::string& error);

// Starts the optimizer with what it was given and waits for its end (10119);
// false, with the reason, when it does not start or has not ended within
// the limit.
bool RunOptimizerToEnd(IQXServer& server, int minutesLimit, std::string& error);

}  // namespace corvant::bench
