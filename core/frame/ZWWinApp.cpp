#include "core/frame/ZWWinApp.h"

#include "core/output/ZWStdOut.h"
#include "foundation/ini/InstallRoot.h"
#include "foundation/ini/SimulatorIni.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/toolkit/SECWorkspaceManagerEx.h"
#include "platform/win32/FileSystem.h"
#include "platform/win32/OwnFile.h"
#include "platform/win32/PathName.h"

IMPLEMENT_DYNAMIC(CZWWinApp, CWinApp)

namespace {
// String-table entries of the workspace file's extension and of the note
// that it is not used.
constexpr UINT kWorkspaceExtensionId = 26844;
constexpr UINT kWorkspaceNotUsedId = 26846;

// The workspace file where nothing but a file of the program's own stands:
// a link there is not written through (the file it names may be anyone's),
// a FIFO not waited on (its open would hold the start up for ever). The
// session then goes without the workspace, and the output says why.
CString UsableWorkspaceFile(const CString& file) {
  if (file.IsEmpty()) return file;
  const DWORD problem = corvant::platform::OwnFilePlaceProblem(corvant::platform::ToNativePath(file.str()));
  if (problem == ERROR_SUCCESS) return file;
  if (g_pStdOut)
    g_pStdOut->PrintResource(OutputWarning, kWorkspaceNotUsedId, file.str(), corvant::platform::FileErrorText(problem));
  return CString();
}
}  // namespace

CString WorkspaceFileOfProgram() {
  std::string iniPath = GetSimulatorIniPath();
  if (iniPath.empty()) return CString();
  corvant::platform::PathParts ini = corvant::platform::SplitPath(iniPath);
  std::string program = corvant::platform::SplitPath(corvant::platform::ModuleFileName()).fname;
  CString extension;
  extension.LoadString(kWorkspaceExtensionId);
  return CString(JoinPath(ini.drive + ini.dir, program + extension.str()));
}

CZWWinApp::CZWWinApp() : CWinApp(nullptr) { g_pStdOut = new CZWStdOut; }

CZWWinApp::~CZWWinApp() {
  delete g_pStdOut;
  g_pStdOut = nullptr;
}

BOOL CZWWinApp::InitInstance() {
  auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
  if (!frame || (!frame->m_hMenuDefault && !frame->GetMenuBar())) return CWinApp::InitInstance();
  m_strWorkspaceFile = UsableWorkspaceFile(WorkspaceFileOfProgram());
  SECWorkspaceManagerEx* manager = SECWorkspaceManagerEx::ForFrame(frame);
  if (manager && !m_strWorkspaceFile.IsEmpty()) manager->OpenWorkspace(m_strWorkspaceFile, TRUE);
  return CWinApp::InitInstance();
}
