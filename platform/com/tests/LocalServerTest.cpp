// Objects of a class that another program serves: the program is started on
// first use, found on a private session bus, and called through the proxy;
// every way it can fail ends in a status, in bounded time.

#include <QProcess>
#include <filesystem>
#include <map>

#include "platform/com/activation/ClassRegistration.h"
#include "platform/com/activation/ClassTable.h"
#include "platform/com/apartment/OleApp.h"
#include "platform/com/client/OleDispatchDriver.h"
#include "platform/com/dbus/BusNames.h"
#include "platform/com/localserver/LocalServerActivation.h"
#include "platform/com/localserver/OwnSessionBus.h"
#include "platform/com/tests/ComFixture.h"
#include "platform/com/tests/FakeServer.h"
#include "platform/com/tests/PrivateBus.h"
#include "platform/testing/GuiApplication.h"
#include "platform/win32/FileSystem.h"

namespace corvant::com::testing {
namespace {

namespace fs = std::filesystem;
using corvant::testing::ProcessUntil;

// The scripted service, with the programs it starts counted (and started).
// With `awaitEnd` a started program is handed over only once it has ended,
// so that its end, not the start limit, decides what the activation sees.
class CountingInteraction : public corvant::testing::ScriptedInteraction {
 public:
  platform::ProcessId StartProcess(const platform::ProcessRequest& request) override {
    started.push_back(request);
    const platform::ProcessId process = platform::SpawnProcess(request);
    DWORD exitCode = 0;
    if (awaitEnd && process != 0 && platform::AwaitProcess(process, kEndLimitMs, &exitCode) == WAIT_OBJECT_0) {
      ended[process] = exitCode;
    }
    return process;
  }
  DWORD WaitForProcess(platform::ProcessId process, DWORD milliseconds, DWORD* exitCode) override {
    const auto end = ended.find(process);
    if (end == ended.end()) return ScriptedInteraction::WaitForProcess(process, milliseconds, exitCode);
    if (exitCode) *exitCode = end->second;
    return WAIT_OBJECT_0;
  }
  std::vector<platform::ProcessRequest> started;
  bool awaitEnd = false;

 private:
  // Only a guard against a program that does not end as it should.
  static constexpr DWORD kEndLimitMs = 60000;
  std::map<platform::ProcessId, DWORD> ended;
};

std::string TestServerProgram() {
  return (fs::path(platform::ModuleFileName()).parent_path() / "corvant_com_testserver").string();
}

class LocalServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!PrivateBus::Available()) GTEST_SKIP() << PrivateBus::kMissing;
    platform::SetEnv("CORVANT_REGISTRY_DIR", (registry_ / "registry").string());
    platform::SetEnv("CORVANT_TESTSERVER_MODE", "");
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    initialised_ = true;
    ASSERT_TRUE(bus_.Start());
    ASSERT_TRUE(RegisterServerClass(CLSID_Fake, kFakeProgId, TestServerProgram()));
    EnableLocalServerActivation({std::chrono::seconds(10), std::chrono::seconds(10)});
  }
  void TearDown() override {
    DisableLocalServerActivation();
    // The server ends with its last object; it is given the time to.
    ProcessUntil([&] { return !ClassServed(); }, std::chrono::seconds(10));
    bus::EndOwnSessionBus();
    bus_.Stop();
    if (initialised_) CoUninitialize();
  }

  // Whether a program offers the fake class on the bus now.
  bool ClassServed() { return IsLocalServerRunning(CLSID_Fake); }
  SCODE Create(COleDispatchDriver& driver) {
    SCODE status = S_OK;
    driver.CreateDispatch(kFakeProgId, &status);
    return status;
  }

  CountingInteraction interaction_;
  corvant::testing::ScopedEnvironment environment_;
  corvant::testing::TempDir registry_;
  PrivateBus bus_;
  bool initialised_ = false;
};

