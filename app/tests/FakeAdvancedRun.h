#pragma once
// An in-process stand-in for the simulator's advanced-run server: served by
// a class factory under the server's ProgID while a FakeAdvancedRunServer
// lives, it records every call with its arguments and answers each member
// with the result the test set for it (0 unless set), or fails the call
// with a dispatch exception when the test asks.

#include <map>
#include <memory>
#include <string>
#include <vector>

class COleObjectFactory;

namespace corvant::app::testing {

class FakeAdvancedRunServer {
 public:
  // Registers the class in the test's registry and serves it on this thread.
  FakeAdvancedRunServer();
  ~FakeAdvancedRunServer();
  FakeAdvancedRunServer(const FakeAdvancedRunServer&) = delete;
  FakeAdvancedRunServer& operator=(const FakeAdvancedRunServer&) = delete;

  // The calls, as "Member(argument, ...)", in order.
  std::vector<std::string> calls;
  // The result of a member by name; a member named in failing raises a
  // dispatch exception instead.
  std::map<std::string, long> results;
  std::vector<std::string> failing;
  // What LastProblem answers.
  std::string problem;
  // How many objects clients made, and how many they still hold.
  int made = 0;
  int alive = 0;

  static FakeAdvancedRunServer* Current();

 private:
  std::unique_ptr<COleObjectFactory> factory_;
};

}  // namespace corvant::app::testing
