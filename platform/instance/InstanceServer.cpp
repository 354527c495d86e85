/*
 * Runs the listening side. Listen checks the folder and any socket already there, binds a fresh
 * socket with mode 0600 and starts a thread running Serve. Serve polls the listener, a wake pipe
 * and every peer still being read. ReadPeers collects the peers' bytes without blocking and hands
 * each complete request to ServeRequest, which posts the handler to the handling thread and waits
 * on a Pending it shares with the posted work. Stop cancels the current Pending under m_mutex,
 * wakes and joins the thread, then removes the socket only if it is still the file Listen made.
 */
#include "platform/instance/InstanceServer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/instance/PrivateFolder.h"

namespace corvant::instance {

namespace {

constexpr int kBacklog = 16;
// How long a peer may take to send its request: a second start sends it
// whole at once.
constexpr std::chrono::milliseconds kReadLimit(1000);
// Peers read at the same time; beyond that the one that has waited longest goes.
constexpr std::size_t kMaxPeers = 16;

int MillisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  // duration_cast truncates, so one millisecond is added to keep poll from waking just before the
  // deadline; 2.7 ms left gives 2 + 1 = 3.
  return left > 0 ? static_cast<int>(left) + 1 : 0;
}

bool Fail(std::string* error, const std::string& reason) {
  if (error) *error = reason;
  return false;
}

}  // namespace

