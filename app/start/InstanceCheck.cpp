#include "app/start/InstanceCheck.h"

#include <QCoreApplication>
#include <QMetaObject>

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
  auto handler = [target](const instance::InstanceRequest& request) -> std::optional<std::string> {
    if (request.message != kInstanceMessageName || !::IsWindow(target)) return std::nullopt;
    const UINT message = ::RegisterWindowMessage(kInstanceMessageName);
    if (static_cast<UINT>(::SendMessage(target, message, 0, 0)) != message) return std::nullopt;
    return std::string(kInstanceMessageName);
  };
  auto poster = [](std::function<void()> work) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(work), Qt::QueuedConnection);
  };
  return m_server.Listen(folder, kInstanceMessageName, handler, poster, error, kInstanceAnswerLimit);
}

}  // namespace corvant::app
