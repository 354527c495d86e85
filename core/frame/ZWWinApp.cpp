#include "core/frame/ZWWinApp.h"

#include "core/output/ZWStdOut.h"
#include "foundation/ini/InstallRoot.h"
#include "foundation/ini/SimulatorIni.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/toolkit/SECWorkspaceManagerEx.h"
#include "platform/win32/FileSystem.h"
#include "platform/win32/PathName.h"

IMPLEMENT_DYNAMIC(CZWWinApp, CWinApp)

namespace {
// String-table entry of the workspace file's extension.
constexpr UINT kWorkspaceExtensionId = 26844;

// The workspace file: the program's name and ".wsp" in the folder of the
// simulator's ini file; empty without an ini file.
CString WorkspaceFileName() {
  std::string iniPath = GetSimulatorIniPath();
  if (iniPath.empty()) return CString();
  corvant::platform::PathParts ini = corvant::platform::SplitPath(iniPath);
  std::string program = corvant::platform::SplitPath(corvant::platform::ModuleFileName()).fname;
  CString extension;
  extension.LoadString(kWorkspaceExtensionId);
  return CString(JoinPath(ini.drive + ini.dir, program + extension.str()));
}
}  // namespace

CZWWinApp::CZWWinApp() : CWinApp(nullptr) { g_pStdOut = new CZWStdOut; }

CZWWinApp::~CZWWinApp() {
  delete g_pStdOut;
  g_pStdOut = nullptr;
}

BOOL CZWWinApp::InitInstance() {
  auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
  if (!frame || (!frame->m_hMenuDefault && !frame->GetMenuBar())) return CWinApp::InitInstance();
  m_strWorkspaceFile = WorkspaceFileName();
  SECWorkspaceManagerEx* manager = SECWorkspaceManagerEx::ForFrame(frame);
  if (manager && !m_strWorkspaceFile.IsEmpty()) manager->OpenWorkspace(m_strWorkspaceFile, TRUE);
  return CWinApp::InitInstance();
}
