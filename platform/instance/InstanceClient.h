#pragma once
// A second start asking the running program: it connects to the program's
// socket in the private folder, sends its request and waits for the answer,
// never longer than its limit. A socket that no program listens on (left
// behind by one that ended without removing it) counts as no program; one
// whose program does not answer in time as no answer, so a hung program
// delays the start by the limit at most.
//
//   std::string folder;
//   if (corvant::instance::PrivateRuntimeFolder(folder)) {
//     auto asked = corvant::instance::AskRunningInstance(folder, "WM_TEVRA_CORVANT16.6.0",
//                                                        {"WM_TEVRA_CORVANT16.6.0", {}},
//                                                        std::chrono::milliseconds(4000));
//     if (asked.result == corvant::instance::AskResult::kAnswered && asked.answer == "...") return FALSE;
//   }

#include <chrono>
#include <string>

#include "platform/instance/InstanceProtocol.h"

namespace corvant::instance {

enum class AskResult {
  kAnswered,    // the running program answered (the answer may be empty)
  kNoInstance,  // no socket, or no program listening on it
  kNoAnswer,    // a program took the request but gave no answer in time
  kRefused,     // the folder or the socket is not private to the user, or the listener runs as another user
};

struct AskOutcome {
  AskResult result = AskResult::kNoInstance;
  std::string answer;
  // Why, for kRefused and failures.
  std::string error;
};

// Sends the request to the socket of the name in the folder and waits at
// most limit for the answer.
AskOutcome AskRunningInstance(const std::string& folder, const std::string& name, const InstanceRequest& request,
                              std::chrono::milliseconds limit);

}  // namespace corvant::instance
