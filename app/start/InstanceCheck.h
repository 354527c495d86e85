#pragma once
// One program per user: a second start asks the running program, through
// its socket in the user's private runtime folder, with the single-instance
// message; the running program answers at once, whatever its user-interface
// thread is doing, and its main frame comes to the front; the second start
// gives up. Batch runs stay out of this: they neither ask nor answer. A
// socket left behind by a program that ended, or a program that does not
// answer, delays a start by the limit at most. Registered message numbers
// belong to one process, so the message travels by its name and the answer
// is that name.

#include <chrono>
#include <string>

#include "platform/instance/InstanceServer.h"

class CWnd;

namespace corvant::app {

// The single-instance message, named with the product's version.
inline constexpr const char* kInstanceMessageName = "WM_TEVRA_CORVANT16.6.0";
inline constexpr std::chrono::milliseconds kInstanceAnswerLimit{4000};

// True when a running program answered the single-instance message.
bool FindRunningInstance(const std::string& folder,
                         std::chrono::milliseconds limit = kInstanceAnswerLimit);

// The running program's side: while its main window exists, each request
// is answered, and the registered single-instance message is posted to the
// window, which comes to the front.
class InstanceAnswer {
 public:
  // False (with the reason) when the program cannot listen; it then runs
  // without being found by later starts.
  bool Listen(const std::string& folder, CWnd* window, std::string* error = nullptr);
  void Stop() { m_server.Stop(); }
  bool IsListening() const { return m_server.IsListening(); }

 private:
  corvant::instance::InstanceServer m_server;
};

}  // namespace corvant::app
