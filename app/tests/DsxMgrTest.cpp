// The design cross-highlighting client over a fake message service: the
// tools it starts, the libraries it loads from the info tool's folder, its
// connection and the highlight sets it sends.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/automation/DsxMgrQX.h"
#include "environment/ModuleLoader.h"
#include "platform/testing/ProcessRecordingInteraction.h"
#include "platform/testing/Sandbox.h"
#include "platform/win32/FileSystem.h"

namespace corvant::app::testing {
namespace {

// What the fake service's entry points were called with, in order.
std::vector<std::string> g_calls;
// The value FakeIsInitialized hands back; the fixture resets it to 1 before each test because
// globals outlive a test, and one test sets 0 so the service says it is not ready.
int g_initialized = 1;
// Only its address is used, as the handle every created highlight object gets.
int g_object;
// Only its address is used: FakeSetCreate returns it, and FakeAddToSet and FakeNotify compare
// against it to tell the set they were given from any other pointer.
int g_set;

// Joins the arguments with single spaces, so a call recorded as "dsxcInit prog -dsxsession work"
// shows exactly what the client passed.
std::string Words(int* argc, char** argv) {
  std::string words;
  for (int i = 0; i < *argc; ++i) words += std::string(i ? " " : "") + argv[i];
  return words;
}

int FakeClientInit(int* argc, char** argv) {
  g_calls.push_back("dsxcInit " + Words(argc, argv));
  return 0;
}
// Calls the hook it is given once, before recording, so the client's error hook is exercised
// during a connect.
void FakeRegErrorHook(void (*hook)(const char*)) {
  hook("ignored");
  g_calls.push_back("dsxRegErrorHook");
}
int FakeIsInitialized() { return g_initialized; }
void FakeExit() { g_calls.push_back("dsxcExit"); }
int FakeMessageInit(int* argc, char** argv) {
  g_calls.push_back("msgInitCommunication " + Words(argc, argv));
  return 0;
}
int FakeInterest(int, int) {
  g_calls.push_back("interest");
  return 0;
}
// Records the name, the kind, the flag argument and the client name; a highlight of "R1" that is
// switched on records "create r1 5 0 TevraQX", one switched off records 1 in place of 0.
void* FakeObjCreate(const char* name, int, int kind, const char*, int, int, int unflagged, int, int, int, int,
                    const char* client, int*) {
  g_calls.push_back(std::string("create ") + name + " " + std::to_string(kind) + " " + std::to_string(unflagged) + " " +
                    client);
  return &g_object;
}
void* FakeSetCreate(void*) {
  g_calls.push_back("set");
  return &g_set;
}
int FakeAddToSet(void* set, void*) {
  g_calls.push_back(set == &g_set ? "add" : "add to a stranger");
  return 0;
}
int FakeNotify(void* set) {
  g_calls.push_back(set == &g_set ? "notify" : "notify a stranger");
  return 0;
}
void FakeSetDestroy(void*) { g_calls.push_back("destroy"); }

// Loads the fake service's two libraries when they lie in the folder.
class FakeModules : public corvant::environment::ModuleLoader {
 public:
  // Installs itself as the module loader for the fixture's life; the destructor puts back whatever
  // loader was there before.
  FakeModules() { previous_ = corvant::environment::SetModuleLoader(this); }
  ~FakeModules() override { corvant::environment::SetModuleLoader(previous_); }

  // Records every path asked for; a file that does not exist or whose name is in missingLibraries
  // gives null, the client library's name gives kClient, and any other name gives kMessage.
  HMODULE Load(const std::string& path) override {
    loaded.push_back(path);
    const std::string name = std::filesystem::path(path).filename().string();
    if (!std::filesystem::exists(path) || missingLibraries.count(name)) return nullptr;
    return name == CZkDsxMgrBase::kClientLibrary ? kClient : kMessage;
  }
  HMODULE FindLoaded(const std::string&) override { return nullptr; }
  // A name in missingExports is refused whichever module is asked; otherwise kClient is looked up
  // in the client table and any other handle in the message table, and an unknown name gives null.
  void* FindExport(HMODULE module, const std::string& name) override {
    if (missingExports.count(name)) return nullptr;
    const auto& table = module == kClient ? client_ : message_;
    auto found = table.find(name);
    return found == table.end() ? nullptr : found->second;
  }
  // Records the order of frees, which the last test checks: message library first, then client.
  void Free(HMODULE module) override { freed.push_back(module); }

  // Two distinct fake handles that are only compared and recorded here.
  static inline const HMODULE kClient = reinterpret_cast<HMODULE>(0x1000);
  static inline const HMODULE kMessage = reinterpret_cast<HMODULE>(0x2000);
  std::vector<std::string> loaded;
  std::vector<HMODULE> freed;
  std::set<std::string> missingLibraries;
  std::set<std::string> missingExports;