TEST_F(LocalServerTest, TheServerIsStartedAndCalledThroughTheProxy) {
  {
    COleDispatchDriver driver;
    ASSERT_EQ(Create(driver), S_OK);
    ASSERT_EQ(interaction_.started.size(), 1u);
    EXPECT_EQ(interaction_.started[0].program, TestServerProgram());
    EXPECT_EQ(interaction_.started[0].arguments, std::vector<std::string>{"-Embedding"});

    long sum = 0;
    EXPECT_EQ(driver.InvokeHelper(kAdd, DISPATCH_METHOD, VT_I4, &sum, VTS_I4 VTS_I4, 2, 40L), S_OK);
    EXPECT_EQ(sum, 42);
    std::string echo;
    const std::string text = "/home/u/amp.qxp \xE2\x82\xAC";
    EXPECT_EQ(driver.InvokeHelper(kEcho, DISPATCH_METHOD, VT_BSTR, &echo, VTS_BSTR, text), S_OK);
    EXPECT_EQ(echo, "echo: " + text);
    long status = 0;
    long result = -1;
    EXPECT_EQ(driver.InvokeHelper(kStatus, DISPATCH_METHOD, VT_I4, &result, VTS_PI4, &status), S_OK);
    EXPECT_EQ(status, 7);
    EXPECT_EQ(result, 0);
    std::string described = "before";
    bool negated = true;
    EXPECT_EQ(driver.InvokeHelper(kDescribe, DISPATCH_METHOD, VT_BOOL, &negated,
                                  VTS_R8 VTS_BOOL VTS_VARIANT VTS_PBSTR, 0.25, false, *Variant("any").get(), &described),
              S_OK);
    EXPECT_EQ(described, "0.25 no any");
    EXPECT_TRUE(negated);
    // The server's own failure, and one the proxy finds before sending.
    EXPECT_EQ(driver.InvokeHelper(kFail, DISPATCH_METHOD, VT_I4, &result, VTS_NONE), DISP_E_EXCEPTION);
    EXPECT_EQ(driver.LastFailure().description, "the fake failed");
    SHORT half = 0;
    EXPECT_EQ(driver.InvokeHelper(kHalf, DISPATCH_METHOD, VT_I2, &half, VTS_I4, 40000L), DISP_E_OVERFLOW);
    EXPECT_EQ(driver.InvokeHelper(99, DISPATCH_METHOD, VT_I4, &result, VTS_NONE), DISP_E_MEMBERNOTFOUND);

    // The proxy knows the names, without a call.
    DISPID id = 0;
    OLECHAR name[] = u"describe";
    LPOLESTR names[] = {name};
    EXPECT_EQ(driver.m_lpDispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK);
    EXPECT_EQ(id, kDescribe);
    EXPECT_TRUE(ClassServed());
  }
  // Released, the object is gone from the server, which then ends.
  EXPECT_TRUE(ProcessUntil([&] { return !ClassServed(); }, std::chrono::seconds(10)));
}

TEST_F(LocalServerTest, ARunningServerIsUsedAgain) {
  COleDispatchDriver first;
  COleDispatchDriver second;
  ASSERT_EQ(Create(first), S_OK);
  ASSERT_EQ(Create(second), S_OK);
  EXPECT_EQ(interaction_.started.size(), 1u);
  // Each client holds an object of its own; releasing one leaves the other.
  first.ReleaseDispatch();
  long sum = 0;
  EXPECT_EQ(second.InvokeHelper(kAdd, DISPATCH_METHOD, VT_I4, &sum, VTS_I4 VTS_I4, 1, 2), S_OK);
  EXPECT_EQ(sum, 3);
}

