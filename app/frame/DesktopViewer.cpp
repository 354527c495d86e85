/*
 * Starts one viewer process for each shown path and keeps its process id; ids of processes that
 * have ended are dropped before each new start and when the object goes.
 */
#include "app/frame/DesktopViewer.h"

#include <algorithm>

#include "platform/win32/InteractionService.h"
#include "platform/win32/PathName.h"
#include "platform/win32/Shell.h"

namespace corvant::app {

DesktopViewer::~DesktopViewer() { ReapEnded(); }

bool DesktopViewer::Show(const std::string& path) {
  ReapEnded();
  if (path.empty()) return false;
  const platform::ProcessId process = platform::StartDesktopOpener(platform::ToNativePath(path));
  if (!process) return false;
  m_started.push_back(process);
  return true;
}

void DesktopViewer::ReapEnded() {
  platform::InteractionService& interaction = platform::Interaction();
  std::erase_if(m_started, [&interaction](platform::ProcessId process) {
    // A zero timeout only polls, so any answer but WAIT_TIMEOUT, failure included, drops the id.
    return interaction.WaitForProcess(process, 0, nullptr) != WAIT_TIMEOUT;
  });
}

}  // namespace corvant::app
