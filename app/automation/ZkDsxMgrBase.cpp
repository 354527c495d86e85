/*
 * Connect works in a fixed order: find the info tool on the PATH once, run it with -c1 and start
 * the name server when it exits with 1, load both libraries from the tool's folder, resolve five
 * entry points, then initialise the client and message libraries with one argument vector and
 * register the interests. A failed library load marks the tool unavailable, so later Connect calls
 * return at once; a missing entry point leaves the client unconnected, and the next call tries
 * again. The highlight helpers look up their exports on each call. The destructor calls the
 * client's exit only when connected, then frees both libraries.
 */
#include "app/automation/ZkDsxMgrBase.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "environment/ModuleLoader.h"
#include "platform/win32/Environment.h"
#include "platform/win32/FileSystem.h"
#include "platform/win32/InteractionService.h"

namespace {

// The service's entry points, as its libraries export them.
using ArgsInit = int (*)(int* argc, char** argv);
using ErrorHook = void (*)(const char* text);
using RegErrorHook = void (*)(ErrorHook hook);
using IsInitialized = int (*)();
using Exit = void (*)();
using Interest = int (*)(int id, int flags);
using HiliteObjCreate = void* (*)(const char* name, int, int kind, const char* name2, int, int kind2, int unflagged,
                                  int, int, int, int, const char* clientName, int* out);
using HiliteObjSetCreate = void* (*)(void* object);
using AddHiliteObjToSet = int (*)(void* set, void* object);
using HiliteNotify = int (*)(void* set);
using HiliteObjSetDestroy = void (*)(void* set);

// The service's errors are its own business: the caller only sees whether
// the highlight went through.
void IgnoreServiceError(const char*) {}

// Turns a looked-up export into the entry point it is.
template <class F>
F EntryPoint(void* address) {
  // A null address gives a null pointer, which each caller tests before calling.
  return reinterpret_cast<F>(address);
}

// The user's login name, cut to the length a session name may take.
std::string UserName() {
  constexpr size_t kMaxUserName = 256;
  // The effective user id is looked up in the user database; no entry or no name gives an empty
  // string, which SessionName replaces with kDefaultSession.
  const passwd* entry = ::getpwuid(::geteuid());
  std::string name = entry && entry->pw_name ? entry->pw_name : "";
  if (name.size() > kMaxUserName) name.resize(kMaxUserName);
  return name;
}

}  // namespace

CZkDsxMgrBase::CZkDsxMgrBase(std::string clientName, int highlightInterest, int selectionInterest)
    : m_strClientName(std::move(clientName)),
      m_nHighlightInterest(highlightInterest),
      m_nSelectionInterest(selectionInterest) {}

CZkDsxMgrBase::~CZkDsxMgrBase() {
  if (m_bConnected) {
    if (auto exit = EntryPoint<Exit>(ClientExport("dsxcExit"))) exit();
    m_bConnected = 0;
  }
  corvant::environment::ModuleLoader& modules = corvant::environment::Modules();
  if (m_hMessageLibrary) modules.Free(m_hMessageLibrary);
  if (m_hClientLibrary) modules.Free(m_hClientLibrary);
}

// Splits on ':' keeping empty pieces: for "/a::b:/c" the pieces are "/a", "", "b", "/c", and the
// empty and relative ones are skipped. The condition start <= size lets the piece after the last
// colon be checked, after which start is size+1. A folder that cannot be read counts as not
// holding the file.
std::string CZkDsxMgrBase::FindOnPath(const std::string& fileName) {
  const std::string path = corvant::platform::GetEnv("PATH").value_or("");
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find(':', start);
    if (end == std::string::npos) end = path.size();
    const std::filesystem::path folder(path.substr(start, end - start));
    start = end + 1;
    if (folder.empty() || !folder.is_absolute()) continue;
    std::error_code error;
    const std::filesystem::path candidate = folder / fileName;
    if (std::filesystem::is_regular_file(candidate, error)) return candidate.string();
  }
  return {};
}

// The search is marked done even when it finds nothing, so it is not repeated.
void CZkDsxMgrBase::LocateInfoTool() {
  m_strInfoTool = FindOnPath(kInfoTool);
  m_bInfoToolLookedFor = 1;
  m_bInfoToolAvailable = m_strInfoTool.empty() ? 0 : 1;
}

// A failed start, a wait that ends other than by the process ending (after kToolWait, 30 seconds)
// and a real exit code of 0 all give 0; only 1 makes Connect act.
DWORD CZkDsxMgrBase::RunTool(const std::string& path, std::vector<std::string> arguments) {
  corvant::platform::ProcessRequest request;
  request.program = path;
  request.arguments = std::move(arguments);
  request.hidden = true;
  corvant::platform::InteractionService& interaction = corvant::platform::Interaction();
  const corvant::platform::ProcessId process = interaction.StartProcess(request);
  if (!process) return 0;
  DWORD exitCode = 0;
  if (interaction.WaitForProcess(process, kToolWait, &exitCode) != WAIT_OBJECT_0) return 0;
  return exitCode;
}