TEST_F(LocalServerTest, AServerThatCannotBeHadFailsTheCreation) {
  corvant::testing::TempDir files;
  const fs::path text = files.WriteFile("notes.txt", "not a program\n");
  struct Case {
    const char* what;
    std::string server;  // registered as the class's program
    const char* mode;
    SCODE expected;
    size_t started;
    std::string problem;
    // The program is looked at only after it has ended.
    bool ended = false;
  };
  const Case cases[] = {
      {"a program file that is not there", (files / "missing").string(), "", CO_E_APPNOTFOUND, 0,
       (files / "missing").string() + " is not installed"},
      {"a file that is not executable", text.string(), "", CO_E_APPNOTFOUND, 0, text.string() + " is not installed"},
      {"a folder", files.Path().string(), "", CO_E_APPNOTFOUND, 0, files.Path().string() + " is not installed"},
      {"a program that ends at once", TestServerProgram(), "exit", CO_E_SERVER_EXEC_FAILURE, 1,
       TestServerProgram() + " ended before it answered (exit code 3)", true},
      {"a program that never offers the class", TestServerProgram(), "silent", CO_E_SERVER_EXEC_FAILURE, 1,
       TestServerProgram() + " did not answer within 1 s"},
  };
  EnableLocalServerActivation({std::chrono::seconds(1), std::chrono::seconds(10)});
  for (const Case& c : cases) {
    interaction_.started.clear();
    interaction_.awaitEnd = c.ended;
    ASSERT_TRUE(RegisterServerClass(CLSID_Fake, kFakeProgId, c.server));
    platform::SetEnv("CORVANT_TESTSERVER_MODE", c.mode);
    COleDispatchDriver driver;
    EXPECT_EQ(Create(driver), c.expected) << c.what;
    EXPECT_EQ(driver.m_lpDispatch, nullptr) << c.what;
    EXPECT_EQ(interaction_.started.size(), c.started) << c.what;
    const std::string problem = TakeLocalServerProblem();
    EXPECT_EQ(problem, c.problem) << c.what;
    EXPECT_EQ(TakeLocalServerProblem(), "") << "taken once";
  }
}

// Without a session bus a process that may starts a bus of its own, and the
// programs it starts serve their classes on it; without dbus-daemon it says so.
TEST_F(LocalServerTest, WithoutASessionBusTheProcessMayStartItsOwn) {
  bus_.Stop();
  corvant::testing::TempDir runtime;
  platform::SetEnv("DBUS_SESSION_BUS_ADDRESS", "");
  platform::SetEnv("XDG_RUNTIME_DIR", runtime.Path().string());
  COleDispatchDriver driver;
  EXPECT_EQ(Create(driver), CO_E_SERVER_EXEC_FAILURE) << "not unless allowed";
  EXPECT_EQ(TakeLocalServerProblem(), "there is no session bus");
  EnableLocalServerActivation({std::chrono::seconds(10), std::chrono::seconds(10), true});
  const std::string path = platform::GetEnv("PATH").value_or("");
  platform::SetEnv("PATH", runtime.Path().string());
  EXPECT_EQ(Create(driver), CO_E_SERVER_EXEC_FAILURE);
  const std::string problem = TakeLocalServerProblem();
  EXPECT_NE(problem.find("dbus-daemon"), std::string::npos) << problem;
  platform::SetEnv("PATH", path);
  ASSERT_EQ(Create(driver), S_OK) << TakeLocalServerProblem();
  EXPECT_TRUE(TakeLocalServerProblem().empty());
  EXPECT_TRUE(ClassServed());
  const std::string own = platform::GetEnv("DBUS_SESSION_BUS_ADDRESS").value_or("");
  EXPECT_FALSE(own.empty());
  EXPECT_EQ(interaction_.started.size(), 1u);

  // The bus stays the process's own however the environment changed since.
  platform::SetEnv("DBUS_SESSION_BUS_ADDRESS", "");
  std::string again;
  EXPECT_EQ(bus::OwnSessionBusAddress(again).toStdString(), own) << again;
  EXPECT_EQ(platform::GetEnv("DBUS_SESSION_BUS_ADDRESS").value_or(""), own);
}

