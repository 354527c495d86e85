#pragma once
// The client of the design editor's message-passing service, an outside set
// of programs and libraries the program does not ship: an info tool whose
// exit code says whether the service's name server must be started, the
// name-server starter, a client library and a message library. The client
// finds the info tool on the PATH (absolute folders only), starts what is
// missing with plain argument lists, loads the two libraries from the info
// tool's own folder, and connects under a session name. Every wait for a
// started program is bounded, so a tool that hangs never holds the program.

#include <string>
#include <vector>

#include "platform/win32/WinDef.h"

class CZkDsxMgrBase {
 public:
  static constexpr const char* kInfoTool = "dsxinfo.exe";
  static constexpr const char* kNameServer = "nvsNameServer.exe";
  static constexpr const char* kClientLibrary = "dsxc.dll";
  static constexpr const char* kMessageLibrary = "libdsxi.dll";
  // The session when neither automation nor the user's name gives one.
  static constexpr const char* kDefaultSession = "DSX4VTD16.6.0";
  // How long a started tool may take before the client goes on without it.
  static constexpr DWORD kToolWait = 30000;

  CZkDsxMgrBase(std::string clientName, int highlightInterest, int selectionInterest);
  // Shuts the connection down and frees the libraries.
  virtual ~CZkDsxMgrBase();
  CZkDsxMgrBase(const CZkDsxMgrBase&) = delete;
  CZkDsxMgrBase& operator=(const CZkDsxMgrBase&) = delete;

  virtual bool IsEnabled() { return true; }

  // Starts what is missing and connects under the session name; does
  // nothing when connected, or when the info tool is not there.
  void Connect();
  bool IsConnected() const { return m_bConnected != 0; }
  bool IsInfoToolAvailable() const { return m_bInfoToolAvailable != 0; }

  // The first folder of the PATH that holds the file, joined with its name;
  // empty when none does. Relative folders are passed over, so the folder
  // the program happens to run in never supplies a tool.
  static std::string FindOnPath(const std::string& fileName);

 protected:
  // Adds the lower-cased name to the highlight set, making the set with the
  // first name; false when the service cannot take it.
  bool AddHighlight(void*& set, const std::string& name, int kind, bool flag);
  // Sends the set and destroys it; true when the service took it.
  bool SendHighlight(void* set);
  void* MessageExport(const char* name) const;
  void* ClientExport(const char* name) const;

  int m_bConnected = 0;
  int m_bInfoToolAvailable = 0;
  int m_bInfoToolLookedFor = 0;
  HMODULE m_hClientLibrary = nullptr;
  HMODULE m_hMessageLibrary = nullptr;
  std::string m_strSessionName;
  std::string m_strClientName;
  int m_nHighlightInterest = 0;
  int m_nSelectionInterest = 0;

 private:
  void LocateInfoTool();
  // Starts the tool hidden and waits for it (bounded); its exit code, 0
  // when it could not be started or did not end in time.
  static DWORD RunTool(const std::string& path, std::vector<std::string> arguments);
  bool LoadLibraries();
  std::string SessionName() const;

  // The info tool's full path; the libraries are loaded from its folder.
  std::string m_strInfoTool;
  // The argument vector the service was initialised with.
  std::vector<std::string> m_args;
  std::vector<char*> m_argv;
};
