#pragma once
// The running program's side of the hand-over: it listens on its socket in
// the private folder and answers each request of a second start. Requests
// are taken on a thread of the server's own, then handed to the thread that
// should handle them (the GUI thread) through the poster the program
// supplies (a poster that runs the work at once keeps the handler on the
// server's thread); the answer goes back once the handler has given it, or not at
// all when it takes longer than the answer limit (the second start then
// carries on by itself). Only connections from the same user are served.
// Several peers are read at once, each for a short time only: one that
// connects and sends nothing keeps no other start from being answered.
//
//   corvant::instance::InstanceServer server;
//   server.Listen(folder, "WM_TEVRA_CORVANT16.6.0",
//                 [frame](const InstanceRequest& request) -> std::optional<std::string> { ... },   // on the GUI thread
//                 [](std::function<void()> work) { QMetaObject::invokeMethod(qApp, std::move(work)); });
//   ...
//   server.Stop();      // before the handler's objects go

#include <poll.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/instance/InstanceProtocol.h"
#include "platform/instance/SocketIo.h"

namespace corvant::instance {

class InstanceServer {
 public:
  // Gives the answer to a request (nullopt: none).
  using Handler = std::function<std::optional<std::string>(const InstanceRequest& request)>;
  // Runs the work later on the handling thread.
  using Poster = std::function<void(std::function<void()> work)>;

  InstanceServer() = default;
  ~InstanceServer() { Stop(); }
  InstanceServer(const InstanceServer&) = delete;
  InstanceServer& operator=(const InstanceServer&) = delete;

  // Listens on the socket of the name in the folder. A socket of the user's
  // left there (by a program that ended, or one that hangs) is replaced; a
  // folder or socket that is not private to the user is refused. False with
  // the reason when it cannot listen.
  bool Listen(const std::string& folder, const std::string& name, Handler handler, Poster poster,
              std::string* error = nullptr, std::chrono::milliseconds answerLimit = std::chrono::milliseconds(4000));
  // Stops listening and removes the socket unless another program has put
  // its own there since. A handler posted but not run yet is not run.
  void Stop();
  bool IsListening() const { return m_thread.joinable(); }
  const std::string& GetSocketPath() const { return m_path; }

 private:
  // A request handed to the handling thread, and its answer.
  struct Pending {
    std::mutex mutex;
    std::condition_variable done;
    bool answered = false;
    bool cancelled = false;
    std::optional<std::string> answer;
  };

  // A peer whose request is still coming in.
  struct Incoming {
    UniqueFd connection;
    std::string text;
    Clock::time_point deadline;
  };

  void Serve();
  // Takes what the readable peers sent; the requests that are complete
  // are answered and every peer that is done, failed or late goes.
  void ReadPeers(std::vector<Incoming>& peers, const std::vector<pollfd>& ready);
  void ServeRequest(UniqueFd connection, const std::string& text);

  std::string m_path;
  Handler m_handler;
  Poster m_poster;
  std::chrono::milliseconds m_answerLimit{4000};
  UniqueFd m_listener;
  UniqueFd m_wakeRead;
  UniqueFd m_wakeWrite;
  // The socket file's identity, so that Stop removes only its own.
  unsigned long long m_device = 0;
  unsigned long long m_inode = 0;
  std::mutex m_mutex;
  bool m_stopping = false;
  std::shared_ptr<Pending> m_current;
  std::thread m_thread;
};

}  // namespace corvant::instance