 private:
  template <class F>
  static void* Address(F function) {
    return reinterpret_cast<void*>(function);
  }
  std::map<std::string, void*> client_ = {{"dsxcInit", Address(&FakeClientInit)},
                                          {"dsxRegErrorHook", Address(&FakeRegErrorHook)},
                                          {"dsxcIsInitialized", Address(&FakeIsInitialized)},
                                          {"dsxcExit", Address(&FakeExit)}};
  // Both interest entry points share one fake, so each records "interest".
  std::map<std::string, void*> message_ = {
      {"msgInitCommunication", Address(&FakeMessageInit)}, {"msgHiliteInterest", Address(&FakeInterest)},
      {"msgSelectInterest", Address(&FakeInterest)},       {"msgHiliteObjCreate", Address(&FakeObjCreate)},
      {"msgHiliteObjSetCreate", Address(&FakeSetCreate)},  {"msgAddHiliteObjToSet", Address(&FakeAddToSet)},
      {"msgHiliteNotify", Address(&FakeNotify)},           {"msgHiliteObjSetDestroy", Address(&FakeSetDestroy)}};
  corvant::environment::ModuleLoader* previous_ = nullptr;
};

// Records the longest wait it was asked for; a tool "still runs" on request.
class ToolInteraction : public corvant::testing::ProcessRecordingInteraction {
 public:
  // Records every timeout asked for; with hangs set it answers WAIT_TIMEOUT without asking the
  // base class, as a tool that never ends would.
  DWORD WaitForProcess(corvant::platform::ProcessId process, DWORD milliseconds, DWORD* exitCode) override {
    waits.push_back(milliseconds);
    if (hangs) return WAIT_TIMEOUT;
    return ProcessRecordingInteraction::WaitForProcess(process, milliseconds, exitCode);
  }
  std::vector<DWORD> waits;
  bool hangs = false;
};

class DsxMgrTest : public ::testing::Test {
 protected:
  // Empty files stand in for both tools and both libraries in one temporary folder; PATH puts a
  // missing folder and an empty entry before it, so the lookup has to pass over both to find the
  // tool.
  DsxMgrTest() {
    g_calls.clear();
    g_initialized = 1;
    m_service.WriteFile(CZkDsxMgrBase::kInfoTool, "");
    m_service.WriteFile(CZkDsxMgrBase::kNameServer, "");
    m_service.WriteFile(CZkDsxMgrBase::kClientLibrary, "");
    m_service.WriteFile(CZkDsxMgrBase::kMessageLibrary, "");
    corvant::platform::SetEnv("PATH", "/nonexistent::" + m_service.Path().string());
  }
  std::string InService(const char* name) const { return (m_service.Path() / name).string(); }
  static CStringList Names(std::initializer_list<const char*> names) {
    CStringList list;
    for (const char* name : names) list.AddTail(name);
    return list;
  }

