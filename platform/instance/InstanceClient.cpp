/*
 * Asks a running instance of the program over a Unix-domain socket in a private folder and waits
 * for its answer, all within one deadline. AskRunningInstance checks the folder and the socket
 * file before connecting, then checks that the listener runs as the same user. It sends the
 * encoded request, half-closes the socket and reads the answer until the listener closes. Each
 * return carries one AskResult, with an error text where there is one.
 */
#include "platform/instance/InstanceClient.h"

#include <sys/socket.h>
#include <sys/un.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/instance/PrivateFolder.h"
#include "platform/instance/SocketIo.h"

namespace corvant::instance {

namespace {

AskOutcome Outcome(AskResult result, std::string error = std::string()) {
  AskOutcome outcome;
  outcome.result = result;
  outcome.error = std::move(error);
  return outcome;
}

}  // namespace

AskOutcome AskRunningInstance(const std::string& folder, const std::string& name, const InstanceRequest& request,
                              std::chrono::milliseconds limit) {
  // One deadline covers the connect retries, the write and the read, so limit bounds the whole
  // exchange rather than each step.
  const Clock::time_point deadline = Clock::now() + limit;
  std::string error;
  if (!IsPrivateFolder(folder, &error)) return Outcome(AskResult::kRefused, error);
  const std::string path = SocketPath(folder, name);
  // An empty path from SocketPath is reported as too long.
  if (path.empty()) return Outcome(AskResult::kRefused, "the socket's path is too long");
  switch (CheckSocketFile(path, &error)) {
    case SocketFile::kMissing:
      return Outcome(AskResult::kNoInstance);
    case SocketFile::kRefused:
      return Outcome(AskResult::kRefused, error);
    case SocketFile::kOurs:
      break;
  }
  // Non-blocking, so a full listen queue yields EAGAIN and the loop below can give up at the
  // deadline instead of blocking.
  UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (!socket.Valid()) return Outcome(AskResult::kNoInstance, std::strerror(errno));
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  // A listener whose queue is full makes the connection wait; a socket
  // without a listener refuses it at once.
  while (connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    // ENOENT means the socket file went away after the check above; either way, nobody is
    // listening.
    if (errno == ECONNREFUSED || errno == ENOENT) return Outcome(AskResult::kNoInstance);
    if (errno != EAGAIN && errno != EINTR) return Outcome(AskResult::kNoInstance, std::strerror(errno));
    if (Clock::now() >= deadline) return Outcome(AskResult::kNoAnswer, "the running program takes no connection");
    // Polls every 10 ms until the deadline.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (!PeerIsSameUser(socket.Get())) return Outcome(AskResult::kRefused, "the listener runs as another user");
  if (WriteAllBy(socket.Get(), EncodeRequest(request), deadline) != IoResult::kDone)
    return Outcome(AskResult::kNoAnswer, "the request could not be sent");
  // Closing the write side marks the end of the request, so that the listener can read to the end
  // before it answers.
  shutdown(socket.Get(), SHUT_WR);
  std::string text;
  const IoResult read = ReadToEnd(socket.Get(), text, kMaxExchangeSize, deadline);
  std::optional<std::string> answer = read == IoResult::kDone ? DecodeAnswer(text) : std::nullopt;
  // A timed-out read is told apart from a short or undecodable answer.
  if (!answer) return Outcome(AskResult::kNoAnswer, read == IoResult::kTimedOut ? "no answer in time" : "no answer");
  AskOutcome outcome = Outcome(AskResult::kAnswered);
  outcome.answer = std::move(*answer);
  return outcome;
}

}  // namespace corvant::instance
