#pragma once
// The user-interface integration library's object: what its XML says about
// each command. This program asks it for a command's tooltip and its
// status-bar text, either of which may be missing.
//
// The texts come from XML of this form (other elements are passed over):
//
//   <commands>
//     <command id="309" tooltip="Start" status="Start the selected analysis"/>
//   </commands>

#include <map>
#include <string>
#include <string_view>

#include "platform/win32/WinDef.h"

namespace zk {

class CZkPrmUIIntegration {
 public:
  CZkPrmUIIntegration() = default;

  // Adds the texts of the commands the XML describes (a later text of a
  // command replaces an earlier one). False, with the reason, for text that
  // is not well-formed XML or a command without a numeric id; nothing is
  // added then.
  bool LoadCommandTexts(std::string_view xml, std::string* error = nullptr);

  // The command's text, or null when it has none; valid until the next load.
  const char* GetToolTipMassage(UINT nCmdId) const;
  const char* GetStatusMsg(UINT nCmdId) const;

 private:
  struct Texts {
    std::string tooltip;
    std::string status;
    bool hasTooltip = false;
    bool hasStatus = false;
  };

  std::map<UINT, Texts> m_texts;
};

}  // namespace zk
