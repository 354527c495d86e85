#pragma once
// The socket work the client and the server share: descriptors that close
// themselves, bounded reads and writes with a deadline, and the peer's user.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace corvant::instance {

using Clock = std::chrono::steady_clock;

class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  ~UniqueFd() { Reset(); }
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
      Reset();
      fd_ = other.Release();
    }
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;

  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  void Reset();

 private:
  int fd_ = -1;
};

enum class IoResult { kDone, kTimedOut, kFailed, kTooLarge, kWoken };

// Reads until the other side closes its sending side, at most maxSize bytes.
// A readable wakeFd (when not -1) stops the wait with kWoken.
IoResult ReadToEnd(int fd, std::string& out, std::size_t maxSize, Clock::time_point deadline, int wakeFd = -1);
// Reads what the peer has sent so far without waiting: kDone once it has
// closed its sending side, nullopt while more may come.
std::optional<IoResult> ReadAvailable(int fd, std::string& out, std::size_t maxSize);
// Writes everything; a peer that went away is kFailed, never a signal.
IoResult WriteAllBy(int fd, std::string_view text, Clock::time_point deadline);
// Whether the process at the other end of a connected local socket runs as
// the calling user.
bool PeerIsSameUser(int fd);

}  // namespace corvant::instance