bool InstanceServer::Listen(const std::string& folder, const std::string& name, Handler handler, Poster poster,
                            std::string* error, std::chrono::milliseconds answerLimit) {
  if (IsListening()) return Fail(error, "the server listens already");
  if (!handler || !poster) return Fail(error, "the server needs a handler and a poster");
  std::string reason;
  if (!IsPrivateFolder(folder, &reason)) return Fail(error, reason);
  const std::string path = SocketPath(folder, name);
  if (path.empty()) return Fail(error, "the socket's path is too long");
  switch (CheckSocketFile(path, &reason)) {
    case SocketFile::kRefused:
      return Fail(error, reason);
    case SocketFile::kOurs:
      // Left behind, or its program no longer answers: this one takes over.
      unlink(path.c_str());
      break;
    case SocketFile::kMissing:
      break;
  }
  UniqueFd listener(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!listener.Valid()) return Fail(error, std::strerror(errno));
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // SocketPath returned a path shorter than sun_path, so copying the terminating NUL as well still
  // fits.
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  if (bind(listener.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    return Fail(error, path + ": " + std::strerror(errno));
  // Stat after bind records the new file's device and inode, which Stop compares later.
  struct stat info {};
  // The folder already keeps others out; the socket's own mode says so too.
  if (chmod(path.c_str(), 0600) != 0 || stat(path.c_str(), &info) != 0 || listen(listener.Get(), kBacklog) != 0) {
    const std::string failure = path + ": " + std::strerror(errno);
    // bind has created the file, so each failure from here on removes it again.
    unlink(path.c_str());
    return Fail(error, failure);
  }
  int wake[2];
  // The pipe is non-blocking so Stop's write never blocks; Serve polls the read end.
  if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
    unlink(path.c_str());
    return Fail(error, std::strerror(errno));
  }
  m_wakeRead = UniqueFd(wake[0]);
  m_wakeWrite = UniqueFd(wake[1]);
  m_listener = std::move(listener);
  m_path = path;
  m_device = info.st_dev;
  m_inode = info.st_ino;
  m_handler = std::move(handler);
  m_poster = std::move(poster);
  m_answerLimit = answerLimit;
  m_stopping = false;
  // The thread starts last, after every member it reads has been set.
  m_thread = std::thread([this] { Serve(); });
  return true;
}

void InstanceServer::Stop() {
  if (!m_thread.joinable()) return;
  {
    // Taking m_mutex means ServeRequest either sees m_stopping before it publishes m_current, or
    // has already published it and is cancelled here.
    std::lock_guard lock(m_mutex);
    m_stopping = true;
    if (m_current) {
      std::lock_guard pendingLock(m_current->mutex);
      m_current->cancelled = true;
      m_current->done.notify_all();
    }
  }
  const char wake = 1;
  // The byte wakes Serve's poll. If Serve is inside ServeRequest instead, the cancellation above
  // ends that wait first.
  [[maybe_unused]] const ssize_t written = write(m_wakeWrite.Get(), &wake, 1);
  m_thread.join();
  struct stat info {};
  // Listen in a newer program unlinks this file and binds a new one, so a changed device or inode
  // means the file is the newer program's and it stays.
  if (stat(m_path.c_str(), &info) == 0 && info.st_dev == m_device && info.st_ino == m_inode) unlink(m_path.c_str());
  m_listener.Reset();
  m_wakeRead.Reset();
  m_wakeWrite.Reset();
  m_handler = nullptr;
  m_poster = nullptr;
}

void InstanceServer::Serve() {
  std::vector<Incoming> peers;
  for (;;) {
    // fds[0] is the listener, fds[1] the wake pipe, and then one entry per peer in the order of
    // peers; ReadPeers relies on that order through i + 2.
    std::vector<pollfd> fds{{m_listener.Get(), POLLIN, 0}, {m_wakeRead.Get(), POLLIN, 0}};
    Clock::time_point first = Clock::time_point::max();
    for (const Incoming& peer : peers) {
      fds.push_back({peer.connection.Get(), POLLIN, 0});
      first = std::min(first, peer.deadline);
    }
    // With no peers poll waits without a limit; otherwise it waits until the earliest peer
    // deadline, so late peers are dropped on time.
    if (poll(fds.data(), fds.size(), peers.empty() ? -1 : MillisecondsUntil(first)) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // The wake pipe is never drained, so once Stop has written to it every later poll reports it.
    if (fds[1].revents) return;
    // Peers are read before a new connection is added, while peers still matches the fds that were
    // polled.
    ReadPeers(peers, fds);
    if (!fds[0].revents) continue;
    UniqueFd connection(accept4(m_listener.Get(), nullptr, nullptr, SOCK_CLOEXEC));
    // A connection from another user is closed unread when connection goes out of scope.
    if (!connection.Valid() || !PeerIsSameUser(connection.Get())) continue;
    // With kMaxPeers peers being read, the oldest is erased and its connection closed to make
    // room.
    if (peers.size() == kMaxPeers) peers.erase(peers.begin());
    peers.push_back({std::move(connection), {}, Clock::now() + kReadLimit});
  }
}

void InstanceServer::ReadPeers(std::vector<Incoming>& peers, const std::vector<pollfd>& ready) {
  std::vector<Incoming> waiting;
  for (std::size_t i = 0; i < peers.size(); ++i) {
    Incoming& peer = peers[i];
    std::optional<IoResult> read;
    // A peer poll did not report keeps read empty, and only its deadline decides whether it stays.
    if (ready[i + 2].revents) read = ReadAvailable(peer.connection.Get(), peer.text, kMaxExchangeSize);
    if (read == IoResult::kDone) {
      // This runs on the server thread, so the other peers wait until this request is answered or
      // its answer limit has passed.
      ServeRequest(std::move(peer.connection), peer.text);
    } else if (!read && Clock::now() < peer.deadline) {
      waiting.push_back(std::move(peer));
    }
  }
  peers = std::move(waiting);
}

void InstanceServer::ServeRequest(UniqueFd connection, const std::string& text) {
  // A single deadline covers both waiting for the handler and writing the answer.
  const Clock::time_point deadline = Clock::now() + m_answerLimit;
  std::optional<InstanceRequest> request = DecodeRequest(text);
  // A malformed request never reaches the handler; returning closes the connection with no answer.
  if (!request) return;
  auto pending = std::make_shared<Pending>();
  {
    std::lock_guard lock(m_mutex);
    // Once Stop has begun, nothing more is posted.
    if (m_stopping) return;
    m_current = pending;
  }
  // The work runs on the handling thread, maybe after Stop: it then finds
  // the request cancelled and leaves the handler alone.
  m_poster([pending, handler = m_handler, request = std::move(*request)] {
    {
      std::lock_guard lock(pending->mutex);
      if (pending->cancelled) return;
    }
    std::optional<std::string> answer = handler(request);
    std::lock_guard lock(pending->mutex);
    pending->answer = std::move(answer);
    pending->answered = true;
    pending->done.notify_all();
  });
  std::optional<std::string> answer;
  {
    std::unique_lock lock(pending->mutex);
    // The wait ends when the answer arrives, when Stop cancels, or at the deadline.
    pending->done.wait_until(lock, deadline, [&pending] { return pending->answered || pending->cancelled; });
    // With no answer, cancelled is set, so work that runs later returns without calling the
    // handler.
    pending->cancelled = !pending->answered;
    answer = pending->answer;
  }
  {
    std::lock_guard lock(m_mutex);
    m_current.reset();
  }
  // A handler that gave nullopt, a timeout and a cancel all send nothing; the peer just sees the
  // connection close.
  if (answer) WriteAllBy(connection.Get(), EncodeAnswer(*answer), deadline);
}

}  // namespace corvant::instance
