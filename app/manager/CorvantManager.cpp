#include "app/manager/CorvantManager.h"

#include <climits>

#include "app/document/QXProfileDocumentServices.h"
#include "app/manager/MainFrameLink.h"
#include "app/run/QXSimMgrClient.h"
#include "app/run/SmokeCheckThread.h"
#include "app/com/TevraAdvancedRunClient.h"
#include "app/status/ManagerMessages.h"
#include "app/settings/SweepLimit.h"
#include "foundation/ini/SimulatorIni.h"
#include "platform/mfc/WinApp.h"
#include "platform/win32/FileSystem.h"
#include "platform/win32/Profile.h"
#include "server/interface/IQXAlias.h"
#include "server/interface/IQXMdpHeader.h"
#include "server/interface/IQXServer.h"
#include "smoke/records/SmokeCtl.h"

IMPLEMENT_DYNAMIC(CCorvantManager, CWnd)

BEGIN_MESSAGE_MAP(CCorvantManager, CWnd)
  ON_REGISTERED_MESSAGE(WM_TEVRA_QX_OUTPUT_MSG, OnOutputMessage)
  ON_REGISTERED_MESSAGE(WM_TEVRA_QX_FILTER_OUTPUT_MSG, OnFilterOutputMessage)
  ON_REGISTERED_MESSAGE(WM_TEVRA_QX_OPTIMIZER_MSG, OnOptimizerMessage)
  ON_REGISTERED_MESSAGE(WM_TEVRA_QX_SENSITIVITY_MSG, OnSensitivityMessage)
  ON_REGISTERED_MESSAGE(WM_TEVRA_QX_MONTE_CARLO_MSG, OnMonteCarloMessage)
  ON_REGISTERED_MESSAGE(WM_TEVRA_QX_PPLOT_MSG, OnPPlotMessage)
  ON_REGISTERED_MESSAGE(WM_TEVRA_QX_SMOKE_MSG, OnSmokeMessage)
END_MESSAGE_MAP()

CCorvantManager::CCorvantManager(CQXProfileDocumentServices* pDoc) : m_pDocument(pDoc) {}

CCorvantManager::~CCorvantManager() {
  // No report may reach this manager once it goes: every callback is
  // cleared (the server returns only when none of them runs any more), and
  // a run still going is stopped and awaited before its server is deleted.
  m_bClosing = true;
  UnregisterAllCallbacks();
  // The smoke check's thread uses the smoke wrapper, which goes with the link.
  StopSmokeCheck();
  if (m_link.server && !IsIdle()) StopAndWait(INT_MAX);
  // A run ended here reports no end: its status goes with the profile.
  EndRunLog();
  ClearRunStatus();
  // Only a manager that opened its profile named the window after it: one
  // whose profile did not open leaves the open profile's name and menus.
  CQXMainFrameLink* frame = CQXMainFrameLink::Get();
  if (frame && !m_profilePath.empty()) frame->UpdateTitle(nullptr);
  m_link.Release();
  // The viewer shows nothing of a profile that is closed.
  CloseViewerDisplay();
  if (GetSafeHwnd()) DestroyWindow();
}

bool CCorvantManager::EnsureServer() {
  if (!m_pDocument) return false;
  if (!m_link.server) {
    m_link.server = createInterface();
    if (!m_link.server) return false;
  }
  if (!m_link.profileObject) {
    m_link.profileObject = m_link.server->GetProfileObject();
    m_link.profileOpen = m_link.server->IsProfileOpen();
  }
  if (!m_link.optimizerController) {
    m_link.optimizerController = m_link.server->GetOptimizerController();
    if (!m_link.optimizerController) return false;
  }
  if (!m_link.curveFit) m_link.curveFit = getCurveFitObj();
  if (!m_link.sensitivityController) {
    m_link.sensitivityController = m_link.server->GetSensitivityController();
    if (!m_link.sensitivityController) return false;
  }
  if (!m_link.monteCarloController) {
    m_link.monteCarloController = m_link.server->GetMonteCarloController();
    if (!m_link.monteCarloController) return false;
  }
  if (!m_link.pplotController) {
    m_link.pplotController = m_link.server->GetPPlotController();
    if (!m_link.pplotController) return false;
    if (AfxGetApp()) {
      m_link.pplotController->SetMaxSweeps(corvant::app::ReadSweepLimit().value_or(corvant::app::kDefaultSweepLimit));
    }
  }
  if (m_link.smokeCtl) return true;
  IQXSmokeController* smoke = m_link.server->GetSmokeController();
  if (!smoke) return false;
  m_link.smokeCtl = new CSmokeCtl;
  m_link.smokeCtl->SetController(smoke);
  m_link.smokeCtl->SetProfileObject(m_link.profileObject);
  m_link.smokeCtl->SetProfilePath(m_profilePath.c_str());
  return true;
}

bool CCorvantManager::CreateManagerWindow() {
  if (GetSafeHwnd()) return true;
  // A message-only window: it needs no main window and never a widget, and
  // lives exactly as long as the manager.
  return CreateEx(0, nullptr, kWindowName, 0, 0, 0, 0, 0, HWND_MESSAGE,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kWindowId))) != FALSE;
}

void CCorvantManager::UpdateAllViews(int hint) {
  if (m_pDocument) m_pDocument->UpdateAllViewsHint(hint);
}

void CCorvantManager::SetDocumentModified() {
  if (m_pDocument) m_pDocument->SetModifiedFlag(TRUE);
}

void CCorvantManager::BringMainWindowForward() {
  // Only while the program holds the foreground: a run's end does not take
  // it from the program the user turned to, nor from the waveform viewer
  // that shows the run (which may not have taken the focus yet when a short
  // run ends).
  CWnd* main = AfxGetMainWnd();
  if (main && !m_bViewerInFront && ::GetForegroundWindow()) main->SetForegroundWindow();
}

void CCorvantManager::TakeFrontFromViewer() {
  m_bViewerInFront = false;
  if (CWnd* main = AfxGetMainWnd()) main->BringWindowToTop();
}

IQXAlias* CCorvantManager::GetAliasService() {
  if (m_link.aliasLoaded) return m_link.aliasService;
  m_link.aliasLoaded = true;
  m_link.aliasService = createAliasInterface();
  if (!m_link.aliasService) return nullptr;
  std::string netlist;
  if (m_link.profileObject) {
    m_link.profileObject->GetFilePath(1, netlist);
  } else if (m_link.profileOpen && m_profilePath.size() > 4) {
    netlist = m_profilePath.substr(0, m_profilePath.size() - 4) + ".als";
  }
  if (netlist.empty() || m_link.aliasService->Open(netlist.c_str(), "r") != 0) {
    m_link.aliasService->Close(1);
    delete m_link.aliasService;
    m_link.aliasService = nullptr;
  }
  return m_link.aliasService;
}

bool CCorvantManager::GetDesignAlias(const CString& name, CString& alias) {
  IQXAlias* service = GetAliasService();
  char* text = nullptr;
  if (!service || service->GetAlias(name, text) != 0 || !text) return false;
  alias = text;
  service->FreeString(text);
  return true;
}

std::vector<std::string> CCorvantManager::GetSimulationProfileList() const {
  std::vector<std::string> names;
  for (const CQXProfile& profile : m_records.simulationProfiles) names.push_back(profile.GetName().str());
  return names;
}

void CCorvantManager::GetSimulationProfileNames(CStringArray& names) {
  names.RemoveAll();
  for (const CQXProfile& profile : m_records.simulationProfiles) names.Add(profile.GetProfileName());
}
