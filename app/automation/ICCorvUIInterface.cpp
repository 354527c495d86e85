/*
 * Serves automation requests to the user interface. Each dispatch method checks and stores its
 * texts in the object, then posts a request number to a hidden window made on first use. The post
 * carries a payload that holds a reference to the object. The window's handler, run by the message
 * loop, refuses a request while another is in progress; otherwise it calls HandleRequest, which
 * opens the stored profile and shows an analysis through the host and the main-frame link.
 */
#include "app/automation/ICCorvUIInterface.h"

#include <memory>

#include "app/automation/AutomationHost.h"
#include "app/automation/ProfileToOpen.h"
#include "app/document/ActiveProfile.h"
#include "app/document/CorvantDoc.h"
#include "app/document/CorvantDocTemplate.h"
#include "app/manager/MainFrameLink.h"
#include "app/run/WaitCursor.h"
#include "platform/com/apartment/OleApp.h"
#include "platform/com/dispatch/DispatchMethod.h"
#include "platform/mfc/WinThread.h"
#include "platform/win32/PathName.h"
#include "server/design/NetlistName.h"

// Registered while the process builds its global objects.
const UINT WM_TEVRA_CORVANT_INTERNAL_MSG = RegisterWindowMessage("WM_TEVRA_CORVANT_INTERNAL_MSG");

// Nonzero only while OnUiRequest runs HandleRequest; CanRunRequest reads it, so a request
// dispatched while another is being carried out is dropped rather than nested.
int g_uiRequestBusy = 0;

// Offered with the process's other factories when StartAutomation calls RegisterAll.
COleObjectFactory ICCorvUIInterface::factory(CLSID_CorvantDocument, &corvant::com::NewObject<ICCorvUIInterface>, FALSE,
                                             ICCorvUIInterface::kProgId);

using corvant::app::automation::BusyScope;
using corvant::app::automation::CanRunRequest;
using corvant::app::automation::RequestReference;
using corvant::app::automation::TextsFitLimit;
using corvant::com::DispMethod;

namespace {

// The extension of a profile, which an open request puts on a design's name.
constexpr UINT kProfileExtensionId = 3701;

// Dispatch ids start at 1 and follow declaration order, so kOpenProfileViewPplot is 13; they are
// separate from the UiRequest numbers, which start at 0 (kOpenProfile is 1, UiOpenProfile is 0).
enum UiDispid : DISPID {
  kOpenProfile = 1,
  kShowOptimizerWindow,
  kShowSensitivityWindow,
  kShowMonteCarloWindow,
  kShowSmokeWindow,
  kViewStressAnalysis,
  kAddOptimizerParameters,
  kSetDsxSessionName,
  kOpenProfileViewOptimizer,
  kOpenProfileViewSmoke,
  kOpenProfileViewSensitivity,
  kOpenProfileViewMonteCarlo,
  kOpenProfileViewPplot,
};

// A posted request: the object's reference it holds.
struct UiRequestPayload {
  // Holds a reference to the object from posting until the handler's unique_ptr destroys the
  // payload.
  explicit UiRequestPayload(ICCorvUIInterface& object) : reference(object) {}
  RequestReference reference;
};

// Does nothing before start-up or after StopAutomation, when no host is set.
void BringMainWindowToFront() {
  if (CQXAutomationHost* host = CQXAutomationHost::Get()) host->BringToFront();
}

// The profile an open request names: the ".qxp" beside a design's name (a
// netlist's extension), and beside any name that comes with a list of
// simulation profiles to make or reset the profile with; any other name is
// a profile file, taken as the command line takes one: the path as given,
// whatever its extension (CheckProfilePath).
std::string ProfileNamed(const std::string& path, const std::string& list) {
  // Example: "d/amp.cir" with an empty list comes back unchanged unless it has a netlist
  // extension; with a non-empty list, drive, folder and base name are kept and the extension
  // loaded below replaces ".cir", giving "d/amp" plus that extension.
  if (list.empty() && !corvant::server::HasNetlistExtension(path)) return path;
  CString extension;
  extension.LoadString(kProfileExtensionId);
  const corvant::platform::PathParts parts = corvant::platform::SplitPath(path);
  return corvant::platform::MakePath(parts.drive, parts.dir, parts.fname, extension.str());
}

}  // namespace

BEGIN_MESSAGE_MAP(ICCorvUIInterfaceWnd, CWnd)
ON_REGISTERED_MESSAGE(WM_TEVRA_CORVANT_INTERNAL_MSG, OnUiRequest)
END_MESSAGE_MAP()

