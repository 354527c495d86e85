/*
 * The simulation manager's requests reach this link as COM calls; stop, pause, resume, run,
 * viewResults and the two profile notices only post a record (type, texts, a reference to the
 * link) to a hidden window made on first use, and return at once. OnLinkEvent later takes the
 * record on the user-interface thread, drops it when the main window is blocked, another link
 * request runs or the type is out of range, and otherwise runs HandleLinkEvent under
 * g_linkEventBusy. runStatus and connectionCheck answer inside the caller's call. Interface ties
 * each DISPID to its member.
 */
#include "app/automation/QXSimMgrLink.h"

#include <memory>

#include "app/automation/AutomationHost.h"
#include "app/document/ActiveProfile.h"
#include "app/document/CorvantDoc.h"
#include "app/manager/CorvantManager.h"
#include "platform/com/apartment/OleApp.h"
#include "platform/com/dispatch/DispatchMethod.h"
#include "platform/mfc/WinThread.h"
#include "server/interface/QXStatus.h"

// Registered while the process builds its global objects, with the
// manager's messages.
const UINT WM_TEVRA_QX_SIMMGR_LINK_INTERNAL_MSG = RegisterWindowMessage("WM_TEVRA_QX_SIMMGR_LINK_INTERNAL_MSG");

int g_linkEventBusy = 0;

COleObjectFactory CQXSimMgrLink::factory(CLSID_QXSimMgrLink, &corvant::com::NewObject<CQXSimMgrLink>, FALSE,
                                         CQXSimMgrLink::kProgId);

using corvant::app::automation::BusyScope;
using corvant::app::automation::CanRunRequest;
using corvant::com::DispMethod;

namespace {

constexpr long kPosted = 0;
constexpr long kRefused = 1;

// These values are the DISPIDs clients call by, kStop being 1 and kRunStatus 9, so reordering the
// enum changes what every client reaches.
enum LinkDispid : DISPID {
  kStop = 1,
  kPause,
  kResume,
  kRun,
  kSimProfileChanged,
  kSimProfileRenamed,
  kViewResults,
  kConnectionCheck,
  kRunStatus,
};

// The document and manager an action works on; both null when there is no
// main window or no open profile.
struct Target {
  CCorvantDoc* doc = nullptr;
  CCorvantManager* manager = nullptr;
};

// A document whose manager is null also gives the empty target, so callers need only test manager.
Target FindTarget() {
  if (!AfxGetMainWnd()) return {};
  CCorvantDoc* doc = GetProfileDocument();
  CCorvantManager* manager = doc ? doc->GetManager() : nullptr;
  if (!manager) return {};
  return {doc, manager};
}

void HandleLinkStop(CCorvantManager& manager) {
  if (manager.IsRunning() || manager.IsPaused()) {
    manager.Stop();
  } else {
    // Nothing to stop: the simulation manager still learns that the
    // analysis stands still.
    manager.NotifySimMgrStatus(manager.GetCurrentType(), corvant::server::status::kStopped);
  }
}

// The automation host is raised first when one exists; analysis types without a result frame of
// their own only raise it. doc is non-null here, because HandleLinkEvent returns without a manager
// and FindTarget never pairs a manager with a null doc.
void HandleViewResults(const Target& target) {
  if (CQXAutomationHost* host = CQXAutomationHost::Get()) host->BringToFront();
  switch (target.manager->GetCurrentType()) {
    case AnalysisOptimizer:
      target.doc->ShowOptimizerFrame(SW_SHOW);
      break;
    case AnalysisSensitivity:
      target.doc->ShowSensitivityFrame(SW_SHOW);
      break;
    case AnalysisMonteCarlo:
      target.doc->ShowMonteCarloFrame(SW_SHOW);
      break;
    case AnalysisSmoke:
      target.doc->ShowSmokeFrame(SW_SHOW);
      break;
    default:
      break;
  }
}

}  // namespace

// Constructing the reference member takes a reference on the link, so the link outlives the record
// however the record ends.
SimMgrLinkEvent::SimMgrLinkEvent(CQXSimMgrLink& link, int eventType, std::string firstText, std::string secondText)
    : type(eventType), first(std::move(firstText)), second(std::move(secondText)), reference(link) {}

BEGIN_MESSAGE_MAP(CQXSimMgrLinkMsgWnd, CWnd)
ON_REGISTERED_MESSAGE(WM_TEVRA_QX_SIMMGR_LINK_INTERNAL_MSG, OnLinkEvent)
END_MESSAGE_MAP()

LRESULT CQXSimMgrLinkMsgWnd::OnLinkEvent(WPARAM, LPARAM lParam) {
  // Taking the record frees it (and gives back the link's reference) on
  // every way out.
  std::unique_ptr<SimMgrLinkEvent> event = corvant::platform::TakePayload<SimMgrLinkEvent>(lParam);
  if (!event || !m_pLink) return 1;
  // A request that finds a modal dialog up, or another request under way,
  // is dropped, not kept for later.
  if (!CanRunRequest(g_linkEventBusy != 0)) return 1;
  // Only types 0 to 6 pass; the profile notices (4 and 5) pass too and reach HandleLinkEvent's
  // default branch.
  if (event->type < LinkEventStop || event->type > LinkEventViewResults) return 1;
  // The flag is cleared on return even when HandleLinkEvent runs a nested message loop, and any
  // record delivered inside that loop is dropped by CanRunRequest.
  BusyScope busy(g_linkEventBusy);
  CQXSimMgrLink::HandleLinkEvent(event->type);
  return 0;
}

CQXSimMgrLink::CQXSimMgrLink() {
  EnableAutomation();
  AfxOleLockApp();
}

