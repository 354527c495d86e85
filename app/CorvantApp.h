#pragma once
// The application object: it sets up the user-interface integration (with
// the XML-driven interface), makes the main window, opens the workspace and
// shows the window.

#include <memory>

#include "core/frame/ZWWinApp.h"

namespace zk {
class CZkPrmUIIntegration;
}

class CCorvantApp : public CZWWinApp {
  DECLARE_DYNAMIC(CCorvantApp)

 public:
  CCorvantApp();
  ~CCorvantApp() override;

  BOOL InitInstance() override;

  // The user-interface integration object; null when the XML-driven user
  // interface is not set up (the old resource menus).
  zk::CZkPrmUIIntegration* GetPrmUIIntegration() const { return m_pUIIntegration.get(); }

 private:
  // Loads the commands' tooltip and status texts of the integration library.
  void SetUpUIIntegration();

  std::unique_ptr<zk::CZkPrmUIIntegration> m_pUIIntegration;
};
