#include "app/start/InstanceCheck.h"

#include "platform/instance/InstanceClient.h"
#include "platform/mfc/Wnd.h"
#include "platform/win32/Message.h"
#include "platform/win32/Window.h"

namespace corvant::app {

bool FindRunningInstance(const std::string& folder, std::chrono::milliseconds limit) {
  const instance::AskOutcome asked =
      instance::AskRunningInstance(folder, kInstanceMessageName, {kInstanceMessageName, {}}, limit);
  return asked.result == instance::AskResult::kAnswered && asked.answer == kInstanceMessageName;
}

bool InstanceAnswer::Listen(const std::string& folder, CWnd* window, std::string* error) {
  const HWND target = window ? window->GetSafeHwnd() : nullptr;
  // The answer is given on the server's own thread: a program whose
  // user-interface thread is busy (a smoke run holds it until it ends) still
  // answers at once, and its window comes forward once that thread is free.
  auto handler = [target](const instance::InstanceRequest& request) -> std::optional<std::string> {
    if (request.message != kInstanceMessageName || !::IsWindow(target)) return std::nullopt;
    ::PostMessage(target, ::RegisterWindowMessage(kInstanceMessageName), 0, 0);
    return std::string(kInstanceMessageName);
  };
  auto atOnce = [](std::function<void()> work) { work(); };
  return m_server.Listen(folder, kInstanceMessageName, handler, atOnce, error, kInstanceAnswerLimit);
}

}  // namespace corvant::app
