/*
 * Tests the hand-over end to end over real sockets in a private folder inside a temporary
 * directory. The cases cover a server in another process, one in the same process, a hung one,
 * stale and foreign socket files, malformed and idle peers and Stop's cleanup, plus the folder
 * checks and the netstring codec. OtherProcess forks a child that runs a server or a bare listener
 * and reports readiness over a pipe; the parent closing a control pipe lets the child stop.
 * InstanceTest makes the folder with mode 0700 before each test.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/instance/InstanceClient.h"
#include "platform/instance/InstanceServer.h"
#include "platform/instance/PrivateFolder.h"
#include "platform/testing/Sandbox.h"
#include "platform/win32/Environment.h"

namespace corvant::instance {
namespace {

using namespace std::chrono_literals;
using testing::TempDir;

constexpr const char* kName = "WM_TEVRA_CORVANT16.6.0";

// What a test's running program answers: the request it got.
std::optional<std::string> Echo(const InstanceRequest& request) {
  // The request Ask sends gives "running:WM_TEVRA_CORVANT16.6.0|-Run:Optimizer|two words", which
  // is what the first test expects.
  std::string answer = "running:" + request.message;
  for (const std::string& argument : request.arguments) answer += "|" + argument;
  return answer;
}

// Work run at once, on the server's own thread.
void RunAtOnce(std::function<void()> work) { work(); }

// A socket bound at the path and closed again: what a program that ended
// without removing its socket leaves.
void LeaveStaleSocket(const std::string& path, mode_t mode = 0600) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, path.c_str());
  ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
  // Closing without unlinking leaves the file in place with nobody listening on it.
  close(fd);
  // The mode is set after bind; the refusal test passes 0666 here.
  chmod(path.c_str(), mode);
}

// The program running in another process, until the test lets it go.
class OtherProcess {
 public:
  // kAnswers runs the handler at once, kHangs posts work that never runs, and kTakesNoConnection
  // listens but never accepts.
  enum class Behaviour { kAnswers, kHangs, kTakesNoConnection };

  OtherProcess(const std::string& folder, Behaviour behaviour) {
    int ready[2];
    int control[2];
    // When a pipe cannot be made, pid_ stays -1 and Ready is false.
    if (pipe(ready) != 0 || pipe(control) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      close(control[1]);
      // _exit ends the child without running the destructors and exit handlers it inherited from
      // the parent.
      _exit(RunChild(folder, behaviour, ready[1], control[0]));
    }
    close(ready[1]);
    close(control[0]);
    control_ = control[1];
    pollfd wait{ready[0], POLLIN, 0};
    char byte = 0;
    // Waits at most 10 s for the child's 'r'. A child that failed returns 1 without writing, so
    // read gets end of file and ready_ stays false.
    ready_ = poll(&wait, 1, 10000) == 1 && read(ready[0], &byte, 1) == 1 && byte == 'r';
    close(ready[0]);
  }

  ~OtherProcess() {
    // Closing the control end wakes the child's poll, so it stops its server and exits.
    if (control_ >= 0) close(control_);
    if (pid_ <= 0) return;
    // Gives the child up to 1000 × 10 ms to exit before killing it.
    for (int i = 0; i < 1000; ++i) {
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) return;
      std::this_thread::sleep_for(10ms);
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }

  bool Ready() const { return ready_; }

 private:
  static int RunChild(const std::string& folder, Behaviour behaviour, int ready, int control) {
    InstanceServer server;
    int listener = -1;
    bool listening = false;
    if (behaviour == Behaviour::kTakesNoConnection) {
      const std::string path = SocketPath(folder, kName);
      listener = socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      std::strcpy(address.sun_path, path.c_str());
      // With the listen queue in place but no accept, a client can still connect and send, yet
      // nothing ever reads its request.
      listening = bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                  chmod(path.c_str(), 0600) == 0 && listen(listener, 1) == 0;
    } else {
      // A hung program takes the request and never gets round to it.
      InstanceServer::Poster poster =
          behaviour == Behaviour::kAnswers ? InstanceServer::Poster(&RunAtOnce) : [](std::function<void()>) {};
      // The 20 s answer limit outlasts the 300 ms the hung test allows the client, so the client
      // gives up first.
      listening = server.Listen(folder, kName, &Echo, poster, nullptr, 20s);
    }
    // 'r' is written only once the socket is live, so the parent never asks too early.
    if (!listening || write(ready, "r", 1) != 1) return 1;
    // Runs until the test closes its end, 20 seconds at most.
    pollfd wait{control, POLLIN, 0};
    // Returns when the parent closes its end or after 20 s.
    poll(&wait, 1, 20000);
    server.Stop();
    if (listener >= 0) close(listener);
    return 0;
  }

  pid_t pid_ = -1;
  int control_ = -1;
  bool ready_ = false;
};

class InstanceTest : public ::testing::Test {
 protected:
  InstanceTest() : m_folder((m_dir / "run").string()) {
    EXPECT_EQ(mkdir(m_folder.c_str(), 0700), 0);
    // Set again after mkdir, whose mode the umask may narrow; IsPrivateFolder accepts exactly
    // 0700.
    chmod(m_folder.c_str(), 0700);
  }
  AskOutcome Ask(std::chrono::milliseconds limit = 4000ms) {
    // One argument has a space, to show that arguments keep their bounds through the exchange.
    return AskRunningInstance(m_folder, kName, {kName, {"-Run:Optimizer", "two words"}}, limit);
  }
  std::string Path() const { return SocketPath(m_folder, kName); }

  TempDir m_dir;
  std::string m_folder;
};

TEST_F(InstanceTest, ARunningProgramInAnotherProcessAnswersTheRequest) {
  OtherProcess running(m_folder, OtherProcess::Behaviour::kAnswers);
  ASSERT_TRUE(running.Ready());
  const AskOutcome asked = Ask();
  EXPECT_EQ(asked.result, AskResult::kAnswered) << asked.error;
  EXPECT_EQ(asked.answer, "running:WM_TEVRA_CORVANT16.6.0|-Run:Optimizer|two words");
  struct stat info {};
  ASSERT_EQ(stat(Path().c_str(), &info), 0);
  // 0600 comes from the chmod in Listen.
  EXPECT_EQ(info.st_mode & 0777, 0600u) << "the socket is the user's alone";
}

TEST_F(InstanceTest, WithoutAProgramOrWithAStaleSocketTheStartGoesOn) {
  EXPECT_EQ(Ask().result, AskResult::kNoInstance);
  LeaveStaleSocket(Path());
  // The file is the user's own socket, but a connect to it finds no one listening.
  EXPECT_EQ(Ask().result, AskResult::kNoInstance) << "nobody listens on a socket left behind";
  // A new program takes the stale socket over and answers.
  InstanceServer server;
  std::string error;
  // Listen sees the user's socket, unlinks it and binds its own in its place.
  ASSERT_TRUE(server.Listen(m_folder, kName, &Echo, &RunAtOnce, &error)) << error;
  EXPECT_EQ(Ask().result, AskResult::kAnswered);
  server.Stop();
  // Stop removed the file because its device and inode were still the ones Listen recorded.
  EXPECT_EQ(access(Path().c_str(), F_OK), -1) << "the socket goes with its program";
}

TEST_F(InstanceTest, AHungProgramDelaysTheStartByTheLimitOnly) {
  // A server that never runs the handler and a listener that never accepts both end as kNoAnswer
  // within 300 ms.
  for (auto behaviour : {OtherProcess::Behaviour::kHangs, OtherProcess::Behaviour::kTakesNoConnection}) {
    OtherProcess hung(m_folder, behaviour);
    ASSERT_TRUE(hung.Ready());
    const AskOutcome asked = Ask(300ms);
    EXPECT_EQ(asked.result, AskResult::kNoAnswer) << static_cast<int>(behaviour);
  }
}

TEST_F(InstanceTest, AFolderOrSocketOthersCouldReachIsRefusedOnBothSides) {
  InstanceServer server;
  std::string error;
  // A socket open to others.
  LeaveStaleSocket(Path(), 0666);
  EXPECT_EQ(Ask().result, AskResult::kRefused);
  EXPECT_FALSE(server.Listen(m_folder, kName, &Echo, &RunAtOnce, &error));
  EXPECT_NE(error.find("open to other users"), std::string::npos) << error;
  // Something else where the socket belongs.
  unlink(Path().c_str());
  // lstat sees the link itself, so it is refused as not a socket.
  ASSERT_EQ(symlink("/dev/null", Path().c_str()), 0);
  EXPECT_EQ(Ask().result, AskResult::kRefused);
  EXPECT_FALSE(server.Listen(m_folder, kName, &Echo, &RunAtOnce, &error));
  EXPECT_NE(error.find("is not a socket"), std::string::npos) << error;
  unlink(Path().c_str());
  // A folder open to others.
  chmod(m_folder.c_str(), 0755);
  const AskOutcome asked = Ask();
  EXPECT_EQ(asked.result, AskResult::kRefused);
  EXPECT_NE(asked.error.find("open to other users"), std::string::npos) << asked.error;
  EXPECT_FALSE(server.Listen(m_folder, kName, &Echo, &RunAtOnce, &error));
  // A failed Listen starts no thread.
  EXPECT_FALSE(server.IsListening());
}

TEST_F(InstanceTest, AnotherUsersSocketOrFolderIsRefused) {
  LeaveStaleSocket(Path());
  // Giving a file to another uid fails for an ordinary user, so the test skips.
  if (chown(Path().c_str(), 65534, 65534) != 0) GTEST_SKIP() << "only the superuser can give a file away";
  AskOutcome asked = Ask();
  EXPECT_EQ(asked.result, AskResult::kRefused);
  EXPECT_NE(asked.error.find("belongs to another user"), std::string::npos) << asked.error;
  InstanceServer server;
  EXPECT_FALSE(server.Listen(m_folder, kName, &Echo, &RunAtOnce));
  unlink(Path().c_str());
  // Only reached as superuser, where chown succeeded above.
  ASSERT_EQ(chown(m_folder.c_str(), 65534, 65534), 0);
  asked = Ask();
  EXPECT_EQ(asked.result, AskResult::kRefused);
  EXPECT_NE(asked.error.find("belongs to another user"), std::string::npos) << asked.error;
}

TEST_F(InstanceTest, AMalformedRequestGetsNoAnswerAndNeverReachesTheHandler) {
  int handled = 0;
  InstanceServer server;
  ASSERT_TRUE(server.Listen(
      m_folder, kName,
      [&handled](const InstanceRequest& request) {
        ++handled;
        return Echo(request);
      },
      &RunAtOnce));
  // In order: text with no colon, one valid field with no message after it, a wrong header (18
  // characters, so well formed), and an eleven-digit length.
  for (const char* text : {"garbage", "3:abc,", "18:CORVANT-INSTANCE/2,1:x,", "99999999999:x,"}) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, Path().c_str());
    ASSERT_EQ(connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(write(fd, text, std::strlen(text)), static_cast<ssize_t>(std::strlen(text)));
    // Closing the sending side makes the server's read come back kDone, so it decodes at once.
    shutdown(fd, SHUT_WR);
    pollfd wait{fd, POLLIN, 0};
    ASSERT_EQ(poll(&wait, 1, 5000), 1);
    char byte = 0;
    // read returning 0 means the server closed the connection without answering.
    EXPECT_EQ(read(fd, &byte, 1), 0) << text;
    close(fd);
  }
  EXPECT_EQ(handled, 0);
  // After the bad peers the server still answers a real request.
  EXPECT_EQ(Ask().result, AskResult::kAnswered) << "the server goes on";
  EXPECT_EQ(handled, 1);
}

// Peers that connect and send nothing (or half a request) are read beside
// the real start, which is answered at once; each is dropped after a
// short while, so none holds the server.
TEST_F(InstanceTest, IdlePeersNeitherDelayNorBlockARealStart) {
  InstanceServer server;
  ASSERT_TRUE(server.Listen(m_folder, kName, &Echo, &RunAtOnce));
  const auto connect = [this] {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, Path().c_str());
    EXPECT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    return fd;
  };
  std::vector<int> idle;
  // More than the server reads at once.
  for (int i = 0; i < 20; ++i) idle.push_back(connect());
  // The last one sends half a request, which stays incomplete until its read limit.
  ASSERT_EQ(write(idle.back(), "18:CORVANT", 10), 10);
  // The generous 20 s limit does not hold the test up, since the real start is read alongside the
  // idle peers and answered at once.
  const AskOutcome asked = Ask(20s);
  EXPECT_EQ(asked.result, AskResult::kAnswered) << asked.error;
  EXPECT_EQ(asked.answer, std::string("running:") + kName + "|-Run:Optimizer|two words");
  for (int fd : idle) {
    pollfd wait{fd, POLLIN, 0};
    // Each idle peer is closed when it is pushed out or when its 1 s read limit passes, and poll
    // reports that.
    EXPECT_EQ(poll(&wait, 1, 20000), 1) << "the server closes an idle peer";
    char byte = 0;
    // Accepts either end of file or a read error once the server has closed the connection.
    EXPECT_LE(read(fd, &byte, 1), 0);
    close(fd);
  }
}

TEST_F(InstanceTest, StopLeavesANewerProgramsSocketAndDropsWorkNotRunYet) {
  std::vector<std::function<void()>> queued;
  std::mutex queue;
  int handled = 0;
  InstanceServer older;
  ASSERT_TRUE(older.Listen(
      m_folder, kName,
      [&handled](const InstanceRequest&) {
        ++handled;
        return std::optional<std::string>("late");
      },
      [&](std::function<void()> work) {
        std::lock_guard lock(queue);
        queued.push_back(std::move(work));
      },
      nullptr, 200ms));
  EXPECT_EQ(Ask().result, AskResult::kNoAnswer) << "its handling thread never ran the work";

  // A newer program takes the path over; the older one's end leaves it.
  InstanceServer newer;
  // Listen finds the older server's socket as the user's, unlinks it and binds a new file with a
  // new inode.
  ASSERT_TRUE(newer.Listen(m_folder, kName, &Echo, &RunAtOnce));
  // Stop in the older server sees a different inode, so it leaves the file alone.
  older.Stop();
  EXPECT_EQ(Ask().result, AskResult::kAnswered);
  // Each queued Pending was cancelled when its wait ended without an answer, so running the work
  // now does not call the handler.
  for (auto& work : queued) work();
  EXPECT_EQ(handled, 0) << "work left over from a request that timed out or was stopped is dropped";
}

TEST(PrivateFolder, OnlyTheUsersOwnClosedFolderCounts) {
  TempDir dir;
  const std::string folder = (dir / "private").string();
  std::string error;
  EXPECT_FALSE(IsPrivateFolder(folder, &error));
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  // Set again after mkdir, whose mode the umask may narrow.
  chmod(folder.c_str(), 0700);
  EXPECT_TRUE(IsPrivateFolder(folder, &error)) << error;
  const std::string link = (dir / "link").string();
  ASSERT_EQ(symlink(folder.c_str(), link.c_str()), 0);
  // lstat judges the link itself, not the folder it points to.
  EXPECT_FALSE(IsPrivateFolder(link, &error)) << "a link is not the folder";
  EXPECT_EQ(error, link + " is not a folder");
  // 0710 gives the group the search bit, so the folder no longer has exactly mode 0700.
  chmod(folder.c_str(), 0710);
  EXPECT_FALSE(IsPrivateFolder(folder, &error));
  EXPECT_EQ(error, folder + " is open to other users");
}

TEST(PrivateFolder, TheRuntimeFolderIsMadePrivateInsideTheUsersRuntimeFolder) {
  TempDir dir;
  testing::ScopedEnvironment environment;
  platform::SetEnv("XDG_RUNTIME_DIR", dir.Path().string());
  std::string folder;
  std::string error;
  const mode_t mask = umask(0);
  ASSERT_TRUE(PrivateRuntimeFolder(folder, &error)) << error;
  umask(mask);
  // The folder ends up here only if the temporary directory passed IsPrivateFolder; otherwise the
  // function falls back to /tmp.
  EXPECT_EQ(folder, (dir / "corvant").string());
  EXPECT_TRUE(IsPrivateFolder(folder));
  ASSERT_TRUE(PrivateRuntimeFolder(folder, &error)) << "a second start finds it";
  chmod(folder.c_str(), 0755);
  // mkdir fails with EEXIST, and the existing folder is checked as it is, not changed.
  EXPECT_FALSE(PrivateRuntimeFolder(folder, &error)) << "opened up by someone: refused, not repaired";
}

TEST(InstanceProtocol, FieldsAndRequestsReadBackAndMalformedTextIsRefused) {
  // Netstrings are length-prefixed, so an empty argument, the delimiters ":" and ",", and an
  // embedded NUL all come back unchanged.
  const InstanceRequest request{"name", {"", "a:b,c", std::string("\0x", 2)}};
  const std::optional<InstanceRequest> read = DecodeRequest(EncodeRequest(request));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->message, "name");
  EXPECT_EQ(read->arguments, request.arguments);
  EXPECT_EQ(DecodeAnswer(EncodeAnswer("yes")), "yes");
  std::vector<std::string> fields;
  // In order: a length one short, so "b" stands where the comma belongs; no comma; non-digit
  // length; empty length; a leading zero; a length longer than the text; ";" in place of the
  // comma; a minus sign, which from_chars refuses for size_t.
  for (const char* bad : {"1:ab,", "2:ab", "x:ab,", ":ab,", "02:ab,", "3:ab,", "2:ab;", "-1:a,"})
    EXPECT_FALSE(DecodeFields(bad, fields)) << bad;
  // Empty text is zero fields and counts as success.
  EXPECT_TRUE(DecodeFields("", fields));
  EXPECT_TRUE(fields.empty());
  EXPECT_FALSE(DecodeAnswer("1:a,1:b,")) << "one answer";
  EXPECT_FALSE(DecodeRequest(EncodeField("CORVANT-INSTANCE/1"))) << "a request names its message";
  // The slash and the space become underscores; ".." stays, but with no "/" it is only part of one
  // file name.
  EXPECT_EQ(SocketPath("/run/u", "WM_A/../b c"), "/run/u/WM_A_.._b_c.sock");
  // 100 + 1 + 4 + 5 = 110 characters, which does not fit in sun_path.
  EXPECT_EQ(SocketPath(std::string(100, 'f'), "name"), "") << "too long for a local socket";
}

}  // namespace
}  // namespace corvant::instance
