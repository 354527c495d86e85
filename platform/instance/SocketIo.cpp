/*
 * Socket helpers that the client and server share. UniqueFd owns a descriptor and closes it once.
 * The read and write helpers loop on non-blocking recv and send between polls, so no call waits
 * past its deadline. ReadToEnd and WriteAllBy wait through WaitFor; ReadAvailable never waits,
 * which suits the server's own poll loop.
 */
#include "platform/instance/SocketIo.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace corvant::instance {

namespace {

// Milliseconds left until the deadline, 0 once it has passed.
int MillisecondsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  // Unlike the server's rounding up, this truncates; 0 makes poll return at once.
  return left > 0 ? static_cast<int>(left) : 0;
}

// Waits until the descriptor is ready for the events; false on time-out,
// failure or a readable wakeFd (then woken is set).
bool WaitFor(int fd, short events, Clock::time_point deadline, int wakeFd, bool& woken) {
  for (;;) {
    pollfd fds[2] = {{fd, events, 0}, {wakeFd, POLLIN, 0}};
    const int left = MillisecondsLeft(deadline);
    // With wakeFd -1 only fd is polled.
    const int ready = poll(fds, wakeFd >= 0 ? 2 : 1, left);
    if (ready < 0 && errno == EINTR) continue;
    // 0 means the time ran out and a negative value means poll failed.
    if (ready <= 0) return false;
    if (wakeFd >= 0 && fds[1].revents) {
      woken = true;
      return false;
    }
    return true;
  }
}

}  // namespace

void UniqueFd::Reset() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

IoResult ReadToEnd(int fd, std::string& out, std::size_t maxSize, Clock::time_point deadline, int wakeFd) {
  char buffer[4096];
  for (;;) {
    bool woken = false;
    if (!WaitFor(fd, POLLIN, deadline, wakeFd, woken)) {
      if (woken) return IoResult::kWoken;
      // WaitFor returned false without woken: it is a timeout when no time is left, and a poll
      // failure otherwise.
      return MillisecondsLeft(deadline) == 0 ? IoResult::kTimedOut : IoResult::kFailed;
    }
    // MSG_DONTWAIT guards against readiness that has gone by the time recv runs; EAGAIN then goes
    // back to poll.
    const ssize_t got = recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (got == 0) return IoResult::kDone;
    if (got < 0) {
      if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
      return IoResult::kFailed;
    }
    // The check comes before appending, so out never grows past maxSize: with maxSize 65536, 65000
    // bytes held and 4096 just received, the result is kTooLarge.
    if (out.size() + static_cast<std::size_t>(got) > maxSize) return IoResult::kTooLarge;
    out.append(buffer, static_cast<std::size_t>(got));
  }
}

std::optional<IoResult> ReadAvailable(int fd, std::string& out, std::size_t maxSize) {
  char buffer[4096];
  for (;;) {
    const ssize_t got = recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (got == 0) return IoResult::kDone;
    if (got < 0) {
      if (errno == EINTR) continue;
      // Nothing more has arrived yet; the caller polls again.
      if (errno == EAGAIN || errno == EWOULDBLOCK) return std::nullopt;
      return IoResult::kFailed;
    }
    if (out.size() + static_cast<std::size_t>(got) > maxSize) return IoResult::kTooLarge;
    out.append(buffer, static_cast<std::size_t>(got));
  }
}

IoResult WriteAllBy(int fd, std::string_view text, Clock::time_point deadline) {
  while (!text.empty()) {
    bool woken = false;
    // With wakeFd -1 WaitFor can only time out or fail, and both come back as kTimedOut.
    if (!WaitFor(fd, POLLOUT, deadline, -1, woken)) return IoResult::kTimedOut;
    // MSG_NOSIGNAL turns a write to a peer that has gone into EPIPE, and so kFailed, instead of
    // SIGPIPE.
    const ssize_t sent = send(fd, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent < 0) {
      if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
      return IoResult::kFailed;
    }
    // A partial send leaves the rest of the text for the next round.
    text.remove_prefix(static_cast<std::size_t>(sent));
  }
  return IoResult::kDone;
}

bool PeerIsSameUser(int fd) {
  ucred credentials{};
  socklen_t size = sizeof credentials;
  // SO_PEERCRED gives the credentials the peer had when it connected.
  return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 && credentials.uid == geteuid();
}

}  // namespace corvant::instance