// Deleting the window clears its link pointer in the window's destructor.
CQXSimMgrLink::~CQXSimMgrLink() {
  delete m_pMsgWnd;
  AfxOleUnlockApp();
}

// The window is made lazily because a link may be created before the main window exists; when
// creation fails the unique_ptr destroys the half-made window and the next request tries again.
bool CQXSimMgrLink::EnsureMessageWindow() {
  if (m_pMsgWnd) return true;
  auto window = std::make_unique<CQXSimMgrLinkMsgWnd>(this);
  if (!corvant::app::automation::CreateRequestWindow(*window, CQXSimMgrLinkMsgWnd::kWindowName,
                                                     CQXSimMgrLinkMsgWnd::kControlId))
    return false;
  m_pMsgWnd = window.release();
  return true;
}

// Ownership of the record passes into the post call, so the link's reference travels with the
// message and is given back wherever the record is freed.
long CQXSimMgrLink::PostLinkEvent(int type, std::string first, std::string second) {
  if (!EnsureMessageWindow()) return kRefused;
  auto event = std::make_unique<SimMgrLinkEvent>(*this, type, std::move(first), std::move(second));
  if (!corvant::platform::PostMessageWithPayload(m_pMsgWnd->GetSafeHwnd(), WM_TEVRA_QX_SIMMGR_LINK_INTERNAL_MSG, 0,
                                                 std::move(event)))
    return kRefused;
  return kPosted;
}

long CQXSimMgrLink::stop() { return PostLinkEvent(LinkEventStop); }
long CQXSimMgrLink::pause() { return PostLinkEvent(LinkEventPause); }
long CQXSimMgrLink::resume() { return PostLinkEvent(LinkEventResume); }
long CQXSimMgrLink::run() { return PostLinkEvent(LinkEventRun); }
long CQXSimMgrLink::viewResults() { return PostLinkEvent(LinkEventViewResults); }

// A null or over-long name (more than 65536 characters) is refused before any window is made or
// anything posted.
long CQXSimMgrLink::simProfileChanged(const char* profileName) {
  if (!profileName || !corvant::app::automation::TextsFitLimit({profileName})) return kRefused;
  return PostLinkEvent(LinkEventProfileChanged, profileName);
}

long CQXSimMgrLink::simProfileRenamed(const char* beforeName, const char* afterName) {
  if (!beforeName || !afterName || !corvant::app::automation::TextsFitLimit({beforeName, afterName})) return kRefused;
  return PostLinkEvent(LinkEventProfileRenamed, beforeName, afterName);
}

long CQXSimMgrLink::connectionCheck() { return 0; }

// Answered at once rather than posted. Idle is written first, so every return (1 for a blocked
// window, 0 without a thread, window or manager) leaves a defined state; running is checked before
// paused and wins.
long CQXSimMgrLink::runStatus(long* pRunStatus) {
  if (!pRunStatus) return E_INVALIDARG;
  *pRunStatus = RunStatusIdle;
  CWnd* main = AfxGetThread() ? AfxGetMainWnd() : nullptr;
  if (!main) return 0;
  if (corvant::app::automation::IsMainWindowBlocked(*main)) return 1;
  CCorvantManager* manager = FindTarget().manager;
  if (!manager) return 0;
  if (manager->IsRunning()) {
    *pRunStatus = RunStatusRunning;
  } else if (manager->IsPaused()) {
    *pRunStatus = RunStatusPaused;
  }
  return 0;
}

// The manager's state is read again here because the request was posted earlier: pause acts only
// on a running, unpaused run and resume only on a paused one, both through the PauseResume toggle,
// and run only when CanStart allows.
void CQXSimMgrLink::HandleLinkEvent(int type) {
  const Target target = FindTarget();
  if (!target.manager) return;
  CCorvantManager& manager = *target.manager;
  switch (type) {
    case LinkEventStop:
      HandleLinkStop(manager);
      break;
    case LinkEventPause:
      if (manager.IsRunning() && !manager.IsPaused()) manager.PauseResume();
      break;
    case LinkEventResume:
      if (manager.IsPaused()) manager.PauseResume();
      break;
    case LinkEventRun:
      if (manager.CanStart()) manager.StartRun();
      break;
    case LinkEventViewResults:
      HandleViewResults(target);
      break;
    default:
      // Changed and renamed simulation profiles need nothing here: the
      // profile reads its simulation profiles when it runs.
      break;
  }
}

// Built once on the first call; each entry gives the DISPID, the name clients look up, and
// parameter names for the members that take arguments.
const corvant::com::DispatchInterface& CQXSimMgrLink::Interface() {
  static const corvant::com::DispatchInterface link(
      "IQXSimMgrLink", IID_IQXSimMgrLink,
      {
          DispMethod<&CQXSimMgrLink::stop>(kStop, "stop"),
          DispMethod<&CQXSimMgrLink::pause>(kPause, "pause"),
          DispMethod<&CQXSimMgrLink::resume>(kResume, "resume"),
          DispMethod<&CQXSimMgrLink::run>(kRun, "run"),
          DispMethod<&CQXSimMgrLink::simProfileChanged>(kSimProfileChanged, "simProfileChanged", "profileName"),
          DispMethod<&CQXSimMgrLink::simProfileRenamed>(kSimProfileRenamed, "simProfileRenamed", "beforeName",
                                                        "afterName"),
          DispMethod<&CQXSimMgrLink::viewResults>(kViewResults, "viewResults"),
          DispMethod<&CQXSimMgrLink::connectionCheck>(kConnectionCheck, "connectionCheck"),
          DispMethod<&CQXSimMgrLink::runStatus>(kRunStatus, "runStatus", "pRunStatus"),
      });
  return link;
}
