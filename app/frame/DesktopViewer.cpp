#include "app/frame/DesktopViewer.h"

#include <algorithm>
#include <optional>

#include "platform/win32/InteractionService.h"
#include "platform/win32/PathName.h"
#include "platform/win32/Shell.h"

namespace corvant::app {

DesktopViewer::~DesktopViewer() { ReapEnded(); }

bool DesktopViewer::Show(const std::string& path) {
  ReapEnded();
  const std::optional<std::string> opener = platform::FindDesktopOpener();
  if (!opener || path.empty()) return false;
  std::string target = platform::ToNativePath(path);
  // A name that starts with "-" would read as one of the opener's options.
  if (target[0] == '-') target = "./" + target;
  const platform::ProcessId process = platform::Interaction().StartProcess({*opener, {target}, false});
  if (!process) return false;
  m_started.push_back(process);
  return true;
}

void DesktopViewer::ReapEnded() {
  platform::InteractionService& interaction = platform::Interaction();
  std::erase_if(m_started, [&interaction](platform::ProcessId process) {
    return interaction.WaitForProcess(process, 0, nullptr) != WAIT_TIMEOUT;
  });
}

}  // namespace corvant::app