TEST_F(LocalServerTest, WithoutTheBusOrTheActivationNothingIsStarted) {
  COleDispatchDriver driver;
  DisableLocalServerActivation();
  EXPECT_EQ(Create(driver), CO_E_SERVER_EXEC_FAILURE);
  EnableLocalServerActivation();
  corvant::testing::TempDir runtime;
  platform::SetEnv("DBUS_SESSION_BUS_ADDRESS", "");
  platform::SetEnv("XDG_RUNTIME_DIR", runtime.Path().string());
  EXPECT_FALSE(ClassServed());
  EXPECT_EQ(Create(driver), CO_E_SERVER_EXEC_FAILURE);
  ASSERT_TRUE(UnregisterServerClass(CLSID_Fake, kFakeProgId));
  SCODE status = S_OK;
  EXPECT_FALSE(driver.CreateDispatch(CLSID_Fake, &status));
  EXPECT_EQ(status, REGDB_E_CLASSNOTREG);
  EXPECT_TRUE(interaction_.started.empty());
}

// Turns busy answers into notices and keeps retrying.
class PatientFilter : public COleMessageFilter {
 public:
  PatientFilter() { SetMessagePendingDelay(0); }
  int OnBusyDialog(HTASK) override {
    ++busyNotices;
    return COleBusyDialog::retry;
  }
  int busyNotices = 0;
};

TEST_F(LocalServerTest, ABusyServerIsRetriedAsTheCallersFilterSays) {
  platform::SetEnv("CORVANT_TESTSERVER_MODE", "busy");
  auto owned = std::make_unique<PatientFilter>();
  PatientFilter* filter = owned.get();
  ASSERT_TRUE(filter->Register());
  AfxOleSetMessageFilter(std::move(owned));
  COleDispatchDriver driver;
  EXPECT_EQ(Create(driver), S_OK);
  // The server turns its first three calls away, however long they take.
  EXPECT_EQ(filter->busyNotices, 3);
  long sum = 0;
  EXPECT_EQ(driver.InvokeHelper(kAdd, DISPATCH_METHOD, VT_I4, &sum, VTS_I4 VTS_I4, 5, 6), S_OK);
  EXPECT_EQ(sum, 11);
  driver.ReleaseDispatch();
  AfxOleSetMessageFilter(nullptr);
}

TEST_F(LocalServerTest, ACallEndsAtItsLimitAndAServerThatIsGoneFailsTheCall) {
  platform::SetEnv("CORVANT_TESTSERVER_MODE", "slow");
  EnableLocalServerActivation({std::chrono::seconds(10), std::chrono::seconds(1)});
  COleDispatchDriver driver;
  ASSERT_EQ(Create(driver), S_OK);
  long result = 0;
  EXPECT_EQ(driver.InvokeHelper(kPing, DISPATCH_METHOD, VT_I4, &result, VTS_NONE), RPC_E_TIMEOUT);
  bus_.Stop();
  EXPECT_TRUE(FAILED(driver.InvokeHelper(kAdd, DISPATCH_METHOD, VT_I4, &result, VTS_I4 VTS_I4, 1, 2)));
}

TEST_F(LocalServerTest, AnObjectAnswersOnlyItsClientAndGoesWhenItsClientLeaves) {
  const QString name = bus::ClassBusName(CLSID_Fake);
  const QString classPath = bus::ClassObjectPath(CLSID_Fake);
  COleDispatchDriver driver;
  ASSERT_EQ(Create(driver), S_OK);  // instance 1, held by this process
  BusReply foreign = bus_.Send({"--dest=" + name, bus::InstancePath(classPath, 1),
                                "org.corvant.ComTestServer.IFake.Add", "int32:1", "int32:2"});
  EXPECT_NE(foreign.exitCode, 0);
  EXPECT_TRUE(foreign.output.contains("org.freedesktop.DBus.Error.UnknownObject")) << foreign.output.toStdString();

  // dbus-send makes an instance and leaves the bus; the server lets it go,
  // and once this process releases its own, the server ends.
  BusReply made = bus_.Send({"--dest=" + name, classPath, "org.corvant.ClassObject.CreateInstance"});
  EXPECT_TRUE(made.output.contains(bus::InstancePath(classPath, 2))) << made.output.toStdString();
  driver.ReleaseDispatch();
  EXPECT_TRUE(ProcessUntil([&] { return !ClassServed(); }, std::chrono::seconds(10)));
}

}  // namespace
}  // namespace corvant::com::testing