// Each handle is loaded only while still null, so a retry after a partial failure loads just the
// missing library; the message library is not tried when the client library failed.
bool CZkDsxMgrBase::LoadLibraries() {
  corvant::environment::ModuleLoader& modules = corvant::environment::Modules();
  const std::filesystem::path folder = std::filesystem::path(m_strInfoTool).parent_path();
  if (!m_hClientLibrary) m_hClientLibrary = modules.Load((folder / kClientLibrary).string());
  if (!m_hClientLibrary) return false;
  if (!m_hMessageLibrary) m_hMessageLibrary = modules.Load((folder / kMessageLibrary).string());
  return m_hMessageLibrary != nullptr;
}

// A session name kept from an earlier Connect wins, so a retry uses the same session.
std::string CZkDsxMgrBase::SessionName() const {
  if (!m_strSessionName.empty()) return m_strSessionName;
  std::string user = UserName();
  return user.empty() ? kDefaultSession : user;
}

void* CZkDsxMgrBase::ClientExport(const char* name) const {
  return m_hClientLibrary ? corvant::environment::Modules().FindExport(m_hClientLibrary, name) : nullptr;
}

void* CZkDsxMgrBase::MessageExport(const char* name) const {
  return m_hMessageLibrary ? corvant::environment::Modules().FindExport(m_hMessageLibrary, name) : nullptr;
}

void CZkDsxMgrBase::Connect() {
  if (m_bConnected || !IsEnabled()) return;
  if (!m_bInfoToolLookedFor) LocateInfoTool();
  if (!m_bInfoToolAvailable) return;

  // Exit code 1: the service's name server does not run yet.
  if (RunTool(m_strInfoTool, {"-c1"}) == 1) {
    // The name server's exit code is not checked; the libraries are loaded either way.
    const std::string nameServer = FindOnPath(kNameServer);
    if (!nameServer.empty()) RunTool(nameServer, {});
  }
  if (!LoadLibraries()) {
    m_bInfoToolAvailable = 0;
    return;
  }

  auto clientInit = EntryPoint<ArgsInit>(ClientExport("dsxcInit"));
  auto regErrorHook = EntryPoint<RegErrorHook>(ClientExport("dsxRegErrorHook"));
  auto messageInit = EntryPoint<ArgsInit>(MessageExport("msgInitCommunication"));
  auto hiliteInterest = EntryPoint<Interest>(MessageExport("msgHiliteInterest"));
  auto selectInterest = EntryPoint<Interest>(MessageExport("msgSelectInterest"));
  if (!clientInit || !regErrorHook || !messageInit || !hiliteInterest || !selectInterest) return;

  // The service may keep the vector, so it lives as long as the client.
  m_strSessionName = SessionName();
  // The first argument is the program's own module path, as a C main would receive it.
  m_args = {corvant::platform::ModuleFileName(), "-dsxsession", m_strSessionName};
  m_argv.clear();
  for (std::string& word : m_args) m_argv.push_back(word.data());
  m_argv.push_back(nullptr);
  char** argv = m_argv.data();
  int argc = 3;
  clientInit(&argc, argv);
  regErrorHook(&IgnoreServiceError);
  // Both inits take argc by pointer, so it is set back to 3 in case the first init changed it.
  argc = 3;
  messageInit(&argc, argv);
  // An interest of 0 registers nothing.
  if (m_nHighlightInterest) hiliteInterest(m_nHighlightInterest, 0);
  if (m_nSelectionInterest) selectInterest(m_nSelectionInterest, 0);

  // Only a client library that reports itself initialised counts as connected; otherwise the next
  // Connect repeats the sequence, reusing the loaded libraries and the kept session name.
  if (auto initialized = EntryPoint<IsInitialized>(ClientExport("dsxcIsInitialized")); initialized && initialized())
    m_bConnected = 1;
}

// The name is lowered byte by byte, "R1_Net" giving "r1_net"; flag true passes 0 as the unflagged
// argument and false passes 1. The first object makes the set, later ones are added, with a 0
// result meaning success.
bool CZkDsxMgrBase::AddHighlight(void*& set, const std::string& name, int kind, bool flag) {
  auto create = EntryPoint<HiliteObjCreate>(MessageExport("msgHiliteObjCreate"));
  auto createSet = EntryPoint<HiliteObjSetCreate>(MessageExport("msgHiliteObjSetCreate"));
  auto addToSet = EntryPoint<AddHiliteObjToSet>(MessageExport("msgAddHiliteObjToSet"));
  if (!m_hClientLibrary || !create || !createSet || !addToSet) return false;
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  int unused = 0;
  void* object = create(lower.c_str(), 0, kind, lower.c_str(), 0, kind, flag ? 0 : 1, 0, 2, 0, 1,
                        m_strClientName.c_str(), &unused);
  if (!set) {
    set = createSet(object);
    return set != nullptr;
  }
  return addToSet(set, object) == 0;
}

// The set is destroyed whether or not the notify succeeds, so the caller must not use it again and
// starts the next set from null.
bool CZkDsxMgrBase::SendHighlight(void* set) {
  auto notify = EntryPoint<HiliteNotify>(MessageExport("msgHiliteNotify"));
  auto destroy = EntryPoint<HiliteObjSetDestroy>(MessageExport("msgHiliteObjSetDestroy"));
  if (!m_hClientLibrary || !notify || !destroy) return false;
  const int result = notify(set);
  destroy(set);
  return result == 0;
}
