/*
 * Creates the application object's user-interface integration and main window. The constructor
 * registers a lookup that reaches the integration through the running application, and the
 * destructor withdraws it. InitInstance builds the integration, loads the main frame and makes it
 * the main window, lets the base class open the workspace, then shows the window.
 */
#include "app/CorvantApp.h"

#include "app/MainFrame.h"
#include "core/frame/UIIntegrationSource.h"
#include "environment/EnvironmentSwitches.h"
#include "platform/uixml/ZkPrmUIIntegration.h"
#include "platform/win32/Resources.h"

IMPLEMENT_DYNAMIC(CCorvantApp, CZWWinApp)

namespace {

// The user-interface XML resource with the commands' texts.
constexpr const char* kUIXmlType = "UIXML";
constexpr const char* kCommandTexts = "commands";

// Null when the running application is not this class or has no integration.
zk::CZkPrmUIIntegration* ApplicationIntegration() {
  auto* app = dynamic_cast<CCorvantApp*>(AfxGetApp());
  return app ? app->GetPrmUIIntegration() : nullptr;
}

}  // namespace

CCorvantApp::CCorvantApp() { SetUIIntegrationSource(&ApplicationIntegration); }

CCorvantApp::~CCorvantApp() { SetUIIntegrationSource(nullptr); }

void CCorvantApp::SetUpUIIntegration() {
  // With the old resource menus no integration is made, so the getter stays null.
  if (!UseXmlMenus()) return;
  auto integration = std::make_unique<zk::CZkPrmUIIntegration>();
  const std::string* texts = corvant::platform::FindResourceData(kUIXmlType, kCommandTexts);
  if (texts) integration->LoadCommandTexts(*texts);
  m_pUIIntegration = std::move(integration);
}

BOOL CCorvantApp::InitInstance() {
  SetUpUIIntegration();
  auto* frame = new CMainFrame;
  if (!frame->LoadFrame(CMainFrame::kResourceId)) return FALSE;
  m_pMainWnd = frame;
  // Names and opens the workspace now that the main window exists.
  if (!CZWWinApp::InitInstance()) return FALSE;
  frame->OnWorkspaceLoaded();
  frame->ShowWindow(m_nCmdShow);
  frame->UpdateWindow();
  return TRUE;
}