LRESULT ICCorvUIInterfaceWnd::OnUiRequest(WPARAM wParam, LPARAM lParam) {
  // Taking the payload gives back the object's reference on every way out.
  const std::unique_ptr<UiRequestPayload> payload = corvant::platform::TakePayload<UiRequestPayload>(lParam);
  // The payload is already owned above, so the reference is released on this refused path too.
  if (!CanRunRequest(g_uiRequestBusy != 0)) return 1;
  if (!m_pObject) return 1;
  // Raises the busy flag for the duration of HandleRequest, so requests reaching the handler
  // meanwhile fail the check above.
  BusyScope busy(g_uiRequestBusy);
  return m_pObject->HandleRequest(static_cast<int>(wParam)) ? 0 : 1;
}

// AfxOleLockApp keeps the application from ending while the object exists; the destructor balances
// it with the unlock.
ICCorvUIInterface::ICCorvUIInterface() {
  EnableAutomation();
  AfxOleLockApp();
}

ICCorvUIInterface::~ICCorvUIInterface() {
  delete m_pWnd;
  AfxOleUnlockApp();
}

// The window is made on first use only; if creation fails, the unique_ptr frees it, m_pWnd stays
// null and the next call tries again.
bool ICCorvUIInterface::EnsureMessageWindow() {
  if (m_pWnd) return true;
  auto window = std::make_unique<ICCorvUIInterfaceWnd>(this);
  if (!corvant::app::automation::CreateRequestWindow(*window, ICCorvUIInterfaceWnd::kWindowName,
                                                     ICCorvUIInterfaceWnd::kControlId))
    return false;
  m_pWnd = window.release();
  // The main window is brought forward only when the hidden window is first made, not on every
  // post.
  BringMainWindowToFront();
  return true;
}

long ICCorvUIInterface::PostRequest(int request) {
  if (!EnsureMessageWindow()) return E_FAIL;
  if (!corvant::platform::PostMessageWithPayload(m_pWnd->GetSafeHwnd(), WM_TEVRA_CORVANT_INTERNAL_MSG,
                                                 static_cast<WPARAM>(request),
                                                 std::make_unique<UiRequestPayload>(*this)))
    return E_FAIL;
  return 0;
}

// Nothing is stored when either text exceeds the limit, and a null text is stored as empty.
// Example: ("amp.net", null) keeps "amp.net" and "" and returns true, while ("", "a|b") keeps both
// texts but returns false, so callers answer E_INVALIDARG.
bool ICCorvUIInterface::KeepProfile(const char* profileName, const char* profileList) {
  if (!TextsFitLimit({profileName, profileList})) return false;
  m_strProfileName = profileName ? profileName : "";
  m_strProfileList = profileList ? profileList : "";
  return !m_strProfileName.empty();
}

// The check sees the resolved name, while m_strProfileName keeps the given one until
// OpenProfileRequest resolves it when the request runs; a nonzero answer is returned as it is and
// nothing is posted.
long ICCorvUIInterface::PostOpenRequest(int request) {
  if (!EnsureMessageWindow()) return E_FAIL;
  // The open profile stays as it is when the asked one cannot open.
  const long answer =
      corvant::app::automation::CheckProfileToOpen(ProfileNamed(m_strProfileName, m_strProfileList), m_strProfileList);
  return answer != 0 ? answer : PostRequest(request);
}

long ICCorvUIInterface::OpenProfile(const char* profileName, const char* profileList) {
  if (!KeepProfile(profileName, profileList)) return E_INVALIDARG;
  return PostOpenRequest(UiOpenProfile);
}

// The show command is not used: a client asks for the window to be seen.
long ICCorvUIInterface::ShowOptimizerWindow(short) { return PostRequest(UiShowOptimizer); }
long ICCorvUIInterface::ShowSensitivityWindow(short) { return PostRequest(UiShowSensitivity); }
long ICCorvUIInterface::ShowMonteCarloWindow(short) { return PostRequest(UiShowMonteCarlo); }
long ICCorvUIInterface::ShowSmokeWindow(short) { return PostRequest(UiShowSmoke); }

// The name is stored before the empty check, so an empty call still replaces the name that a
// waiting request will use.
long ICCorvUIInterface::ViewStressAnalysis(const char* profileName) {
  if (!TextsFitLimit({profileName})) return E_INVALIDARG;
  m_strSimProfileName = profileName ? profileName : "";
  if (m_strSimProfileName.empty()) return E_INVALIDARG;
  return PostRequest(UiViewStressAnalysis);
}

