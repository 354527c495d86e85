#pragma once
// Shows a file in the desktop's viewer for its kind (xdg-open): the viewer
// is started through the interaction service with the path as its one
// argument, never through a shell or a command line made of text, and the
// program goes on without waiting for it. Viewers that ended are reaped at
// the next show and when the object goes.

#include <string>
#include <vector>

#include "platform/win32/Process.h"

namespace corvant::app {

class DesktopViewer {
 public:
  DesktopViewer() = default;
  ~DesktopViewer();
  DesktopViewer(const DesktopViewer&) = delete;
  DesktopViewer& operator=(const DesktopViewer&) = delete;

  // False when there is no opener or it could not be started.
  bool Show(const std::string& path);

 private:
  void ReapEnded();

  std::vector<platform::ProcessId> m_started;
};

}  // namespace corvant::app
