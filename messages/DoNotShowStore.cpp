#include "messages/DoNotShowStore.h"

#include "messages/SuppressibleMessage.h"
#include "platform/mfc/WinApp.h"

namespace corvant::messages {

// Without an application object there is no profile: nothing is stored, so
// every message is shown.
std::string ReadDoNotShowValue(const std::string& key) {
  CWinApp* app = AfxGetApp();
  return app ? app->GetProfileString(kDoNotShowSection, key.c_str(), "").str() : std::string();
}

void WriteDoNotShowValue(const std::string& key, const std::string& value) {
  if (CWinApp* app = AfxGetApp()) app->WriteProfileString(kDoNotShowSection, key.c_str(), value.c_str());
}

}  // namespace corvant::messages