long ICCorvUIInterface::AddOptimizerParameters(const char* parametersList) {
  if (!TextsFitLimit({parametersList})) return E_INVALIDARG;
  // An empty list is still posted; AddParametersRequest then does nothing.
  m_strParameterList = parametersList ? parametersList : "";
  return PostRequest(UiAddOptimizerParameters);
}

long ICCorvUIInterface::OpenProfileViewOptimizer(const char* profileName, const char* profileList) {
  if (!KeepProfile(profileName, profileList)) return E_INVALIDARG;
  return PostOpenRequest(UiOpenViewOptimizer);
}

long ICCorvUIInterface::OpenProfileViewSmoke(const char* profileName, const char* profileList, const char* simName) {
  // simName is checked and stored only after KeepProfile succeeded, so a refused profile leaves
  // the previous simulation profile name in place.
  if (!KeepProfile(profileName, profileList) || !TextsFitLimit({simName})) return E_INVALIDARG;
  m_strSimProfileName = simName ? simName : "";
  if (m_strSimProfileName.empty()) return E_INVALIDARG;
  return PostOpenRequest(UiOpenViewStress);
}

long ICCorvUIInterface::OpenProfileViewSensitivity(const char* profileName, const char* profileList) {
  if (!KeepProfile(profileName, profileList)) return E_INVALIDARG;
  return PostOpenRequest(UiOpenViewSensitivity);
}

long ICCorvUIInterface::OpenProfileViewMonteCarlo(const char* profileName, const char* profileList) {
  if (!KeepProfile(profileName, profileList)) return E_INVALIDARG;
  return PostOpenRequest(UiOpenViewMonteCarlo);
}

long ICCorvUIInterface::OpenProfileViewPplot(const char* profileName, const char* profileList) {
  if (!KeepProfile(profileName, profileList)) return E_INVALIDARG;
  return PostOpenRequest(UiOpenViewPPlot);
}

// Not posted: the host gets the name during this call. The host is checked before the size limit,
// so without a host even an oversized name answers E_FAIL.
long ICCorvUIInterface::SetDsxSessionName(const char* profileName) {
  CQXAutomationHost* host = CQXAutomationHost::Get();
  if (!host) return E_FAIL;
  if (!TextsFitLimit({profileName})) return E_INVALIDARG;
  host->SetDsxSessionName(profileName ? profileName : "");
  return 0;
}

// Every request from 0 to 11 returns true whether or not its steps succeeded; the open-and-view
// requests run their view step only when the open gave a document.
bool ICCorvUIInterface::HandleRequest(int request) {
  if (request < UiOpenProfile || request > UiOpenViewPPlot) return false;
  corvant::app::WaitCursor wait(*this);
  switch (request) {
    case UiOpenProfile:
      OpenProfileRequest();
      break;
    case UiShowOptimizer:
    case UiShowSensitivity:
    case UiShowMonteCarlo:
    case UiShowSmoke:
      // The request number itself is passed as the analysis type.
      ShowAnalysisRequest(request);
      break;
    case UiViewStressAnalysis:
      ViewStressRequest();
      break;
    case UiAddOptimizerParameters:
      AddParametersRequest();
      break;
    case UiOpenViewOptimizer:
      if (OpenProfileRequest()) ShowAnalysisRequest(AnalysisOptimizer);
      break;
    case UiOpenViewStress:
      if (OpenProfileRequest()) ViewStressRequest();
      break;
    case UiOpenViewSensitivity:
      if (OpenProfileRequest()) ShowAnalysisRequest(AnalysisSensitivity);
      break;
    case UiOpenViewMonteCarlo:
      if (OpenProfileRequest()) ShowAnalysisRequest(AnalysisMonteCarlo);
      break;
    // Only UiOpenViewPPlot reaches here, since numbers outside 0 to 11 returned above.
    default:
      if (OpenProfileRequest()) ShowAnalysisRequest(AnalysisPPlot);
      break;
  }
  return true;
}

