#include "app/manager/CorvantManager.h"

#include <climits>

#include "app/document/CorvantDoc.h"
#include "app/manager/MainFrameLink.h"
#include "app/run/QXSimMgrClient.h"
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
#include "server/interface/IQXSimData.h"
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

CCorvantManager::CCorvantManager(CCorvantDoc* pDoc) : m_pDocument(pDoc) {}

CCorvantManager::~CCorvantManager() {
  // No report may reach this manager once it goes: every callback is
  // cleared (the server returns only when none of them runs any more), and
  // a run still going is stopped and awaited before its server is deleted.
  m_bClosing = true;
  UnregisterAllCallbacks();
  if (m_pServer && IsRunning()) StopAndWait(INT_MAX);
  if (CQXMainFrameLink* frame = CQXMainFrameLink::Get()) frame->UpdateTitle(nullptr);
  delete m_pSmokeCtl;
  delete m_pServer;
  delete m_pCurveFit;
  if (m_pAliasService) {
    m_pAliasService->Close(1);
    delete m_pAliasService;
  }
  delete m_pSimData;
  m_pBatchOutput.reset();
  delete m_pAdvancedRunClient;
  if (GetSafeHwnd()) DestroyWindow();
}

bool CCorvantManager::EnsureServer() {
  if (!m_pDocument) return false;
  if (!m_pServer) {
    m_pServer = createInterface();
    if (!m_pServer) return false;
  }
  if (!m_pProfileObject) {
    m_pProfileObject = m_pServer->GetProfileObject();
    m_bProfileOpen = m_pServer->IsProfileOpen();
  }
  if (!m_pOptimizerController) {
    m_pOptimizerController = m_pServer->GetOptimizerController();
    if (!m_pOptimizerController) return false;
  }
  if (!m_pCurveFit) m_pCurveFit = getCurveFitObj();
  if (!m_pSensitivityController) {
    m_pSensitivityController = m_pServer->GetSensitivityController();
    if (!m_pSensitivityController) return false;
  }
  if (!m_pMonteCarloController) {
    m_pMonteCarloController = m_pServer->GetMonteCarloController();
    if (!m_pMonteCarloController) return false;
  }
  if (!m_pPPlotController) {
    m_pPPlotController = m_pServer->GetPPlotController();
    if (!m_pPPlotController) return false;
    if (AfxGetApp()) {
      m_pPPlotController->SetMaxSweeps(corvant::app::ReadSweepLimit().value_or(corvant::app::kDefaultSweepLimit));
    }
  }
  if (m_pSmokeCtl) return true;
  IQXSmokeController* smoke = m_pServer->GetSmokeController();
  if (!smoke) return false;
  m_pSmokeCtl = new CSmokeCtl;
  m_pSmokeCtl->SetController(smoke);
  m_pSmokeCtl->SetProfileObject(m_pProfileObject);
  m_pSmokeCtl->SetProfilePath(m_profilePath.c_str());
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
  if (CWnd* main = AfxGetMainWnd()) main->SetForegroundWindow();
}

IQXAlias* CCorvantManager::GetAliasService() {
  if (m_bAliasLoaded) return m_pAliasService;
  m_bAliasLoaded = true;
  m_pAliasService = createAliasInterface();
  if (!m_pAliasService) return nullptr;
  std::string netlist;
  if (m_pProfileObject) {
    m_pProfileObject->GetFilePath(1, netlist);
  } else if (m_bProfileOpen && m_profilePath.size() > 4) {
    netlist = m_profilePath.substr(0, m_profilePath.size() - 4) + ".als";
  }
  if (netlist.empty() || m_pAliasService->Open(netlist.c_str(), "r") != 0) {
    m_pAliasService->Close(1);
    delete m_pAliasService;
    m_pAliasService = nullptr;
  }
  return m_pAliasService;
}

bool CCorvantManager::GetDesignAlias(const CString& name, CString& alias) {
  IQXAlias* service = GetAliasService();
  char* text = nullptr;
  if (!service || service->GetAlias(name, text) != 0 || !text) return false;
  alias = text;
  service->FreeString(text);
  return true;
}

void CCorvantManager::GetSimulationProfileNames(CStringArray& names) {
  names.RemoveAll();
  for (const CQXProfile& profile : m_simulationProfiles) names.Add(profile.GetProfileName());
}
