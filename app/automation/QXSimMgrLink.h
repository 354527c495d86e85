#pragma once
// The simulation-manager link: the object the simulation manager (the
// suite's outside program that queues and runs simulations) creates to stop,
// pause, resume or start the current analysis, to bring the results forward,
// to test the connection and to ask for the run state. The state questions
// are answered at once; every other request is posted to the link's hidden
// window and carried out by the user-interface thread (see RequestWindow.h).

#include <string>

#include "app/automation/RequestWindow.h"
#include "platform/com/activation/OleObjectFactory.h"
#include "platform/com/dispatch/DispatchInterface.h"
#include "platform/mfc/CmdTarget.h"
#include "platform/mfc/Wnd.h"

// Carries the link's requests to its hidden window (lParam: the request).
extern const UINT WM_TEVRA_QX_SIMMGR_LINK_INTERNAL_MSG;

inline constexpr IID IID_IQXSimMgrLink = corvant::com::GuidLiteral("{768D07A1-132A-41B4-9EBF-05BCEC55E869}");
inline constexpr CLSID CLSID_QXSimMgrLink = corvant::com::GuidLiteral("{AA70B0EC-BB4D-4D09-AF40-4E0241A00019}");

enum SimMgrLinkEventType : int {
  LinkEventStop = 0,
  LinkEventPause = 1,
  LinkEventResume = 2,
  LinkEventRun = 3,
  LinkEventProfileChanged = 4,
  LinkEventProfileRenamed = 5,
  LinkEventViewResults = 6,
};

// The run states runStatus reports.
enum SimMgrRunStatus : long { RunStatusIdle = 0, RunStatusRunning = 1, RunStatusPaused = 2 };

class CQXSimMgrLink;

// A posted request: its type and texts, and the link's reference it holds.
struct SimMgrLinkEvent {
  SimMgrLinkEvent(CQXSimMgrLink& link, int eventType, std::string firstText, std::string secondText);

  int type;
  std::string first;
  std::string second;
  corvant::app::automation::RequestReference reference;
};

class CQXSimMgrLinkMsgWnd : public CWnd {
 public:
  static constexpr const char* kWindowName = "QXSimMgrLinkMsgWnd";
  static constexpr UINT kControlId = 503;

  explicit CQXSimMgrLinkMsgWnd(CQXSimMgrLink* link) : m_pLink(link) {}
  ~CQXSimMgrLinkMsgWnd() override { m_pLink = nullptr; }

 protected:
  // 0 when the request was carried out, 1 when it was dropped.
  afx_msg LRESULT OnLinkEvent(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  CQXSimMgrLink* m_pLink;
};

class CQXSimMgrLink : public CCmdTarget, public corvant::com::AutomationObject {
 public:
  static constexpr const char* kProgId = "Norvane.Tevra.IQXSimMgrLink.16.6.0";
  // Every link the simulation manager creates is a new object of the one
  // running program.
  static COleObjectFactory factory;

  // Holds the application while the link lives.
  CQXSimMgrLink();
  ~CQXSimMgrLink() override;

  // The requests that are posted: 0 when posted, 1 when the hidden window
  // cannot be made (no main window yet) or a text is missing.
  long stop();
  long pause();
  long resume();
  long run();
  long simProfileChanged(const char* profileName);
  long simProfileRenamed(const char* beforeName, const char* afterName);
  long viewResults();
  // Always 0.
  long connectionCheck();
  // Writes the run state (idle, running, paused); 1 while a modal dialog is
  // up (state idle), E_INVALIDARG without a place to write to.
  long runStatus(long* pRunStatus);

  // Carries out a request on the user-interface thread.
  static void HandleLinkEvent(int type);

  // The link's dispatch interface.
  static const corvant::com::DispatchInterface& Interface();

 protected:
  const corvant::com::DispatchInterface& GetDispatchInterface() const override { return Interface(); }

 private:
  bool EnsureMessageWindow();
  long PostLinkEvent(int type, std::string first = {}, std::string second = {});

  CQXSimMgrLinkMsgWnd* m_pMsgWnd = nullptr;
};

// 1 while a link request is carried out, shared by all links.
extern int g_linkEventBusy;