// Fails when no name is kept or there is no profile template. The kept name is replaced by its
// resolved form, so a later request on the same texts resolves to the same path.
bool ICCorvUIInterface::OpenProfileRequest() {
  CCorvantDocTemplate* docTemplate = GetProfileTemplate();
  if (m_strProfileName.empty() || !docTemplate) return false;
  BringMainWindowToFront();
  m_strProfileName = ProfileNamed(m_strProfileName, m_strProfileList);
  return docTemplate->OpenDocumentFileEx(m_strProfileName.c_str(), m_strProfileList.c_str(), TRUE) != nullptr;
}

// Stops when there is no main-frame link or the toolbar selection fails; otherwise the profile
// document, if one is open, shows the analysis window.
void ICCorvUIInterface::ShowAnalysisRequest(int type) {
  BringMainWindowToFront();
  CQXMainFrameLink* frame = CQXMainFrameLink::Get();
  if (!frame || !frame->SelectAnalysisInToolbar(type)) return;
  if (CCorvantDoc* doc = GetProfileDocument()) doc->ShowAnalysisWindow(static_cast<AnalysisType>(type), SW_SHOW);
}

void ICCorvUIInterface::ViewStressRequest() {
  CQXAutomationHost* host = CQXAutomationHost::Get();
  // Needs a host, a main window and an open profile document; the host is always asked to start a
  // run.
  if (!host || !AfxGetMainWnd() || !GetProfileDocument()) return;
  host->ViewStressAnalysis(m_strSimProfileName.c_str(), true);
}

void ICCorvUIInterface::AddParametersRequest() {
  CCorvantDoc* doc = GetProfileDocument();
  if (m_strParameterList.empty() || !doc) return;
  // The optimizer window is shown before the host adds the parameters, and the host is called even
  // when showing it failed.
  ShowAnalysisRequest(AnalysisOptimizer);
  if (CQXAutomationHost* host = CQXAutomationHost::Get())
    host->AddOptimizerParameters(*doc, m_strParameterList.c_str());
}

// Built once on first call. Each entry binds a dispid, the exposed method name and its parameter
// names to a member, which is how clients reach the members by name or id. The nCmdShow parameters
// are exposed, but the members ignore them.
const corvant::com::DispatchInterface& ICCorvUIInterface::Interface() {
  static const corvant::com::DispatchInterface ui(
      "ICorvant", IID_ICorvant,
      {
          DispMethod<&ICCorvUIInterface::OpenProfile>(kOpenProfile, "OpenProfile", "profileName", "profileList"),
          DispMethod<&ICCorvUIInterface::ShowOptimizerWindow>(kShowOptimizerWindow, "ShowOptimizerWindow", "nCmdShow"),
          DispMethod<&ICCorvUIInterface::ShowSensitivityWindow>(kShowSensitivityWindow, "ShowSensitivityWindow",
                                                                "nCmdShow"),
          DispMethod<&ICCorvUIInterface::ShowMonteCarloWindow>(kShowMonteCarloWindow, "ShowMonteCarloWindow",
                                                               "nCmdShow"),
          DispMethod<&ICCorvUIInterface::ShowSmokeWindow>(kShowSmokeWindow, "ShowSmokeWindow", "nCmdShow"),
          DispMethod<&ICCorvUIInterface::ViewStressAnalysis>(kViewStressAnalysis, "ViewStressAnalysis", "profileName"),
          DispMethod<&ICCorvUIInterface::AddOptimizerParameters>(kAddOptimizerParameters, "AddOptimizerParameters",
                                                                 "parametersList"),
          DispMethod<&ICCorvUIInterface::SetDsxSessionName>(kSetDsxSessionName, "SetDsxSessionName", "profileName"),
          DispMethod<&ICCorvUIInterface::OpenProfileViewOptimizer>(
              kOpenProfileViewOptimizer, "OpenProfileViewOptimizer", "profileName", "profileList"),
          DispMethod<&ICCorvUIInterface::OpenProfileViewSmoke>(kOpenProfileViewSmoke, "OpenProfileViewSmoke",
                                                               "profileName", "profileList", "simName"),
          DispMethod<&ICCorvUIInterface::OpenProfileViewSensitivity>(
              kOpenProfileViewSensitivity, "OpenProfileViewSensitivity", "profileName", "profileList"),
          DispMethod<&ICCorvUIInterface::OpenProfileViewMonteCarlo>(
              kOpenProfileViewMonteCarlo, "OpenProfileViewMonteCarlo", "profileName", "profileList"),
          DispMethod<&ICCorvUIInterface::OpenProfileViewPplot>(kOpenProfileViewPplot, "OpenProfileViewPplot",
                                                               "profileName", "profileList"),
      });
  return ui;
}
