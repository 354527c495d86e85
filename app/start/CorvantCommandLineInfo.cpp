#include "app/start/CorvantCommandLineInfo.h"

#include "platform/win32/TextBuffer.h"

using corvant::platform::EqualsNoCase;

namespace {

// The framework's switches that this program acts on: a start by COM.
constexpr const char* kFrameworkSwitches[] = {"Embedding", "Automation"};

bool StartsWithNoCase(const std::string& text, const char* prefix) {
  const std::string head = text.substr(0, std::char_traits<char>::length(prefix));
  return EqualsNoCase(head, prefix);
}

}  // namespace

void CCorvantCommandLineInfo::ParseParam(const char* param, BOOL flag, BOOL last) {
  const std::string text = param ? param : "";
  if (flag && ParseOwnSwitch(CString(text.c_str()))) {
    // The program's own switches never reach the framework's parser (it
    // would read them a second time).
    if (StartsWithNoCase(text, "Exit")) {
      m_exitSwitches.push_back(text);
      const std::string option = text.size() > 5 ? text.substr(5) : "";
      if (!option.empty() && !EqualsNoCase(option, "Prompt") && !EqualsNoCase(option, "NoSave"))
        m_badExitOptions.push_back(option);
    }
    // The framework reads "Run:" as "Run", which runs every analysis.
    if (StartsWithNoCase(text, "Run") && text.size() == 4 && m_runWithoutName.empty()) m_runWithoutName = text;
    if (StartsWithNoCase(text, "Output")) {
      if (text.size() <= 7) m_bOutputWithoutFile = true;
      else m_outputFiles.push_back(text.substr(7));
    }
    return;
  }
  if (flag) {
    bool known = false;
    for (const char* name : kFrameworkSwitches) known = known || EqualsNoCase(text, name);
    if (!known) m_unknownSwitches.push_back(text);
  }
  if (!flag && !m_strFileName.IsEmpty()) m_extraPaths.push_back(text);
  CZWCommandLineInfo::ParseParam(param, flag, last);
}