  corvant::testing::ScopedEnvironment m_environment;
  corvant::testing::TempDir m_service;
  ToolInteraction m_interaction;
  FakeModules m_modules;
};

// The tool is started hidden with "-c1", both libraries come from the tool's folder, and both init
// calls get the program's file name plus "-dsxsession work"; no wait may be unbounded.
TEST_F(DsxMgrTest, ConnectingStartsTheInfoToolAndLoadsTheLibrariesFromItsFolder) {
  CDsxMgrQX client;
  client.Connect("work");
  ASSERT_TRUE(client.IsConnected());
  ASSERT_EQ(m_interaction.started.size(), 1u);
  EXPECT_EQ(m_interaction.started[0].program, InService(CZkDsxMgrBase::kInfoTool));
  EXPECT_EQ(m_interaction.started[0].arguments, (std::vector<std::string>{"-c1"}));
  EXPECT_TRUE(m_interaction.started[0].hidden);
  EXPECT_EQ(m_modules.loaded, (std::vector<std::string>{InService(CZkDsxMgrBase::kClientLibrary),
                                                        InService(CZkDsxMgrBase::kMessageLibrary)}));
  const std::string words = corvant::platform::ModuleFileName() + " -dsxsession work";
  EXPECT_EQ(g_calls,
            (std::vector<std::string>{"dsxcInit " + words, "dsxRegErrorHook", "msgInitCommunication " + words}));
  for (DWORD wait : m_interaction.waits) EXPECT_NE(wait, INFINITE);

  // Connected once: a new session name changes nothing.
  client.Connect("other");
  EXPECT_EQ(m_interaction.started.size(), 1u);
}

// An info tool exit code of 1 is what makes the client start the name server, with no arguments,
// and it still connects.
TEST_F(DsxMgrTest, InfoToolExitCodeOneStartsTheNameServer) {
  m_interaction.exitCodeOfStarted = 1;
  CDsxMgrQX client;
  client.Connect("");
  ASSERT_EQ(m_interaction.started.size(), 2u);
  EXPECT_EQ(m_interaction.started[1].program, InService(CZkDsxMgrBase::kNameServer));
  EXPECT_TRUE(m_interaction.started[1].arguments.empty());
  EXPECT_TRUE(client.IsConnected());
}

// A hanging tool costs exactly one wait of kToolWait, after which the client connects anyway.
TEST_F(DsxMgrTest, AToolThatDoesNotEndHoldsNothingUp) {
  m_interaction.hangs = true;
  CDsxMgrQX client;
  client.Connect("work");
  EXPECT_TRUE(client.IsConnected());
  ASSERT_EQ(m_interaction.waits.size(), 1u);
  EXPECT_EQ(m_interaction.waits[0], CZkDsxMgrBase::kToolWait);
}

TEST_F(DsxMgrTest, WithoutTheInfoToolOnThePathNothingIsStartedOrLoaded) {
  // A relative PATH folder that holds the tool, seen from the folder the
  // program runs in.
  corvant::testing::TempDir work;
  work.WriteFile(std::filesystem::path("tools") / CZkDsxMgrBase::kInfoTool, "");
  std::error_code error;
  const std::filesystem::path previous = std::filesystem::current_path(error);
  std::filesystem::current_path(work.Path());
  // An empty PATH, a missing folder, and the relative "tools" that does hold the tool from the
  // current folder: none of them counts as finding it.
  for (const std::string& path : {std::string(), std::string("/nonexistent"), std::string("tools")}) {
    corvant::platform::SetEnv("PATH", path);
    CDsxMgrQX client;
    client.Connect("work");
    client.Highlight(Names({"R1"}), true);
    EXPECT_FALSE(client.IsConnected()) << path;
    EXPECT_FALSE(client.IsInfoToolAvailable()) << path;
  }
  // Puts the working folder back, or the source folder if the old one could not be read, so later
  // tests see the usual folder.
  std::filesystem::current_path(previous.empty() ? corvant::testing::SourceDir() : previous, error);
  EXPECT_TRUE(m_interaction.started.empty());
  EXPECT_TRUE(m_modules.loaded.empty());
  EXPECT_TRUE(g_calls.empty());
}

// With the message library missing the client stays unconnected, and a second Connect does not
// start the tool again: the started count stays at 1.
TEST_F(DsxMgrTest, ALibraryThatDoesNotLoadEndsEveryLaterAttempt) {
  m_modules.missingLibraries.insert(CZkDsxMgrBase::kMessageLibrary);
  CDsxMgrQX client;
  client.Connect("work");
  EXPECT_FALSE(client.IsConnected());
  EXPECT_FALSE(client.IsInfoToolAvailable());
  client.Connect("work");
  EXPECT_EQ(m_interaction.started.size(), 1u);
}

// A missing entry point stops the connect before any fake is called; once the entry point is back,
// the next Connect starts the tool a second time and succeeds.
TEST_F(DsxMgrTest, AMissingEntryPointLeavesItUnconnectedAndTheNextFindTriesAgain) {
  m_modules.missingExports.insert("msgSelectInterest");
  CDsxMgrQX client;
  client.Connect("work");
  EXPECT_FALSE(client.IsConnected());
  EXPECT_TRUE(g_calls.empty());
  m_modules.missingExports.clear();
  client.Connect("work");
  EXPECT_EQ(m_interaction.started.size(), 2u);
  EXPECT_TRUE(client.IsConnected());
}

// Names are lowercased and empty ones skipped: for {"R1", "", "Q2"} the set is made after the
// first object, later objects are added, then the set is notified and destroyed; a list with no
// non-empty name sends nothing.
TEST_F(DsxMgrTest, NamesGoLowerCasedInOrderAsOneSetThatIsDestroyedAfterSending) {
  CDsxMgrQX client;
  client.Connect("work");
  g_calls.clear();
  client.Highlight(Names({"R1", "", "Q2"}), true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"create r1 5 0 TevraQX", "set", "create q2 5 0 TevraQX", "add", "notify",
                                               "destroy"}));
  g_calls.clear();
  client.Highlight(Names({"C3"}), false);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"create c3 5 1 TevraQX", "set", "notify", "destroy"}));
  g_calls.clear();
  client.Highlight(Names({"", ""}), true);
  client.Highlight(Names({}), true);
  EXPECT_TRUE(g_calls.empty());
}

// A service reporting 0 from its initialised check leaves the client unconnected, and Highlight
// then makes no call at all.
TEST_F(DsxMgrTest, AServiceThatDoesNotSayItIsInitialisedIsNotConnected) {
  g_initialized = 0;
  CDsxMgrQX client;
  client.Connect("work");
  EXPECT_FALSE(client.IsConnected());
  g_calls.clear();
  client.Highlight(Names({"R1"}), true);
  EXPECT_TRUE(g_calls.empty());
}

// Leaving the scope destroys the client, which only calls dsxcExit and then frees both libraries.
TEST_F(DsxMgrTest, TheEndShutsTheConnectionDownAndFreesBothLibraries) {
  {
    CDsxMgrQX client;
    client.Connect("work");
    g_calls.clear();
  }
  EXPECT_EQ(g_calls, (std::vector<std::string>{"dsxcExit"}));
  EXPECT_EQ(m_modules.freed, (std::vector<HMODULE>{FakeModules::kMessage, FakeModules::kClient}));
}

}  // namespace
}  // namespace corvant::app::testing
