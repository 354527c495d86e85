#pragma once
// A main window with its own print commands, which it logs, for the views
// that hand their print commands on to it.

#include <string>
#include <vector>

#include "platform/mfc/FrameWnd.h"

namespace corvant::core::testing {

class CPrintingFrame : public CFrameWnd {
 public:
  std::vector<std::string> log;
  afx_msg void OnPrint() { log.push_back("print"); }
  afx_msg void OnPreview() { log.push_back("preview"); }

 protected:
  DECLARE_MESSAGE_MAP()
};

}  // namespace corvant::core::testing
